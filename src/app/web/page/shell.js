// The page around the game: loading bar, WebGL2 check, command line from the address, service
// worker. The game itself (tablefoot.js) sizes the canvas and runs the loop.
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

  // ?seed=3&autoplay&events=/tmp/events.jsonl -> --seed 3 --autoplay --events /tmp/events.jsonl
  var args = [];
  new URLSearchParams(location.search).forEach(function (value, key) {
    args.push('--' + key);
    if (value !== '') args.push(value);
  });

  // The context menu and a long press's callout would interrupt a drag.
  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  document.addEventListener('gesturestart', function (e) { e.preventDefault(); });

  window.tablefoot = { frames: 0, gameFrames: 0, renderScale: 1, firstFrameMs: null, paused: false, log: [] };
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
    onAbort: function (what) { fail('tablefoot stopped: ' + what); },
  };

  var script = document.createElement('script');
  script.src = 'tablefoot.js';
  script.onerror = function () { fail('tablefoot could not be loaded. Check the connection and reload.'); };
  document.body.appendChild(script);

  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch(function (e) { console.warn('no offline copy: ' + e); });
  }
})();
