// The page around the game's program: the browser's storage for the preferences, the cover that
// starts the audio with the first touch, and the state hook that tests read.
'use strict';
(function () {
  const storage = '/libsdl';  // SDL keeps its per-user data folder here
  const cover = document.getElementById('cover');
  let persisting = false, again = false;

  // Writes the storage folder to IndexedDB; a write asked for during another runs after it.
  function persist() {
    if (persisting) { again = true; return; }
    persisting = true;
    FS.syncfs(false, (err) => {
      persisting = false;
      if (err) console.warn('scuffleton: preferences not saved: ' + err);
      else Module.persisted = (Module.persisted || 0) + 1;
      if (again) { again = false; persist(); }
    });
  }

  // Browsers start sound only after a gesture: the first touch (or click, or key) on the
  // cover resumes the audio and lets the game have the touches from then on.
  function start() {
    const ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state === 'suspended') ctx.resume();
    cover.hidden = true;
    Module.started = true;
    document.getElementById('canvas').focus();
  }

  window.Module = {
    canvas: document.getElementById('canvas'),
    arguments: [],
    preRun: [function () {
      FS.mkdir(storage);
      FS.mount(IDBFS, {}, storage);
      Module.addRunDependency('storage');
      FS.syncfs(true, (err) => {
        if (err) console.warn('scuffleton: no stored preferences: ' + err);
        Module.removeRunDependency('storage');
      });
    }],
    onRuntimeInitialized: function () {
      cover.textContent = 'Tap to play';
      for (const kind of ['pointerdown', 'keydown'])
        cover.addEventListener(kind, (e) => { e.preventDefault(); start(); }, { once: true });
    },
    scuffletonPersist: persist,
    // The state hook: the frame count, the scene and the active objects, at CSS pixels.
    state: function () {
      const p = Module._scuffleton_web_state();
      if (!p) return null;
      const text = UTF8ToString(p);
      Module._scuffleton_web_free(p);
      return JSON.parse(text);
    },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  };

  // The game saves on every change; a page that goes away writes once more on its way out.
  document.addEventListener('visibilitychange', () => {
    if (document.hidden && window.FS) persist();
  });
  // Pinch and double-tap zoom stay off even where touch-action is not honoured.
  document.addEventListener('gesturestart', (e) => e.preventDefault());
  document.addEventListener('dblclick', (e) => e.preventDefault());
})();
