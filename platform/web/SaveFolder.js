// The game's save folder in the browser: /save, kept in IndexedDB (one database per origin,
// so per browser profile and site). It is read in before the program starts, so the game
// finds save/sys at once as on the desktop; Module.persistSaves copies it back after every
// write (SyncfsSaveFile.cpp waits for it).
Module['preRun'] = [].concat(Module['preRun'] || [], function openSaveFolder() {
  if (typeof IDBFS == 'undefined' || typeof indexedDB == 'undefined') return;
  try {
    FS.mkdir('/save');
  } catch (e) { /* the data package made it already */ }
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('save-folder');
  FS.syncfs(true, function (error) {
    if (error) console.warn('save folder: cannot read IndexedDB: ' + error);
    removeRunDependency('save-folder');
  });
  Module['persistSaves'] = function () {
    return new Promise(function (resolve) {
      FS.syncfs(false, function (error) {
        if (error) console.warn('save folder: cannot write IndexedDB: ' + error);
        resolve(error ? 0 : 1);
      });
    });
  };
});
