// The top-level page's first script, run before the others: a replay link (#r=CODE) names the
// game version that made it, and that build plays it exactly. When it is not the newest, this
// build's scripts stand down and the newest folder of that version is loaded instead, if the
// site still has it (v/builds.txt lists them, newest last); if not, the newest game with one
// sentence rather than a different match. Every other address starts the newest as it is.
'use strict';
(function () {
  var newest = document.currentScript.src.replace(/[^/]*$/, '');
  var site = newest.replace(/v\/[^/]*\/$/, '');
  var newestName = newest.slice(site.length + 2, -1);

  // The version a code carries: the format byte (1), a length, the version's characters.
  // Anything else is left to the game, which says what is wrong.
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

  // An older build could not play a link: the newest says why (shell.js shows it).
  try {
    var why = sessionStorage.getItem('tablefoot.replayMessage');
    if (why) {
      sessionStorage.removeItem('tablefoot.replayMessage');
      window.tablefootReplayMessage = why;
    }
  } catch (e) { /* no session storage: nothing was left */ }

  var link = /^#r=([A-Za-z0-9_-]+)/.exec(location.hash);
  var version = link && versionOf(link[1]);
  if (!version || newestName.indexOf(version + '-') === 0) return;
  window.tablefootRouted = true;

  function start(folder) {
    ['shell.js', 'progress.js', 'update.js'].forEach(function (name) {
      var s = document.createElement('script');
      s.src = folder + name;
      s.async = false;  // in this order, as the page's own tags run them
      s.setAttribute('data-routed', '');
      document.head.appendChild(s);
    });
  }
  fetch(site + 'v/builds.txt', { cache: 'no-store' }).then(function (r) {
    return r.ok ? r.text() : '';
  }).catch(function () { return ''; }).then(function (text) {
    var folders = text.split('\n').filter(function (f) { return f.indexOf(version + '-') === 0; });
    if (folders.length) {
      start(site + 'v/' + folders[folders.length - 1] + '/');
      return;
    }
    window.tablefootReplayMessage = 'That replay was made with tablefoot ' + version +
      ', which this site no longer has: here is the newest game instead.';
    history.replaceState(null, '', location.pathname + location.search);
    start(newest);
  });
})();
