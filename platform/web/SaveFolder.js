// The game's save folder in the browser: /save in memory, each of its files kept as one
// record of IndexedDB (one database per origin, so per browser profile and site; the layout
// Emscripten's IDBFS uses, so saves made by earlier builds are found).
//
// The page opens the folder when the player starts the game, not when it loads: first the
// one-copy lock (InstanceLock.js), then the records are read afresh, then the game starts.
// A tab left on the start page for hours therefore starts from what other tabs saved
// meanwhile. A save puts its one file into IndexedDB and counts only once that transaction
// has completed; nothing else is ever written or deleted. A page that could not read the
// records, or did not get the lock, writes nothing at all: its saves fail.
(function () {
  const DATABASE = '/save', VERSION = 21, STORE = 'FILE_DATA', FOLDER = '/save';
  const FILE_MODE = 0o100666;

  // The database, opened once and kept; a failure is not kept, so a later call tries again.
  let opening = null;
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
          const db = request.result;
          // A newer build upgrading the database closes this connection rather than wait.
          db.onversionchange = function () { db.close(); opening = null; };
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

  function makeFolders(path) {
    const parts = path.split('/').filter(Boolean);
    let at = '';
    for (let i = 0; i < parts.length - 1; ++i) {
      at += '/' + parts[i];
      try { FS.mkdir(at); } catch (e) { /* there already */ }
    }
  }

  // Every file of the folder into memory, all or nothing.
  async function readFolder() {
    const db = await openDatabase();
    const files = await new Promise(function (resolve, reject) {
      const found = [];
      const transaction = db.transaction(STORE, 'readonly');
      const cursor = transaction.objectStore(STORE).openCursor(IDBKeyRange.bound(FOLDER + '/', FOLDER + '/\uffff'));
      cursor.onsuccess = function () {
        const at = cursor.result;
        if (!at) return;
        const entry = at.value;
        if (entry && entry.contents && FS.isFile(entry.mode)) found.push({ path: at.key, contents: entry.contents });
        at.continue();
      };
      transaction.oncomplete = function () { resolve(found); };
      transaction.onerror = transaction.onabort = function () { reject(transaction.error || new Error('read aborted')); };
    });
    files.forEach(function (file) {
      makeFolders(file.path);
      FS.writeFile(file.path, new Uint8Array(file.contents));
    });
    return files.length;
  }

  // Lock first, then the folder read afresh; once per page. Resolves to
  // { lock: 'held' | 'elsewhere' | 'failed', read: true | false }.
  let session = null, writable = false;
  Module['openSaveFolder'] = function (lockName) {
    if (session) return session;
    session = (async function () {
      try { FS.mkdir(FOLDER); } catch (e) { /* the data package made it already */ }
      const lock = await Module['takeInstanceLock'](lockName || 'UniqueName');
      let read = false;
      try {
        await readFolder();
        read = true;
      } catch (error) {
        console.warn('save folder: cannot read IndexedDB: ' + error);
      }
      // A copy without the lock may read (it only says so and stops) but never writes.
      writable = read && lock == 'held';
      return { lock: lock, read: read };
    })();
    return session;
  };

  // One file into IndexedDB; true once its transaction has completed. The lock may add a
  // check to the same transaction (InstanceLock.js's lease), so a copy that lost the lock
  // cannot write.
  Module['storeSaveFile'] = async function (path, bytes) {
    if (!writable) return false;
    if (path.charAt(0) != '/') path = FS.cwd().replace(/\/$/, '') + '/' + path;
    if (path.indexOf(FOLDER + '/') != 0) return false;
    try {
      const db = await openDatabase();
      return await new Promise(function (resolve) {
        const transaction = db.transaction(STORE, 'readwrite', { durability: 'strict' });
        const store = transaction.objectStore(STORE);
        const put = function () {
          store.put({ timestamp: new Date(), mode: FILE_MODE, contents: bytes }, path);
        };
        if (Module['checkInstanceLock']) Module['checkInstanceLock'](store, put, function () { transaction.abort(); });
        else put();
        transaction.oncomplete = function () { resolve(true); };
        transaction.onerror = transaction.onabort = function (event) {
          if (event) event.preventDefault();
          console.warn('save folder: cannot write ' + path + ': ' + transaction.error);
          resolve(false);
        };
      });
    } catch (error) {
      console.warn('save folder: cannot write ' + path + ': ' + error);
      return false;
    }
  };
})();
