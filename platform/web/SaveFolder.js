// The game's save folder in the browser: /save in memory, each of its files kept as one
// record of IndexedDB (one database per origin, so per browser profile and site; the layout
// Emscripten's IDBFS uses, so saves made by earlier builds are found).
//
// The page opens the folder when the player starts the game, not when it loads: first the
// one-copy lock (InstanceLock.js), then the records are read afresh, then the game starts.
// A tab left on the start page for hours therefore starts from what other tabs saved
// meanwhile. A save puts its one file into IndexedDB and counts only once that transaction
// has completed; nothing else is ever written or deleted.
//
// A page that could not read the records, or did not get the lock because the browser keeps
// no site data, plays on without saving: it says so once (the page's notice) and keeps its
// saves in memory for this visit only, writing nothing. A page turned away by another copy
// writes nothing at all: its saves fail.
(function () {
  const DATABASE = '/save', VERSION = 21, STORE = 'FILE_DATA', FOLDER = '/save';
  const FILE_MODE = 0o100666;

  // The database, opened when first needed and kept. The browser may close the connection
  // at any time (WebKit does so to pages left in the background, any browser under storage
  // pressure); a closed one is forgotten, so the next use opens it again. A failure is not
  // kept either: a later call tries again.
  let opening = null, current = null;
  function forget(db) {
    if (db && current !== db) return;
    current = null;
    opening = null;
  }
  function openDatabase() {
    if (!opening) {
      opening = new Promise(function (resolve, reject) {
        if (typeof indexedDB == 'undefined') throw new Error('no IndexedDB');
        const request = indexedDB.open(DATABASE, VERSION);
        request.onupgradeneeded = function () {
          const db = request.result;
          if (!db.objectStoreNames.contains(STORE)) db.createObjectStore(STORE).createIndex('timestamp', 'timestamp', { unique: false });
        };
        request.onsuccess = function () {
          const db = current = request.result;
          // A newer build upgrading the database closes this connection rather than wait.
          db.onversionchange = function () { db.close(); forget(db); };
          db.onclose = function () { forget(db); };
          resolve(db);
        };
        request.onerror = function () { reject(request.error); };
        request.onblocked = function () { reject(new Error('the save database is being upgraded')); };
      });
      opening.catch(function () { opening = null; });
    }
    return opening;
  }
  Module['openSaveDatabase'] = openDatabase;

  // A transaction on the store; a connection found closed is opened again once.
  async function transaction(mode, options) {
    for (let attempt = 0; ; ++attempt) {
      const db = await openDatabase();
      try {
        return db.transaction(STORE, mode, options);
      } catch (error) {
        forget(db);
        if (attempt > 0) throw error;
      }
    }
  }
  Module['saveTransaction'] = transaction;

  // The browser keeps no data for this site (a setting, or a private window of some
  // browsers): IndexedDB is missing, or refuses with a SecurityError.
  Module['siteDataBlocked'] = async function () {
    if (typeof indexedDB == 'undefined') return true;
    try {
      await openDatabase();
      return false;
    } catch (error) {
      return Boolean(error && (error.name == 'SecurityError' || error.name == 'InvalidStateError'));
    }
  };

  function makeFolders(path) {
    const parts = path.split('/').filter(Boolean);
    let at = '';
    for (let i = 0; i < parts.length - 1; ++i) {
      at += '/' + parts[i];
      try { FS.mkdir(at); } catch (e) { /* there already */ }
    }
  }

  // Every save file as stored: [{ path, contents, timestamp }], all or nothing.
  async function storedFiles() {
    const t = await transaction('readonly');
    return await new Promise(function (resolve, reject) {
      const found = [];
      const cursor = t.objectStore(STORE).openCursor(IDBKeyRange.bound(FOLDER + '/', FOLDER + '/\uffff'));
      cursor.onsuccess = function () {
        const at = cursor.result;
        if (!at) return;
        const entry = at.value;
        if (entry && entry.contents && FS.isFile(entry.mode)) found.push({ path: at.key, contents: entry.contents, timestamp: entry.timestamp });
        at.continue();
      };
      t.oncomplete = function () { resolve(found); };
      t.onerror = t.onabort = function () { reject(t.error || new Error('read aborted')); };
    });
  }
  Module['storedSaveFiles'] = storedFiles;

  // Every file of the folder into memory, all or nothing.
  async function readFolder() {
    const files = await storedFiles();
    files.forEach(function (file) {
      makeFolders(file.path);
      FS.writeFile(file.path, new Uint8Array(file.contents));
    });
    return files.length;
  }

  // What this page does with a save: 'store' it in IndexedDB, keep it in 'memory' only (the
  // player was told that this visit saves nothing), or 'refuse' it (another copy plays).
  let session = null, saving = 'refuse';
  // Where the start stands, for the page to say what it waits for: 'lock', then 'read'.
  Module['saveFolderStep'] = '';

  // Lock first, then the folder read afresh; once per page. Resolves to
  // { lock: 'held' | 'elsewhere', read, blocked, saving }: a lock that could not be taken at
  // all (the browser keeps no site data, or refuses its locks) lets the game play without
  // saving, since then nothing this page does can reach another copy's saves.
  Module['openSaveFolder'] = function (lockName) {
    if (session) return session;
    session = (async function () {
      try { FS.mkdir(FOLDER); } catch (e) { /* the data package made it already */ }
      Module['saveFolderStep'] = 'lock';
      let lock = await Module['takeInstanceLock'](lockName || 'UniqueName');
      const lockFailed = lock == 'failed';
      const blocked = lockFailed && await Module['siteDataBlocked']();
      if (lockFailed) lock = 'held';
      let read = false;
      if (!blocked) {
        Module['saveFolderStep'] = 'read';
        try {
          await readFolder();
          read = true;
        } catch (error) {
          console.warn('save folder: cannot read IndexedDB: ' + error);
        }
      }
      Module['saveFolderStep'] = 'done';
      // A copy without the lock may read (it only says so and stops) but never writes.
      saving = lock != 'held' ? 'refuse' : read && !lockFailed ? 'store' : 'memory';
      return { lock: lock, read: read, blocked: blocked, saving: saving };
    })();
    return session;
  };

  // One attempt at storing a file: 'stored', 'refused' (the lock's check said no), or
  // 'failed' (the connection was closed or the transaction did not complete).
  async function storeOnce(path, bytes) {
    let t;
    try {
      t = await transaction('readwrite', { durability: 'strict' });
    } catch (error) {
      console.warn('save folder: cannot write ' + path + ': ' + error);
      return 'failed';
    }
    return await new Promise(function (resolve) {
      let refused = false;
      const store = t.objectStore(STORE);
      const put = function () {
        store.put({ timestamp: new Date(), mode: FILE_MODE, contents: bytes }, path);
      };
      if (Module['checkInstanceLock']) Module['checkInstanceLock'](store, put, function () { refused = true; t.abort(); });
      else put();
      t.oncomplete = function () { resolve('stored'); };
      t.onerror = t.onabort = function (event) {
        if (event) event.preventDefault();
        if (!refused) console.warn('save folder: cannot write ' + path + ': ' + t.error);
        resolve(refused ? 'refused' : 'failed');
      };
    });
  }

  // One file into IndexedDB; true once its transaction has completed. The lock may add a
  // check to the same transaction (InstanceLock.js's lease), so a copy that lost the lock
  // cannot write. A transaction cut off by a closed connection is tried once more on a new
  // one; a save that still could not be stored is told to the page (Module.saveNotStored).
  let persistenceAsked = false;
  Module['storeSaveFile'] = async function (path, bytes) {
    if (saving == 'memory') return true;
    if (saving != 'store') return false;
    if (path.charAt(0) != '/') path = FS.cwd().replace(/\/$/, '') + '/' + path;
    if (path.indexOf(FOLDER + '/') != 0) return false;
    let outcome = await storeOnce(path, bytes);
    if (outcome == 'failed') {
      forget(null);
      outcome = await storeOnce(path, bytes);
    }
    if (outcome == 'failed' && Module['saveNotStored']) Module['saveNotStored'](path);
    if (outcome == 'stored' && !persistenceAsked) {
      persistenceAsked = true;
      if (Module['firstSaveStored']) Module['firstSaveStored']();
    }
    return outcome == 'stored';
  };

  // One file out of IndexedDB (a replay the game keeps no longer); true once its transaction
  // has completed, or when nothing is stored in this session (the page plays from memory).
  Module['forgetSaveFile'] = async function (path) {
    if (saving == 'memory') return true;
    if (saving != 'store') return false;
    if (path.charAt(0) != '/') path = FS.cwd().replace(/\/$/, '') + '/' + path;
    if (path.indexOf(FOLDER + '/') != 0) return false;
    let t;
    try {
      t = await transaction('readwrite', { durability: 'strict' });
    } catch (error) {
      console.warn('save folder: cannot remove ' + path + ': ' + error);
      return false;
    }
    return await new Promise(function (resolve) {
      const store = t.objectStore(STORE);
      const remove = function () { store.delete(path); };
      if (Module['checkInstanceLock']) Module['checkInstanceLock'](store, remove, function () { t.abort(); });
      else remove();
      t.oncomplete = function () { resolve(true); };
      t.onerror = t.onabort = function (event) {
        if (event) event.preventDefault();
        resolve(false);
      };
    });
  };
})();
