// The page around the game: loading bar, WebGL 2 message, sound session, announcements for screen
// readers, the iPhone's home-screen hint, one tab per profile, where the saves are kept. The
// game itself (tablefoot.js) sizes the canvas and runs the loop.
'use strict';
(function () {
  // A replay link plays in the build that made it (route.js): the page's own tags stand down.
  if (window.tablefootRouted && !document.currentScript.hasAttribute('data-routed')) return;
  var loading = document.getElementById('loading');
  var progress = document.getElementById('progress');
  var status = document.getElementById('status');
  var message = document.getElementById('message');
  var canvas = document.getElementById('canvas');
  // This version's folder (v/<version>/): the game's files sit beside this script.
  var base = document.currentScript.src.replace(/[^/]*$/, '');

  function fail(text) {
    loading.hidden = true;
    message.textContent = text;
    message.hidden = false;
  }

  // No context is made here to test for WebGL 2: a throwaway one held the start up by a tenth of
  // a second. A browser without the API stops now; one that has it but cannot give the game its
  // context hears the same words when the game fails to open its window.
  var NEEDS_WEBGL2 = 'This browser cannot show tablefoot: it needs WebGL 2, which is off or missing here. ' +
                     'Try a current Chrome, Firefox or Safari, or turn on hardware acceleration.';
  if (!window.WebGL2RenderingContext) {
    fail(NEEDS_WEBGL2);
    return;
  }

  // The address gives the game no options: a link must never name a file. The browser tests
  // hand theirs over through a global they define before the page's scripts run.
  var hook = window.tablefootTestHook;
  var args = hook && Array.isArray(hook.arguments) ? hook.arguments.map(String) : [];
  // Save a replay link (#r=CODE): data for the game to decode, which names no file and refuses
  // whatever it does not know with one sentence.
  if (/^#r=/.test(location.hash) && !args.length) {
    args = ['--watch', location.hash.slice(0, 20000)];
    // An older build's page: a link it cannot play goes to the newest game, not this one.
    if (window.tablefootRouted) args.push('--watch-only');
  }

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

  // One sentence in the notice bar, over a game that goes on.
  function notify(text) {
    var notice = document.getElementById('notice');
    document.getElementById('notice-text').textContent = text;
    document.getElementById('notice-reload').hidden = true;
    notice.dataset.kind = 'replay';
    notice.hidden = false;
    window.tablefoot.replayMessage = text;
  }
  if (window.tablefootReplayMessage) setTimeout(function () { notify(window.tablefootReplayMessage); }, 0);

  // The context menu and a long press's callout would interrupt a drag.
  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  document.addEventListener('gesturestart', function (e) { e.preventDefault(); });

  window.tablefoot = { frames: 0, gameFrames: 0, renderScale: 1, firstFrameMs: null, paused: false, log: [],
                      announced: [], storage: null };
  window.Module = {
    canvas: canvas,
    locateFile: function (file) { return base + file; },
    arguments: args,
    print: function (text) { console.log(text); window.tablefoot.log.push(text); },
    printErr: function (text) {
      console.warn(text);
      window.tablefoot.log.push(text);
      if (/^tablefoot: --watch: /.test(text)) {
        var why = text.replace(/^tablefoot: --watch: /, '') + ': here is the newest game instead.';
        if (!window.tablefootRouted) notify(why);
        else {
          try { sessionStorage.setItem('tablefoot.replayMessage', why); } catch (e) { /* said nowhere then */ }
          location.replace(location.pathname + location.search);
        }
      }
      else if (/^tablefoot: .*needs WebGL 2/.test(text)) fail(NEEDS_WEBGL2);
      else if (/^tablefoot: /.test(text)) fail(text.replace(/^tablefoot: /, ''));
    },
    // The loader below shows the progress; emscripten's own words ("Running...") are not for players.
    setStatus: function () {},
    // The game's files are fetched by the page (below), the wasm compiled while it arrives.
    instantiateWasm: function (imports, receive) {
      downloads.wasm.then(function (module) {
        return WebAssembly.instantiate(module, imports).then(function (instance) { receive(instance, module); });
      }).catch(function (e) { fail('tablefoot could not be started: ' + e); });
      return {};
    },
    getPreloadedPackage: function () { return downloads.dataBytes; },
    onFrame: function (drawn, gameFrames, width, height, renderScale) {
      var t = window.tablefoot;
      t.frames = drawn;
      t.gameFrames = gameFrames;
      t.renderScale = renderScale;
      if (drawn === 1) {
        t.firstFrameMs = performance.now();
        loading.hidden = true;
        canvas.focus();
        window.dispatchEvent(new Event('tablefoot-first-frame'));
      }
    },
    onPause: function (hidden) { window.tablefoot.paused = hidden; },
    onStorage: function (state) { showStorage(state); },
    tablefootOpenPanel: function (name) { if (name === 'progress' && window.tablefootProgress) window.tablefootProgress.open(); },
    announce: announce,
    // 0: the share sheet is up, 1: copied, 2: neither is possible here.
    tablefootShare: function (title, text, url) {
      var whole = text ? text + ' ' + url : url;
      window.tablefoot.shared = whole;
      var phone = window.matchMedia && window.matchMedia('(pointer: coarse)').matches;
      if (phone && navigator.share) {
        var data = text ? { title: title, text: text, url: url } : { title: title, url: url };
        navigator.share(data).catch(function (e) { console.warn('tablefoot: share: ' + e); });
        return 0;
      }
      if (navigator.clipboard && navigator.clipboard.writeText) {
        navigator.clipboard.writeText(whole).catch(function (e) { console.warn('tablefoot: copy: ' + e); });
        return 1;
      }
      return 2;
    },
    // The end of a watched replay: the same page again, or the viewer's own game.
    onWatchChoice: function (again) {
      if (again) location.reload();
      else location.replace(location.pathname + location.search);
    },
    onAbort: function (what) { fail('tablefoot stopped: ' + what); },
  };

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

  // The saves: IndexedDB if the browser gives it. Private modes remove it, turn it off or make
  // it throw; the game then keeps its saves in memory and says so.
  function probeStorage() {
    return new Promise(function (resolve) {
      var done = function (ok) { clearTimeout(timer); resolve(ok); };
      var timer = setTimeout(function () { done(false); }, 3000);
      try {
        if (!window.indexedDB) return done(false);
        var req = indexedDB.open('tablefoot-probe');
        req.onsuccess = function () {
          try { req.result.close(); indexedDB.deleteDatabase('tablefoot-probe'); } catch (e) { /* gone already */ }
          done(true);
        };
        req.onerror = function (e) { if (e && e.preventDefault) e.preventDefault(); done(false); };
        req.onblocked = function () { done(true); };
      } catch (e) { done(false); }
    });
  }

  var notice = document.getElementById('notice');
  var noticeText = document.getElementById('notice-text');
  var STORAGE_NOTICES = {
    memory: "Progress can't be saved in this browser: it is lost when the page closes.",
    failing: "Progress can't be saved in this browser: storing it failed.",
  };
  function showStorage(state) {
    var text = STORAGE_NOTICES[state];
    window.tablefoot.storage = state;
    if (text) { noticeText.textContent = text; notice.hidden = false; }
    else if (notice.dataset.kind !== 'update' && notice.dataset.kind !== 'replay') notice.hidden = true;
    if (text) notice.dataset.kind = 'storage';
  }
  document.getElementById('notice-close').addEventListener('click', function () { notice.hidden = true; });

  // One game per profile: the tab that holds the lock plays; another one asks first.
  var LOCK = 'tablefoot-profile';
  var elsewhere = document.getElementById('elsewhere');
  function holdProfile(options) {
    return new Promise(function (resolve) {
      navigator.locks.request(LOCK, options, function (lock) {
        if (!lock) { resolve(false); return undefined; }
        resolve(true);
        return new Promise(function () {});  // held while the page lives
      }).catch(function () { stoppedHere(); });
    });
  }
  // Another tab took over: this one stops writing and drawing, and says why.
  function stoppedHere() {
    if (window.Module) window.Module.tablefootStorage = 'elsewhere';
    if (window.Module && window.Module._tablefoot_stop_here) window.Module._tablefoot_stop_here();
    window.tablefoot.stopped = true;
    fail('tablefoot is now open in another tab. This one has stopped so the two do not overwrite each ' +
         'other\u2019s progress; reload it to play here again.');
  }
  function profile() {
    if (!navigator.locks) return Promise.resolve();
    return holdProfile({ ifAvailable: true }).then(function (held) {
      if (held) return undefined;
      window.tablefoot.elsewhere = true;
      loading.hidden = true;
      elsewhere.hidden = false;
      return new Promise(function (resolve) {
        document.getElementById('take-over').addEventListener('click', function () {
          elsewhere.hidden = true;
          loading.hidden = false;
          window.tablefoot.elsewhere = false;
          // The other tab stores each change as it happens; its last one is in before ours loads.
          holdProfile({ steal: true }).then(function () { setTimeout(resolve, 200); });
        }, { once: true });
      });
    });
  }

  function start() {
    if (window.tablefoot.stopped) return;
    var script = document.createElement('script');
    script.src = downloads.scriptUrl;
    script.onerror = function () { fail('tablefoot could not be loaded. Check the connection and reload.'); };
    document.body.appendChild(script);
  }
  // The downloads begin once the loading screen is painted: it shows at once, not after the
  // game's files have taken the connection (and a page's first paint is not judged by them).
  var downloads = null;
  var downloaded = new Promise(function (resolve) {
    var begun = false;
    function begin() {
      if (begun) return;
      begun = true;
      downloads = download();
      resolve(downloads.ready);
    }
    try {
      new PerformanceObserver(function (list, observer) {
        if (list.getEntries().some(function (e) { return e.name === 'first-contentful-paint'; })) {
          observer.disconnect();
          begin();
        }
      }).observe({ type: 'paint', buffered: true });
    } catch (e) { /* no paint timing here: the timer below */ }
    setTimeout(begin, 300);
  });
  Promise.all([profile().then(probeStorage), downloaded]).then(function (done) {
    var stored = done[0];
    Module.tablefootMemoryOnly = !stored;
    if (!stored) showStorage('memory');
    start();
  }, function (e) {
    console.warn('tablefoot: ' + e);
    fail('tablefoot could not be loaded. Check the connection and reload.');
  });

  // The game's three files, fetched at once. The bar counts their bytes as they arrive against
  // the sizes the build wrote into the page (the bytes after decompression: a server's
  // compressed length would not match what a download reads), so it reaches its end only when
  // every file is in. The wasm is compiled as it streams in.
  function download() {
    var sizes = {};
    (loading.dataset.bytes || '').split(',').forEach(function (entry) {
      var kv = entry.split(':');
      if (kv.length === 2 && Number(kv[1]) > 0) sizes[kv[0]] = Number(kv[1]);
    });
    var total = 0;
    Object.keys(sizes).forEach(function (k) { total += sizes[k]; });
    var bar = progress.parentNode;
    var received = 0;
    function arrived(bytes) {
      received += bytes;
      if (!total) return;
      var percent = Math.min(100, Math.floor(100 * received / total));
      progress.style.width = percent + '%';
      bar.setAttribute('aria-valuenow', String(percent));
      status.textContent = percent < 100 ? 'Loading… ' + percent + ' %' : 'Starting…';
    }
    function counted(name) {
      return fetch(base + name, { credentials: 'same-origin' }).then(function (response) {
        if (!response.ok) throw new Error(name + ': HTTP ' + response.status);
        if (!response.body || !response.body.getReader) {
          return response.arrayBuffer().then(function (bytes) {
            arrived(bytes.byteLength);
            return new Response(bytes);
          });
        }
        var reader = response.body.getReader();
        return new Response(new ReadableStream({
          pull: function (controller) {
            return reader.read().then(function (chunk) {
              if (chunk.done) { controller.close(); return; }
              arrived(chunk.value.byteLength);
              controller.enqueue(chunk.value);
            });
          },
          cancel: function (why) { return reader.cancel(why); },
        }), { headers: { 'Content-Type': name.endsWith('.wasm') ? 'application/wasm' : 'application/octet-stream' } });
      });
    }
    var result = {};
    result.wasm = counted('tablefoot.wasm').then(function (response) {
      if (WebAssembly.compileStreaming) return WebAssembly.compileStreaming(response);
      return response.arrayBuffer().then(function (bytes) { return WebAssembly.compile(bytes); });
    });
    var script = counted('tablefoot.js').then(function (r) { return r.blob(); }).then(function (blob) {
      result.scriptUrl = URL.createObjectURL(new Blob([blob], { type: 'text/javascript' }));
    });
    var data = counted('tablefoot.data').then(function (r) { return r.arrayBuffer(); }).then(function (bytes) {
      result.dataBytes = bytes;
    });
    // The game starts once its script and data are here; the wasm may still be compiling.
    result.ready = Promise.all([script, data]);
    result.wasm.catch(function (e) { fail('tablefoot could not be loaded. Check the connection and reload. (' + e + ')'); });
    return result;
  }
})();
