// The page around the game: loading bar, WebGL2 check, sound session, announcements for screen
// readers, the iPhone's home-screen hint, service worker. The game itself (tablefoot.js) sizes
// the canvas and runs the loop.
'use strict';
(function () {
  var loading = document.getElementById('loading');
  var progress = document.getElementById('progress');
  var status = document.getElementById('status');
  var message = document.getElementById('message');
  var canvas = document.getElementById('canvas');

  function fail(text) {
    loading.hidden = true;
    message.textContent = text;
    message.hidden = false;
  }

  var probe = document.createElement('canvas').getContext('webgl2');
  if (!probe) {
    fail('This browser cannot show tablefoot: it needs WebGL 2, which is off or missing here. ' +
         'Try a current Chrome, Firefox or Safari, or turn on hardware acceleration.');
    return;
  }

  // The address gives the game no options: a link must never name a file. The browser tests
  // hand theirs over through a global they define before the page's scripts run.
  var hook = window.tablefootTestHook;
  var args = hook && Array.isArray(hook.arguments) ? hook.arguments.map(String) : [];

  // Sound as a game's: it follows the silent switch and mixes with the player's own music.
  if (navigator.audioSession) {
    try { navigator.audioSession.type = 'ambient'; } catch (e) { console.warn('tablefoot: audio session: ' + e); }
  }

  // What the game announces, read out by screen readers. The same words twice ("Blocked!") are
  // a new message: the region is emptied first.
  var announcer = document.getElementById('announcer');
  function announce(text) {
    window.tablefoot.announced.push(text);
    announcer.textContent = '';
    setTimeout(function () { announcer.textContent = text; }, 50);
  }

  homeScreenHint();

  // The context menu and a long press's callout would interrupt a drag.
  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  document.addEventListener('gesturestart', function (e) { e.preventDefault(); });

  window.tablefoot = { frames: 0, gameFrames: 0, renderScale: 1, firstFrameMs: null, paused: false, log: [],
                      announced: [] };
  window.Module = {
    canvas: canvas,
    arguments: args,
    print: function (text) { console.log(text); window.tablefoot.log.push(text); },
    printErr: function (text) {
      console.warn(text);
      window.tablefoot.log.push(text);
      if (/^tablefoot: /.test(text)) fail(text.replace(/^tablefoot: /, ''));
    },
    setStatus: function (text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
      if (m) progress.style.width = (100 * Number(m[1]) / Number(m[2])) + '%';
      if (text) status.textContent = text.replace(/\s*\(.*\)$/, '…');
    },
    monitorRunDependencies: function (left) { if (left === 0) progress.style.width = '100%'; },
    onFrame: function (drawn, gameFrames, width, height, renderScale) {
      var t = window.tablefoot;
      t.frames = drawn;
      t.gameFrames = gameFrames;
      t.renderScale = renderScale;
      if (drawn === 1) {
        t.firstFrameMs = performance.now();
        loading.hidden = true;
        canvas.focus();
      }
    },
    onPause: function (hidden) { window.tablefoot.paused = hidden; },
    announce: announce,
    onAbort: function (what) { fail('tablefoot stopped: ' + what); },
  };

  var script = document.createElement('script');
  script.src = 'tablefoot.js';
  script.onerror = function () { fail('tablefoot could not be loaded. Check the connection and reload.'); };
  document.body.appendChild(script);

  // An iPhone's Safari tab cannot go full screen and may drop a site's storage after a week
  // without a visit; the home-screen app does neither. Said once.
  function homeScreenHint() {
    var hint = document.getElementById('homeHint');
    var iPhone = /iPhone|iPod/.test(navigator.userAgent);
    if (!iPhone || navigator.standalone !== false) return;
    try {
      if (localStorage.getItem('tablefoot.homeHintShown')) return;
      localStorage.setItem('tablefoot.homeHintShown', '1');
    } catch (e) { return; }  // nowhere to remember it: better never than every time
    hint.hidden = false;
    document.getElementById('homeHintOk').addEventListener('click', function () { hint.hidden = true; });
  }

  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch(function (e) { console.warn('no offline copy: ' + e); });
  }
})();
