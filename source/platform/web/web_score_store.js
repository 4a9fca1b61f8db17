// Runs before the program: the working folder, and the stored high-score file put into it.
// IndexedDB holds only that file (the pictures are part of the download), in a folder mounted
// apart from the working folder, so that the game's temporary file of a save is never stored.
(function () {
  const workingFolder = '/krallo';
  const storeFolder = '/krallo-store';
  let syncing = false;
  let again = false;

  function syncStore() {
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (Module['onScoresStored']) {
        Module['onScoresStored'](!error);
      }
      if (again) {
        again = false;
        syncStore();
      }
    });
  }

  // Called by the program when the file in the working folder has changed.
  Module['krallo_storeScoreFile'] = function (name) {
    const from = workingFolder + '/' + name;
    const to = storeFolder + '/' + name;
    try {
      FS.writeFile(to, FS.readFile(from));
    } catch (missing) {
      try {
        FS.unlink(to);
      } catch (alreadyGone) {
      }
    }
    syncStore();
  };

  Module['preRun'] = [].concat(Module['preRun'] || [], function () {
    FS.createPath('/', workingFolder.slice(1), true, true);
    FS.createPath('/', storeFolder.slice(1), true, true);
    FS.chdir(workingFolder);
    FS.mount(IDBFS, {}, storeFolder);
    addRunDependency('krallo-store');
    FS.syncfs(true, function () {
      // A store that cannot be read (private browsing, storage refused) is an empty one.
      try {
        const name = 'highscores.krl';
        FS.writeFile(workingFolder + '/' + name, FS.readFile(storeFolder + '/' + name));
      } catch (none) {
      }
      removeRunDependency('krallo-store');
    });
  });
})();
