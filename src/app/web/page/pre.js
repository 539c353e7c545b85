// Runs inside the game's module before main: the saves folder lives in IndexedDB.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('tablefoot-saves');
  FS.syncfs(true, function (err) {
    if (err) console.warn('tablefoot: saved data could not be read: ' + err);
    removeRunDependency('tablefoot-saves');
  });
});

// Copies the folder to IndexedDB after every write; writes during a copy get one more copy.
(function () {
  var running = false, again = false;
  Module.tablefootSyncs = 0;
  Module.tablefootPersist = function () {
    if (running) { again = true; return; }
    running = true;
    FS.syncfs(false, function (err) {
      running = false;
      if (err) console.warn('tablefoot: saved data could not be stored: ' + err);
      else Module.tablefootSyncs++;
      if (again) { again = false; Module.tablefootPersist(); }
    });
  };
})();
