// Runs before the program: the high-score file of the working folder kept in the browser's
// IndexedDB, shared by every page of the site's origin. At start the stored file is put into the
// working folder, waiting for the storage a few seconds at most; each save of the game adds what it
// added to the stored file as it is then, under a lock that every page of the origin takes
// (Web Locks), and tells the other pages (BroadcastChannel), which put the new file into their
// working folders, where the game reads it again, as it reads a file that another game replaced.
//
// The record is the one that earlier builds kept through Emscripten's IDBFS (the database named
// after the folder it was mounted at, one record per path), so a list stored by them is found.
(function () {
  const workingFolder = '/krallo';
  const fileName = 'highscores.krl';
  const database = '/krallo-store';
  const databaseVersion = 21;
  const records = 'FILE_DATA';
  const recordKey = database + '/' + fileName;
  const lockName = 'krallo-scores';
  // How long the start, or a save, waits for the storage before going on without it.
  const patience = 3000;
  const fileMode = 0o100666;

  const channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel(lockName) : null;
  let opened = null;  // the open database, once opened
  // The stored file's lines that the working folder's file was last made from: what a save adds
  // is what the game's file holds beyond them.
  let basis = [];
  // One storage step of this page after the other, so that a late answer never overwrites a newer one.
  let queue = Promise.resolve();

  function tell(name, value) {
    if (Module[name]) {
      Module[name](value);
    }
  }

  // The promise's outcome, or a failure once `patience` has passed without one.
  function bounded(promise, what) {
    return new Promise(function (resolve, reject) {
      const timer = setTimeout(function () { reject(new Error(what + ': no answer')); }, patience);
      promise.then(function (value) {
        clearTimeout(timer);
        resolve(value);
      }, function (error) {
        clearTimeout(timer);
        reject(error);
      });
    });
  }

  function openDatabase() {
    if (opened) {
      return Promise.resolve(opened);
    }
    const opening = new Promise(function (resolve, reject) {
      const request = indexedDB.open(database, databaseVersion);
      request.onupgradeneeded = function () {
        const db = request.result;
        const store = db.objectStoreNames.contains(records)
          ? request.transaction.objectStore(records) : db.createObjectStore(records);
        if (!store.indexNames.contains('timestamp')) {
          store.createIndex('timestamp', 'timestamp', { unique: false });
        }
      };
      request.onsuccess = function () { resolve(request.result); };
      request.onerror = function () { reject(request.error || new Error('the storage refused')); };
      request.onblocked = function () { reject(new Error('the storage is held by an older page')); };
    });
    const bound = bounded(opening, 'opening the storage');
    opening.then(function (db) {
      // An answer after the wait was given up is closed again; the next step opens anew.
      bound.then(function () {}, function () { db.close(); });
    }, function () {});
    return bound.then(function (db) {
      db.onversionchange = function () {
        db.close();
        opened = null;
      };
      db.onclose = function () { opened = null; };
      opened = db;
      return db;
    });
  }

  function transact(mode, work) {
    return openDatabase().then(function (db) {
      return bounded(new Promise(function (resolve, reject) {
        const transaction = db.transaction([records], mode);
        const result = work(transaction.objectStore(records));
        transaction.oncomplete = function () { resolve(result.value); };
        transaction.onerror = function () { reject(transaction.error); };
        transaction.onabort = function () { reject(transaction.error || new Error('the storage gave up')); };
      }), 'using the storage');
    }).catch(function (error) {
      opened = null;
      throw error;
    });
  }

  // The stored file's bytes, or null when none is stored.
  function readStored() {
    return transact('readonly', function (store) {
      const result = { value: null };
      const request = store.get(recordKey);
      request.onsuccess = function () {
        const record = request.result;
        result.value = record && record.contents ? new Uint8Array(record.contents) : null;
      };
      return result;
    });
  }

  function writeStored(bytes) {
    return transact('readwrite', function (store) {
      store.put({ timestamp: new Date(), mode: fileMode, contents: bytes }, recordKey);
      return { value: undefined };
    });
  }

  // Under the lock that every page of the origin shares, where the browser has one.
  function locked(work) {
    if (navigator.locks && navigator.locks.request) {
      return navigator.locks.request(lockName, work);
    }
    return work();
  }

  function later(step) {
    const run = queue.then(step);
    queue = run.catch(function () {});
    return run;
  }

  function linesOf(bytes) {
    return bytes ? new TextDecoder().decode(bytes).split('\n').map(function (line) {
      return line.replace(/\r$/, '');
    }).filter(function (line) { return line !== ''; }) : [];
  }

  function scoreOf(line) {
    const score = /;(\d+)$/.exec(line);
    return score ? Number(score[1]) : -1;
  }

  // The stored lines with the lines that the game added to `basis` in `mine`, each inserted as the
  // game inserts (below the equal scores), and cut to the table's ten.
  function merged(stored, mine, base) {
    const left = base.slice();
    const result = stored.filter(function (line) { return scoreOf(line) >= 0; });
    mine.forEach(function (line) {
      const known = left.indexOf(line);
      if (known >= 0) {
        left.splice(known, 1);
        return;
      }
      const score = scoreOf(line);
      if (score < 0) {
        return;
      }
      let at = result.length;
      while (at > 0 && scoreOf(result[at - 1]) < score) {
        --at;
      }
      result.splice(at, 0, line);
    });
    return result.slice(0, 10);
  }

  function textOf(lines) {
    return lines.map(function (line) { return line + '\n'; }).join('');
  }

  // The file of the working folder replaced whole, as another game would replace it, so that the
  // game sees a new file.
  function putIntoWorkingFolder(lines) {
    const path = workingFolder + '/' + fileName;
    if (lines.length === 0) {
      try {
        FS.unlink(path);
      } catch (missing) {
      }
      return;
    }
    FS.writeFile(path + '.stored', textOf(lines));
    FS.rename(path + '.stored', path);
  }

  function readWorkingFile() {
    try {
      return FS.readFile(workingFolder + '/' + fileName);
    } catch (missing) {
      return null;
    }
  }

  function sameLines(a, b) {
    return a.length === b.length && a.every(function (line, i) { return line === b[i]; });
  }

  // The stored lines given to the game. What its file holds beyond `base`, the stored lines it was
  // made from, is a save on its way to the storage: it stays in the file, and is stored by the
  // step of that save, which comes later.
  function takeIntoWorkingFolder(stored, base) {
    const working = linesOf(readWorkingFile());
    const lines = merged(stored, working, base);
    basis = stored;
    if (!sameLines(lines, working)) {
      putIntoWorkingFolder(lines);
    }
  }

  // Another page stored a new list: this page's game is given it.
  function takeStored() {
    return later(function () {
      return locked(function () { return readStored(); }).then(function (bytes) {
        takeIntoWorkingFolder(linesOf(bytes), basis);
        tell('onScoresKept', true);
      });
    }).catch(function (error) {
      console.warn('The high scores that another page stored could not be read: ' + error.message);
      tell('onScoresKept', false);
    });
  }

  if (channel) {
    channel.onmessage = function (event) {
      if (event.data === 'changed') {
        takeStored();
      }
    };
  }

  // Called by the program when the game has replaced the file in the working folder. The file is
  // read when the step comes, after every earlier step of this page: what it adds to the lines it
  // was made from is added to the stored lines as they are then.
  Module['krallo_storeScoreFile'] = function (name) {
    if (name !== fileName) {
      return;
    }
    later(function () {
      const mine = linesOf(readWorkingFile());
      const base = basis;
      return locked(function () {
        return readStored().then(function (bytes) {
          const stored = linesOf(bytes);
          const lines = merged(stored, mine, base);
          if (sameLines(lines, stored)) {
            return { lines: lines, changed: false };
          }
          return writeStored(new TextEncoder().encode(textOf(lines))).then(function () {
            return { lines: lines, changed: true };
          });
        });
      }).then(function (result) {
        takeIntoWorkingFolder(result.lines, mine);
        if (result.changed && channel) {
          channel.postMessage('changed');
        }
      });
    }).then(function () {
      tell('onScoresKept', true);
      tell('onScoresStored', true);
    }, function (error) {
      // The game keeps its list in memory; the next save tries the storage again, with this one.
      console.warn('The high scores could not be stored: ' + error.message);
      tell('onScoresKept', false);
      tell('onScoresStored', false);
    });
  };

  Module['preRun'] = [].concat(Module['preRun'] || [], function () {
    FS.createPath('/', workingFolder.slice(1), true, true);
    FS.chdir(workingFolder);
    addRunDependency('krallo-store');
    // A storage that throws at once (storage refused, no IndexedDB) fails as one that refuses.
    later(readStored).then(function (bytes) {
      basis = linesOf(bytes);
      putIntoWorkingFolder(basis);
      tell('onScoresKept', true);
    }, function (error) {
      // The game starts with an empty list, kept in memory until a save reaches the storage.
      console.warn('The stored high scores could not be read: ' + error.message);
      tell('onScoresKept', false);
    }).then(function () {
      removeRunDependency('krallo-store');
    });
  });
})();
