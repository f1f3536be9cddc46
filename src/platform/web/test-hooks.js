// The browser test's hooks into the page, only in the test's build of it (see TestHooks.cpp).

// When the game drew its first frame, and when the browser had painted it (at its next frame), in
// milliseconds from the page's navigation.
Module['postMainLoop'] = function() {
  if (Module['harvokFirstFrame'] !== undefined) return;
  Module['harvokFirstFrame'] = performance.now();
  requestAnimationFrame(function() { Module['harvokFirstFramePainted'] = performance.now(); });
};

// A read-only look at the running game: the state dump, as the headless driver writes it.
Module['harvokState'] = function() {
  return JSON.parse(ccall('HarvokStateDump', 'string', [], []));
};

// Where a UI element is shown, in the page's pixels, or null: {x, y} from the page's top left.
Module['harvokElementCentre'] = function(path) {
  var text = ccall('HarvokElementCentre', 'string', ['string'], [path]);
  if (!text) return null;
  var canvas = Module['canvas'], rect = canvas.getBoundingClientRect();
  var parts = text.split(' ').map(Number);
  return {x: rect.left + parts[0] * rect.width / canvas.width, y: rect.top + parts[1] * rect.height / canvas.height};
};
