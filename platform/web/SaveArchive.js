// Every save file as one file the player keeps (a browser may delete a site's storage: Safari
// after a week without a visit, any browser under storage pressure), and such a file put back.
//
// The archive is JSON: { "kestran-saves": 1, "written": ISO time, "files": [{ "path",
// "written", "size", "crc32", "base64" }] }. Putting one back checks it whole first (its form,
// every path inside the save folder, every file's size and CRC-32) and changes nothing unless
// all of it is sound; it replaces the whole folder in one transaction, only while no copy of
// the game runs, and never over saves newer than the archive unless the player agrees.
(function () {
  const FORMAT = 'kestran-saves', VERSION = 1, FOLDER = '/save', FILE_MODE = 0o100666;
  const LOCK = 'UniqueName', LEASE_KEY = 'lock:' + LOCK, LEASE_STALE_MS = 5000;
  const MOST_BYTES = 16 << 20;  // far above what the game writes; a bigger file is not ours
  const PATH = /^\/save(\/[A-Za-z0-9_][A-Za-z0-9_.-]*)+$/;

  const CRC_TABLE = (function () {
    const table = new Uint32Array(256);
    for (let n = 0; n < 256; ++n) {
      let c = n;
      for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
      table[n] = c >>> 0;
    }
    return table;
  })();
  function crc32(bytes) {
    let c = 0xffffffff;
    for (let i = 0; i < bytes.length; ++i) c = CRC_TABLE[(c ^ bytes[i]) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  }
  function toBase64(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }
  function fromBase64(text) {
    const raw = atob(text);
    const bytes = new Uint8Array(raw.length);
    for (let i = 0; i < raw.length; ++i) bytes[i] = raw.charCodeAt(i);
    return bytes;
  }
  const sameBytes = function (a, b) {
    if (a.length != b.length) return false;
    for (let i = 0; i < a.length; ++i) if (a[i] != b[i]) return false;
    return true;
  };

  // The archive of every stored save file, as text.
  Module['exportSaves'] = async function () {
    const files = await Module['storedSaveFiles']();
    return JSON.stringify({
      [FORMAT]: VERSION,
      written: new Date().toISOString(),
      files: files.map(function (file) {
        const bytes = new Uint8Array(file.contents);
        return { path: file.path, written: new Date(file.timestamp || 0).toISOString(), size: bytes.length,
                 crc32: crc32(bytes), base64: toBase64(bytes) };
      }),
    }, null, 1);
  };

  // The archive's files checked whole: [{ path, bytes }], or an Error whose message is for
  // the player.
  function readArchive(text) {
    const damaged = new Error('記録のファイルが壊れているか、KESTRAN の記録のファイルではありません。何も変えていません。');
    if (typeof text != 'string' || text.length > MOST_BYTES * 2) return damaged;
    let archive;
    try {
      archive = JSON.parse(text);
    } catch (error) {
      return damaged;
    }
    if (!archive || typeof archive != 'object' || !(FORMAT in archive) || !Array.isArray(archive.files)) return damaged;
    if (archive[FORMAT] !== VERSION) return new Error('この記録のファイルは、この版の KESTRAN が読めない形式です。何も変えていません。');
    const written = Date.parse(archive.written);
    if (!Number.isFinite(written)) return damaged;
    const files = [], paths = new Set();
    let total = 0;
    for (const entry of archive.files) {
      if (!entry || typeof entry.path != 'string' || !PATH.test(entry.path) || paths.has(entry.path)) return damaged;
      if (entry.path.split('/').some(function (part) { return part == '.' || part == '..'; })) return damaged;
      if (typeof entry.base64 != 'string' || !Number.isInteger(entry.size) || !Number.isInteger(entry.crc32)) return damaged;
      let bytes;
      try {
        bytes = fromBase64(entry.base64);
      } catch (error) {
        return damaged;
      }
      total += bytes.length;
      if (bytes.length != entry.size || crc32(bytes) != entry.crc32 || total > MOST_BYTES) return damaged;
      paths.add(entry.path);
      files.push({ path: entry.path, bytes: bytes });
    }
    return { written: written, files: files };
  }

  // Held by a copy of the game: a Web Lock, or a lease renewed lately (InstanceLock.js).
  function withoutRunningGame(work) {
    if (typeof navigator != 'undefined' && navigator.locks && navigator.locks.request) {
      return navigator.locks.request(LOCK, { ifAvailable: true }, function (lock) {
        return lock ? work(false) : 'running';
      });
    }
    return work(true);
  }

  // Puts an archive's files in place of the stored ones. askNewer(text) is asked when stored
  // saves are newer than the archive and differ from it; resolves to whether to go on.
  // Resolves to { ok, message }.
  Module['importSaves'] = async function (text, askNewer) {
    const archive = readArchive(text);
    if (archive instanceof Error) return { ok: false, message: archive.message };
    const stored = await Module['storedSaveFiles']();
    const incoming = new Map(archive.files.map(function (file) { return [file.path, file.bytes]; }));
    const newer = stored.filter(function (file) {
      const same = incoming.has(file.path) && sameBytes(incoming.get(file.path), new Uint8Array(file.contents));
      return !same && new Date(file.timestamp || 0).getTime() > archive.written;
    });
    if (newer.length && !(await askNewer('いま保存されている記録は、読み込むファイルより新しいものです。読み込むファイルの記録に置き換えますか？')))
      return { ok: false, message: '記録の読み込みをやめました。何も変えていません。' };
    const outcome = await withoutRunningGame(async function (checkLease) {
      const transaction = await Module['saveTransaction']('readwrite', { durability: 'strict' });
      return await new Promise(function (resolve) {
        const store = transaction.objectStore('FILE_DATA');
        let running = false;
        const replace = function () {
          store.delete(IDBKeyRange.bound(FOLDER + '/', FOLDER + '/\uffff'));
          for (const file of archive.files) store.put({ timestamp: new Date(), mode: FILE_MODE, contents: file.bytes }, file.path);
        };
        if (checkLease) {
          const get = store.get(LEASE_KEY);
          get.onsuccess = function () {
            const lease = get.result;
            if (lease && Date.now() - lease.at <= LEASE_STALE_MS) {
              running = true;
              transaction.abort();
            } else {
              replace();
            }
          };
        } else {
          replace();
        }
        transaction.oncomplete = function () { resolve('done'); };
        transaction.onerror = transaction.onabort = function (event) {
          if (event) event.preventDefault();
          resolve(running ? 'running' : 'failed');
        };
      });
    });
    if (outcome == 'running') return { ok: false, message: 'KESTRAN がほかのタブで動いているあいだは、記録を読み込めません。何も変えていません。' };
    if (outcome != 'done') return { ok: false, message: '記録を保存できませんでした。何も変えていません。' };
    return { ok: true, message: '記録を読み込みました（' + archive.files.length + ' ファイル）。' };
  };
})();
