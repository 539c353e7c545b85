// The top-level page's first script: which build's folder the page loads. A replay link
// (#r=CODE) names the game version that made it; that build plays it exactly, so its folder
// is loaded when the site still has it (v/builds.txt lists them, newest last). Otherwise, and
// for every other address, the newest. The chosen folder's scripts then start the page.
'use strict';
(function () {
  var newest = document.currentScript.src.replace(/[^/]*$/, '');
  var site = newest.replace(/v\/[^/]*\/$/, '');

  function start(folder) {
    ['shell.js', 'progress.js', 'update.js'].forEach(function (name) {
      var s = document.createElement('script');
      s.src = folder + name;
      s.async = false;  // in this order, as the page's own tags would run them
      document.head.appendChild(s);
    });
  }

  // The version a code carries: its first byte is the format (1), then a length and the
  // version's characters. Anything else is left to the game, which says what is wrong.
  function versionOf(code) {
    try {
      var head = code.slice(0, 48);
      head = head.slice(0, head.length - head.length % 4);
      var bytes = atob(head.replace(/-/g, '+').replace(/_/g, '/'));
      if (bytes.charCodeAt(0) !== 1) return null;
      var v = bytes.substr(2, bytes.charCodeAt(1));
      return /^[0-9A-Za-z.+-]{1,32}$/.test(v) ? v : null;
    } catch (e) {
      return null;
    }
  }

  var link = /^#r=([A-Za-z0-9_-]+)/.exec(location.hash);
  var version = link && versionOf(link[1]);
  if (!version) { start(newest); return; }
  fetch(site + 'v/builds.txt', { cache: 'no-store' }).then(function (r) {
    return r.ok ? r.text() : '';
  }).catch(function () { return ''; }).then(function (text) {
    var folders = text.split('\n').filter(function (f) { return f.indexOf(version + '-') === 0; });
    var folder = folders.length ? site + 'v/' + folders[folders.length - 1] + '/' : null;
    if (folder) { start(folder); return; }
    // Not here any more: the newest game, with one sentence, rather than another match.
    window.tablefootReplayMessage = 'That replay was made with tablefoot ' + version +
      ', which this site no longer has: here is the newest game instead.';
    history.replaceState(null, '', location.pathname + location.search);
    start(newest);
  });
})();
