// The progress panel, opened from the game's settings screen: the save file as a code to copy,
// and a pasted code taken after the player confirms. The game reads and writes the codes.
'use strict';
(function () {
  // A replay link plays in the build that made it (route.js): the page's own tags stand down.
  if (window.tablefootRouted && !document.currentScript.hasAttribute('data-routed')) return;
  var panel = document.getElementById('panel-progress');
  var code = document.getElementById('progress-code');
  var paste = document.getElementById('progress-paste');
  var confirmBox = document.getElementById('progress-confirm');
  var message = document.getElementById('progress-message');

  function say(text, bad) {
    message.textContent = text;
    message.className = bad ? 'bad' : '';
  }
  function call(name, arg) {
    return arg === undefined ? Module.ccall(name, 'string', [], []) : Module.ccall(name, 'string', ['string'], [arg]);
  }

  function open() {
    var made = call('tablefoot_progress_code');
    var none = made.charAt(0) === '!';
    code.value = none ? '' : made;
    code.placeholder = none ? made.slice(1).replace(/^./, (c) => c.toUpperCase()) + '.' : '';
    document.getElementById('progress-copy').disabled = none;
    paste.value = '';
    confirmBox.hidden = true;
    say(none ? made.slice(1) : '');
    panel.hidden = false;
    window.tablefoot.panel = 'progress';
  }
  function close() {
    panel.hidden = true;
    window.tablefoot.panel = null;
    document.getElementById('canvas').focus();
  }

  // Typing goes to the fields, not to the game's keys underneath.
  ['keydown', 'keyup', 'keypress'].forEach(function (type) {
    panel.addEventListener(type, function (e) { e.stopPropagation(); });
  });

  document.getElementById('progress-copy').addEventListener('click', function () {
    code.select();
    var copied = navigator.clipboard && navigator.clipboard.writeText
      ? navigator.clipboard.writeText(code.value)
      : Promise.reject(new Error('no clipboard'));
    copied.then(function () { say('Copied. Paste it into tablefoot on the other phone or browser.'); },
                function () {
                  var ok = false;
                  try { ok = document.execCommand('copy'); } catch (e) { ok = false; }
                  say(ok ? 'Copied. Paste it into tablefoot on the other phone or browser.'
                         : 'Select the code and copy it by hand.');
                });
  });

  document.getElementById('progress-take').addEventListener('click', function () {
    confirmBox.hidden = true;
    var why = call('tablefoot_check_progress', paste.value);
    if (why) { say(why.charAt(0).toUpperCase() + why.slice(1) + '. Nothing was changed.', true); return; }
    say('');
    confirmBox.hidden = false;
  });
  document.getElementById('progress-no').addEventListener('click', function () {
    confirmBox.hidden = true;
    say('Nothing was changed.');
  });
  document.getElementById('progress-yes').addEventListener('click', function () {
    confirmBox.hidden = true;
    var syncs = Module.tablefootSyncs;
    var why = call('tablefoot_import_progress', paste.value);
    if (why) { say(why.charAt(0).toUpperCase() + why.slice(1) + '. Nothing was changed.', true); return; }
    say('Progress replaced.');
    code.value = call('tablefoot_progress_code');
    // Stored first, then the page starts again from it; memory alone would lose it on a reload.
    if (Module.tablefootMemoryOnly) return;
    var waited = 0;
    var timer = setInterval(function () {
      waited += 100;
      if (Module.tablefootSyncs > syncs || waited > 3000) { clearInterval(timer); location.reload(); }
    }, 100);
  });
  document.getElementById('progress-close').addEventListener('click', close);

  window.tablefootProgress = { open: open, close: close };
})();
