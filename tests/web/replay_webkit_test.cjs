// A replay link in WebKit (MiniBrowser under Xvfb, over WebDriver, as webkit_test.cjs drives
// it): a link the desktop build made plays to its goal and the complete window, and the
// viewer's save is never written.
// Usage: node replay_webkit_test.cjs SITE_URL LINK_FILE   (under a display)
'use strict';
const { spawn } = require('child_process');
const assert = require('assert');
const fs = require('fs');
const net = require('net');

const url = process.argv[2];
const code = fs.readFileSync(process.argv[3], 'utf8').trim().replace(/^.*#r=/, '');
const MINIBROWSER = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
function step(text) { console.log('replay webkit test: ' + text); }

function freePort() {
  return new Promise((resolve) => {
    const s = net.createServer().listen(0, '127.0.0.1', () => { const p = s.address().port; s.close(() => resolve(p)); });
  });
}

async function main() {
  const port = await freePort();
  const driver = spawn('WebKitWebDriver', ['--port=' + port], { stdio: 'ignore' });
  const base = 'http://127.0.0.1:' + port;
  async function call(method, path, body) {
    const r = await fetch(base + path, { method, headers: { 'Content-Type': 'application/json' },
                                         body: body === undefined ? undefined : JSON.stringify(body) });
    const json = await r.json();
    if (!r.ok) throw new Error(method + ' ' + path + ': ' + JSON.stringify(json.value));
    return json.value;
  }
  let session = null;
  try {
    for (const end = Date.now() + 10000; ;) {
      try { await call('GET', '/status'); break; } catch (e) { if (Date.now() > end) throw e; await sleep(100); }
    }
    session = (await call('POST', '/session', { capabilities: { alwaysMatch: {
      browserName: 'MiniBrowser', 'webkitgtk:browserOptions': { binary: MINIBROWSER, args: ['--automation'] } } } })).sessionId;
    const s = '/session/' + session;
    const run = (script) => call('POST', s + '/execute/sync', { script, args: [] });
    await call('POST', s + '/window/rect', { width: 540, height: 960 });
    step('a desktop link plays to its goal');
    await call('POST', s + '/url', { url: url + '#r=' + code });
    // WebDriver runs no script before the page's: the hook goes on once the page runs.
    let names = [];
    for (const end = Date.now() + 120000; !(names.includes('share') && names.includes('restart')); await sleep(250)) {
      if (Date.now() > end) throw new Error('no complete window: ' + names.join(' '));
      names = await run('if (!window.tablefootTestHook) window.tablefootTestHook = {};' +
                        'var h = window.tablefootTestHook; return h.controls ? h.controls.map(function (c) { return c.name; }) : [];');
    }
    const saved = await run("try { return FS.analyzePath('/data/Saves.dat').exists; } catch (e) { return 'no FS'; }");
    assert(saved === false, 'watching wrote the viewer\'s save: ' + saved);
    step('every check holds');
  } finally {
    if (session) await call('DELETE', '/session/' + session).catch(() => {});
    driver.kill();
  }
}

main().catch((e) => { console.error('replay webkit test failed: ' + (e && e.stack || e)); process.exit(1); });
