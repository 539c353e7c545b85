// Offline copy and updates. The service worker keeps one version's files; a new version's
// worker waits until the player takes it: the page says "A new version is ready" between
// levels, and its button reloads into it. Nothing swaps files under a level in play.
'use strict';
(function () {
  // A replay link plays in the build that made it (route.js): the page's own tags stand down.
  if (window.tablefootRouted && !document.currentScript.hasAttribute('data-routed')) return;
  if (!('serviceWorker' in navigator) || location.protocol === 'file:') return;
  var notice = document.getElementById('notice');
  var waiting = null;
  var betweenLevels = false;
  var reloading = false;

  function offer() {
    if (!waiting || !betweenLevels || window.tablefoot.stopped) return;
    document.getElementById('notice-text').textContent = 'A new version is ready.';
    document.getElementById('notice-reload').hidden = false;
    notice.dataset.kind = 'update';
    notice.hidden = false;
    window.tablefoot.updateOffered = true;
  }
  function withdraw() {
    if (notice.dataset.kind !== 'update') return;
    notice.hidden = true;
    window.tablefoot.updateOffered = false;
  }
  function found(worker) {
    waiting = worker;
    offer();
  }

  // The game's level reports, as pre.js sees them go by: offered from a level's end until the
  // next one starts.
  window.tablefoot.onLevelEvent = function (name) {
    betweenLevels = name === 'level_completed' || name === 'level_failed';
    if (betweenLevels) offer();
    else withdraw();
  };

  document.getElementById('notice-reload').addEventListener('click', function () {
    if (!waiting) return;
    reloading = true;
    waiting.postMessage('take-over');
  });
  navigator.serviceWorker.addEventListener('controllerchange', function () {
    if (reloading) location.reload();
  });

  // After the first frame: the worker's copy of every file would otherwise share the first
  // visit's connection with the game's own download.
  if (window.tablefoot.firstFrameMs === null) window.addEventListener('tablefoot-first-frame', register, { once: true });
  else register();
  function register() {
    navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' }).then(function (reg) {
      if (reg.waiting && navigator.serviceWorker.controller) found(reg.waiting);
      reg.addEventListener('updatefound', function () {
        var worker = reg.installing;
        if (!worker) return;
        worker.addEventListener('statechange', function () {
          if (worker.state === 'installed' && navigator.serviceWorker.controller) found(worker);
        });
      });
      // A phone keeps a tab for days: look for a new version now and then.
      window.tablefoot.checkForUpdate = function () { return reg.update(); };
      setInterval(function () { reg.update().catch(function () {}); }, 30 * 60 * 1000);
    }).catch(function (e) { console.warn('no offline copy: ' + e); });
  }
})();
