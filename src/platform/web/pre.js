// The page's side of the game, run before the game starts.

// The settings and the local services' stores live in /data, kept in the browser's own storage
// (IndexedDB): read back before the game opens them, written after each change by the game.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('harvok-data');
  FS.syncfs(true, function(error) {
    if (error) console.warn('harvok: the stored files could not be read: ' + error);
    removeRunDependency('harvok-data');
  });
});

// The audio layer plays at its context's rate; made here at the rate the game's sounds are made
// at, so that no sound has to be resampled before it plays (the browser resamples the output).
Module['preRun'].push(function() {
  var Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) return;
  var context;
  try {
    context = new Context({sampleRate: 44100});
  } catch (e) {
    context = new Context();
  }
  Module['SDL2'] = {audioContext: context};
  autoResumeAudioContext(context);
});

// Browsers keep sound off until the player touches the page or presses a key; the sounds the game
// asked for before then wait in the mixer and start with it. The audio layer also hands any context
// of its own making here.
function autoResumeAudioContext(context) {
  var events = ['touchstart', 'touchend', 'pointerdown', 'pointerup', 'mousedown', 'click', 'keydown', 'keyup'];
  var resume = function() {
    if (context.state === 'running') {
      events.forEach(function(name) { document.removeEventListener(name, resume, true); });
      return;
    }
    context.resume();
  };
  events.forEach(function(name) { document.addEventListener(name, resume, true); });
}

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
