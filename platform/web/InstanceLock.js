// One running game per browser profile. Module.takeInstanceLock(name) resolves to 'held',
// 'elsewhere' or 'failed'; Module.releaseInstanceLock() gives it back.
//
// Where the browser has Web Locks (https, localhost) it is a Web Lock of the name, held while
// the page lives; the browser drops it when the tab closes or crashes.
//
// Elsewhere (a page on plain http) it is a lease kept in the save database: one record naming
// the page that holds it and when it last said so. Taking it is one IndexedDB transaction
// that reads the record and writes it only when nobody holds it, and IndexedDB runs such
// transactions one after the other, so of two pages starting together exactly one gets it;
// the other sees its holder renew it and says the game is running. A lease that has not been
// renewed for a while belongs to a page that closed, crashed or was frozen in the background,
// and a newcomer takes it over. Every save checks the lease in its own transaction, so a
// frozen page that wakes up after losing it can no longer write; it stops at once.
(function () {
  const RENEW_MS = 1000, STALE_MS = 5000;
  let release = null;

  function webLock(name) {
    return new Promise(function (resolve) {
      navigator.locks.request(name, { ifAvailable: true }, function (lock) {
        if (!lock) {
          resolve('elsewhere');
          return undefined;
        }
        resolve('held');
        return new Promise(function (done) { release = done; });
      }).catch(function () { resolve('failed'); });
    });
  }

  function lease(name) {
    const key = 'lock:' + name;
    const me = Date.now().toString(36) + '-' + Math.random().toString(36).slice(2);
    let renewing = 0, lost = false;

    // One transaction: the record as found, and whether this page holds the lease after it.
    async function claim(onlyIfMine) {
      const transaction = await Module['saveTransaction']('readwrite', { durability: 'strict' });
      return await new Promise(function (resolve, reject) {
        const store = transaction.objectStore('FILE_DATA');
        const get = store.get(key);
        let result;
        get.onsuccess = function () {
          const found = get.result;
          const free = !found || found.owner == me || Date.now() - found.at > STALE_MS;
          const take = onlyIfMine ? found && found.owner == me : free;
          if (take) store.put({ owner: me, at: Date.now() }, key);
          result = { mine: Boolean(take), found: found };
        };
        transaction.oncomplete = function () { resolve(result); };
        transaction.onerror = transaction.onabort = function () { reject(transaction.error || new Error('lease aborted')); };
      });
    }

    function lose() {
      if (lost) return;
      lost = true;
      clearInterval(renewing);
      if (Module['onInstanceLockLost']) Module['onInstanceLockLost']();
      // The game stops where it is: no frame, no sound, no save after this.
      try { abort('another tab took the game over'); } catch (e) { /* stopped */ }
    }
    function renew() {
      claim(true).then(function (r) { if (!r.mine) lose(); }, function () { /* tried again next time */ });
    }

    // Saves check the lease inside their own transaction.
    Module['checkInstanceLock'] = function (store, write, refuse) {
      const get = store.get(key);
      get.onsuccess = function () {
        if (get.result && get.result.owner == me) {
          write();
        } else {
          refuse();
          lose();
        }
      };
    };

    return (async function () {
      let first;
      try {
        first = await claim(false);
      } catch (error) {
        console.warn('instance lock: ' + error);
        return 'failed';
      }
      // Held by another page: it runs if it renews the lease; if it does not within the
      // time a lease lasts, it is gone and this page takes over.
      const until = Date.now() + STALE_MS + RENEW_MS;
      while (!first.mine) {
        await new Promise(function (resolve) { setTimeout(resolve, RENEW_MS / 2); });
        let now;
        try {
          now = await claim(false);
        } catch (error) {
          return 'failed';
        }
        if (now.mine) break;
        if (now.found.owner != first.found.owner || now.found.at != first.found.at || Date.now() > until) return 'elsewhere';
      }
      renewing = setInterval(renew, RENEW_MS);
      // A page coming back from being frozen finds out at once whether it still holds it.
      document.addEventListener('resume', renew);
      // A page put into the back/forward cache keeps its lease (it cannot renew it there) and
      // retakes it when it is shown again, unless another page has taken it meanwhile; a
      // page really leaving gives it back.
      addEventListener('pagehide', function (event) {
        if (!event.persisted) {
          if (Module['releaseInstanceLock']) Module['releaseInstanceLock']();
        } else if (!lost) {
          clearInterval(renewing);
          renewing = 0;
        }
      });
      addEventListener('pageshow', function (event) {
        if (!event.persisted || lost || renewing || !release) return;
        renewing = setInterval(renew, RENEW_MS);
        claim(false).then(function (r) { if (!r.mine) lose(); }, function () { /* tried again next time */ });
      });
      release = function () {
        clearInterval(renewing);
        Module['saveTransaction']('readwrite').then(function (transaction) {
          const store = transaction.objectStore('FILE_DATA');
          const get = store.get(key);
          get.onsuccess = function () { if (get.result && get.result.owner == me) store.delete(key); };
        }, function () {});
      };
      return 'held';
    })();
  }

  Module['takeInstanceLock'] = function (name) {
    if (typeof navigator != 'undefined' && navigator.locks && navigator.locks.request) return webLock(name);
    if (typeof indexedDB != 'undefined') return lease(name);
    return Promise.resolve('failed');
  };

  Module['releaseInstanceLock'] = function () {
    if (release) release();
    release = null;
  };
})();
