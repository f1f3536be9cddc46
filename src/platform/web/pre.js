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
    // Older builds kept the rendered sounds there; the game makes them again in memory now.
    if (dropTree('/data/cache')) Module.harvokSaveStoredFiles();
    removeRunDependency('harvok-data');
  });
});

// Copies /data to the browser's storage (the game calls it after each change, StoredFiles). One
// copy at a time: a change during a copy asks for one more when it is done.
Module['harvokSaveStoredFiles'] = function() {
  if (Module.harvokSyncing) {
    Module.harvokSyncAgain = true;
    return;
  }
  Module.harvokSyncing = true;
  FS.syncfs(false, function(error) {
    if (error) console.warn('harvok: the stored files could not be saved: ' + error);
    Module.harvokSyncing = false;
    if (Module.harvokSyncAgain) {
      Module.harvokSyncAgain = false;
      Module.harvokSaveStoredFiles();
    }
  });
};

// Removes a folder and everything in it; false when there was none.
function dropTree(path) {
  var found = FS.analyzePath(path);
  if (!found.exists) return false;
  if (FS.isDir(found.object.mode)) {
    FS.readdir(path).forEach(function(name) {
      if (name !== '.' && name !== '..') dropTree(path + '/' + name);
    });
    FS.rmdir(path);
  } else {
    FS.unlink(path);
  }
  return true;
}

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

// The share sheet's part in the page (BrowserShare): the browser's own share sheet where it
// shares files, otherwise a download of the picture and a copy of the text. Browsers allow both
// only in answer to the player's tap: the one that asked for the share, when it is fresh enough,
// or else the next one. What really happened goes back to the game under the request's number.
Module['harvokShare'] = function(request, bytes, subject, text) {
  var picture = new File([bytes], 'harvok-2020.png', {type: 'image/png'});
  var offer = {files: [picture], title: subject, text: text};
  var tell = function(message) { Module.ccall('HarvokShareDone', null, ['number', 'string'], [request, message]); };
  var viaSheet = !!(navigator.share && navigator.canShare && navigator.canShare({files: [picture]}));
  var carryOut = function() {
    Module.harvokShareWaiting = null;
    if (viaSheet) {
      navigator.share(offer).then(function() { tell('Shared'); }, function(error) {
        if (error.name === 'AbortError') tell('Not shared');
        else if (error.name === 'NotAllowedError') waitForTap('Tap the screen to share the picture');
        else saveAndCopy(picture, text, tell);
      });
    } else {
      saveAndCopy(picture, text, tell);
    }
  };
  var waitForTap = function(message) {
    tell(message);
    Module.harvokShareWaiting = carryOut;
  };
  var fresh = !navigator.userActivation || navigator.userActivation.isActive;
  if (fresh) carryOut();
  else waitForTap(viaSheet ? 'Tap the screen to share the picture' : 'Tap the screen to save the picture and copy the text');
};

// The panel closed before its share was carried out.
Module['harvokShareWithdraw'] = function() { Module.harvokShareWaiting = null; };

// A share waiting for a tap runs inside the tap's own handler, before the game sees the tap.
document.addEventListener('pointerup', function() {
  if (Module.harvokShareWaiting) Module.harvokShareWaiting();
}, true);

// Downloads the picture and copies the text, and says which of the two happened.
function saveAndCopy(picture, text, tell) {
  var link = document.createElement('a');
  link.href = URL.createObjectURL(picture);
  link.download = picture.name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(function() { URL.revokeObjectURL(link.href); }, 60000);
  var saved = 'Picture saved to your downloads';
  var copy = navigator.clipboard && navigator.clipboard.writeText ? navigator.clipboard.writeText(text) : Promise.reject();
  copy.then(function() { tell(saved + ', text copied to the clipboard'); },
            function() { tell(saved + '; the text could not be copied'); });
}
