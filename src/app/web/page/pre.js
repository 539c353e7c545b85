// Runs inside the game's module before main: the saves folder lives in IndexedDB when the
// browser gives it (shell.js probes it first), in memory otherwise.
//
// Module.tablefootStorage says how the saves are kept, for the settings screen and the tests:
//   'kept'        IndexedDB, and the browser promised not to clear it
//   'best-effort' IndexedDB, which the browser may clear (Safari after 7 days unvisited)
//   'memory'      no IndexedDB here (private mode, turned off): lost when the page closes
//   'failing'     IndexedDB refused the last copies: progress is not being kept
//   'elsewhere'   another tab took the game over; this one writes nothing more
var SAVE_FILE = '/data/Saves.dat';
var RETRIES_MS = [250, 1000, 4000];

Module.tablefootStorage = Module.tablefootMemoryOnly ? 'memory' : 'best-effort';
Module.tablefootSyncs = 0;
Module.tablefootSyncFailures = 0;

function tablefootStorageChanged() {
  if (Module.onStorage) Module.onStorage(Module.tablefootStorage);
}

function tablefootReadSave() {
  try { return FS.readFile(SAVE_FILE, { encoding: 'utf8' }); } catch (e) { return null; }
}

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  if (Module.tablefootMemoryOnly) { tablefootStorageChanged(); return; }
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('tablefoot-saves');
  FS.syncfs(true, function (err) {
    if (err) {
      // Plays on from memory; the copies after each write try IndexedDB again.
      console.warn('tablefoot: saved data could not be read: ' + err);
      Module.tablefootStorage = 'failing';
    }
    Module.tablefootStored = tablefootReadSave();
    if (navigator.storage && navigator.storage.persisted) {
      navigator.storage.persisted().then(function (kept) {
        if (kept && Module.tablefootStorage === 'best-effort') Module.tablefootStorage = 'kept';
        tablefootStorageChanged();
      }, function () {});
    }
    tablefootStorageChanged();
    removeRunDependency('tablefoot-saves');
  });
});

(function () {
  var running = false, again = false, failures = 0, askedToKeep = false;

  // The three values no tab may take away from another: the highest of each wins.
  var RISING = ['LastUnlockedLevel', 'KickPowerLevel', 'TotalCoins'];

  // Without Web Locks two tabs may both write. When IndexedDB holds a save this tab did not
  // store, another tab wrote it: its higher values are kept and the game reloads them.
  function keepOtherTabsProgress(done) {
    if (navigator.locks || Module.tablefootReplaced) { Module.tablefootReplaced = false; return done(); }
    IDBFS.getDB('/data', function (err, db) {
      if (err) return done();
      var req;
      try { req = db.transaction([IDBFS.DB_STORE_NAME], 'readonly').objectStore(IDBFS.DB_STORE_NAME).get(SAVE_FILE); }
      catch (e) { return done(); }
      req.onerror = function () { done(); };
      req.onsuccess = function () {
        try {
          var entry = req.result;
          var theirs = entry && entry.contents ? new TextDecoder().decode(entry.contents) : null;
          var ours = tablefootReadSave();
          if (theirs && ours && theirs !== Module.tablefootStored) {
            var a = JSON.parse(theirs).PlayerDataPackage, doc = JSON.parse(ours), b = doc.PlayerDataPackage;
            var raised = false;
            if (a && b) RISING.forEach(function (k) {
              if (typeof a[k] === 'number' && a[k] > (b[k] || 0)) { b[k] = a[k]; raised = true; }
            });
            if (raised) {
              // Parsing keeps the members' order and stringify writes no space: the game's format.
              FS.writeFile(SAVE_FILE, JSON.stringify(doc));
              if (Module._tablefoot_reload_progress) Module._tablefoot_reload_progress();
            }
          }
        } catch (e) { /* a save we cannot read is the game's to refuse */ }
        done();
      };
    });
  }

  function askToKeep() {
    if (askedToKeep || !navigator.storage || !navigator.storage.persist) return;
    var save = tablefootReadSave();
    var level = 0;
    try { level = JSON.parse(save).PlayerDataPackage.LastUnlockedLevel || 0; } catch (e) { return; }
    if (level < 1) return;
    // After the first won level: then there is something worth keeping.
    askedToKeep = true;
    navigator.storage.persist().then(function (granted) {
      if (Module.tablefootStorage === 'best-effort' || Module.tablefootStorage === 'kept') {
        Module.tablefootStorage = granted ? 'kept' : 'best-effort';
        tablefootStorageChanged();
      }
    }, function () {});
  }

  function finished(err) {
    running = false;
    if (err) {
      Module.tablefootSyncFailures++;
      if (failures < RETRIES_MS.length) {
        setTimeout(Module.tablefootPersist, RETRIES_MS[failures++]);
      } else if (Module.tablefootStorage !== 'failing') {
        console.warn('tablefoot: saved data could not be stored: ' + err);
        Module.tablefootStorage = 'failing';
        tablefootStorageChanged();
      }
    } else {
      failures = 0;
      Module.tablefootSyncs++;
      Module.tablefootStored = tablefootReadSave();
      if (Module.tablefootStorage === 'failing') {
        Module.tablefootStorage = 'best-effort';
        tablefootStorageChanged();
      }
      askToKeep();
    }
    if (again) { again = false; Module.tablefootPersist(); }
  }

  // The page offers updates between levels; the game's level reports land in this file.
  var ANALYTICS = '/data/analytics.jsonl';
  var analyticsSize = -1;
  function reportLevelEvent() {
    try {
      var size = FS.stat(ANALYTICS).size;
      if (size === analyticsSize) return;
      analyticsSize = size;
      var n = Math.min(size, 128), tail = new Uint8Array(n), stream = FS.open(ANALYTICS, 'r');
      try { FS.read(stream, tail, 0, n, size - n); } finally { FS.close(stream); }
      var lines = new TextDecoder().decode(tail).trim().split('\n');
      var m = /"event":"(\w+)"/.exec(lines[lines.length - 1]);
      if (m && window.tablefoot && window.tablefoot.onLevelEvent) window.tablefoot.onLevelEvent(m[1]);
    } catch (e) { /* no reports yet */ }
  }

  // Copies the changed files to IndexedDB after every write (IDBFS compares their times, so an
  // unchanged file is not copied); writes during a copy get one more copy.
  Module.tablefootPersist = function () {
    reportLevelEvent();
    if (Module.tablefootMemoryOnly || Module.tablefootStorage === 'elsewhere') return;
    if (running) { again = true; return; }
    running = true;
    keepOtherTabsProgress(function () {
      try { FS.syncfs(false, finished); } catch (e) { finished(e); }
    });
  };
})();
