// The browser build in WebKit, the engine of every iPhone browser: WebKitGTK's MiniBrowser in a
// window under Xvfb, driven by WebKitWebDriver over the W3C WebDriver HTTP protocol (plain JSON,
// no client library). The page draws, a pointer drag-kick wins level 1 with the sound running
// after it, the win survives a reload, and the WebGL context lost mid-level and given back leaves
// the game where it was, drawn again. WebDriver sets no script before a page's own, so the test
// follows the game through what it announces for screen readers, and switches the game's test
// hook on only once the page runs (the game reports to it every frame it finds it).
// Usage: node webkit_test.cjs URL [SHOT.png]   (under a display; exit 0 when every check holds)
'use strict';
const { spawn } = require('child_process');
const assert = require('assert');
const { tapWhenSettled } = require('./page_support.cjs');
const net = require('net');

const url = process.argv[2];
const shotFile = process.argv[3];
const MINIBROWSER = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
function step(text) { console.log('webkit test: ' + text); }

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
    // Distinct colours the game's next frame leaves in the canvas, read back in that frame, before
    // the page shows it: WebKit's screenshot keeps showing the last frame of a lost context.
    async function drawnColours() {
      await run('window.drawnColours = null; var shown = Module.onFrame;' +
        'Module.onFrame = function () {' +
        '  shown.apply(this, arguments); Module.onFrame = shown;' +
        '  var gl = document.getElementById("canvas").getContext("webgl2");' +
        '  var was = gl.getParameter(gl.READ_FRAMEBUFFER_BINDING);' +
        '  gl.bindFramebuffer(gl.READ_FRAMEBUFFER, null);' +
        '  var w = gl.drawingBufferWidth, h = gl.drawingBufferHeight, px = new Uint8Array(w * h * 4);' +
        '  gl.readPixels(0, 0, w, h, gl.RGBA, gl.UNSIGNED_BYTE, px);' +
        '  gl.bindFramebuffer(gl.READ_FRAMEBUFFER, was);' +
        '  var seen = new Set();' +
        '  for (var i = 0; i < px.length; i += 4 * 97) seen.add((px[i] << 16) | (px[i + 1] << 8) | px[i + 2]);' +
        '  window.drawnColours = seen.size;' +
        '};');
      for (const end = Date.now() + 5000; ;) {
        const n = await run('return window.drawnColours;');
        if (n !== null) return n;
        if (Date.now() > end) throw new Error('no frame drawn to read back');
        await sleep(50);
      }
    }
    const game = () => run('var t = window.tablefoot; return t ? { frames: t.frames, gameFrames: t.gameFrames, ' +
                           'announced: t.announced.slice(), sound: Module.SDL2 && Module.SDL2.audioContext ? ' +
                           'Module.SDL2.audioContext.state : "none" } : null;');
    async function until(test, what, timeoutMs = 60000) {
      for (const end = Date.now() + timeoutMs; ;) {
        const g = await game();
        if (g && test(g)) return g;
        if (Date.now() > end) throw new Error('timed out waiting for ' + what + ': ' + JSON.stringify(g));
        await sleep(100);
      }
    }
    async function drag(x, y, dx) {
      const moves = [];
      for (let i = 1; i <= 6; ++i) moves.push({ type: 'pointerMove', x: x + dx * i, y, duration: 30 });
      await call('POST', s + '/actions', { actions: [{ type: 'pointer', id: 'finger', parameters: { pointerType: 'mouse' },
        actions: [{ type: 'pointerMove', x, y }, { type: 'pointerDown', button: 0 }, { type: 'pause', duration: 200 }, ...moves, { type: 'pointerUp', button: 0 }] }] });
    }
    const click = (x, y) => drag(x, y, 0);

    await call('POST', s + '/window/rect', { width: 540, height: 960 });
    step('load and draw');
    await call('POST', s + '/url', { url });
    await until((g) => g.frames >= 10, 'the first frames');
    // The viewport the page got: the drag lands where a 540x960 layout has its ball.
    const [w, h] = await run('return [innerWidth, innerHeight];');
    step('viewport ' + w + 'x' + h);
    await until((g) => g.frames >= 30, 'a drawn table');
    if (shotFile) require('fs').writeFileSync(shotFile, Buffer.from(await call('GET', s + '/screenshot'), 'base64'));
    const X = (v) => Math.round(v * w / 540), Y = (v) => Math.round(v * h / 960);

    let won = false;
    for (let attempt = 1; attempt <= 6 && !won; ++attempt) {
      step('attempt ' + attempt + ': press, sideways drag and release kick the ball');
      const before = await game();
      // The ball reaches the player's rod a second or so into the level.
      await until((g) => g.gameFrames >= before.gameFrames + 150, 'the ball');
      await drag(X(270), Y(760), -1);
      const end = await until((g) => g.announced.length > before.announced.length &&
                              /!|complete/.test(g.announced[g.announced.length - 1]), 'the end of the level');
      const last = end.announced[end.announced.length - 1];
      won = /^Goal!/.test(last);
      if (attempt === 1) {
        step('sound: ' + before.sound + ' before the first drag-kick, ' + end.sound + ' after it');
        assert.strictEqual(before.sound, 'suspended', 'the sound did not wait for a gesture');
        assert.strictEqual(end.sound, 'running', 'the first completed gesture did not start the sound');
      }
      step(last);
      await until((g) => g.gameFrames >= end.gameFrames + 100, 'the window');
      const count = end.announced.length;
      await click(X(270), Y(won ? 790 : 550));
      await until((g) => g.announced.length > count && /^Level \d+$/.test(g.announced[g.announced.length - 1]),
                  'the next level to start', 10000);
    }
    assert(won, 'no goal in six attempts');

    step('the win survives a reload');
    for (const end = Date.now() + 10000; !(await run('return Module.tablefootSyncs > 0;'));) {
      if (Date.now() > end) throw new Error('progress never reached IndexedDB');
      await sleep(100);
    }
    await sleep(500);
    await call('POST', s + '/refresh', {});
    const again = await until((g) => g.announced.length > 0, 'a level start');
    assert.strictEqual(again.announced[0], 'Level 2', 'after the reload: ' + again.announced[0]);

    step('the context is lost mid-level: the game stops and waits');
    await run('window.tablefootTestHook = {};');
    await until((g) => g.gameFrames >= again.gameFrames + 60, 'the level under way');
    const hook = () => run('var h = window.tablefootTestHook; return { state: h.state, controls: h.controls, ' +
                           'screen: h.screen, paused: window.tablefoot.paused, frames: window.tablefoot.frames, ' +
                           'gameFrames: window.tablefoot.gameFrames };');
    assert((await hook()).state, 'the game did not report to the test hook');
    await run('window.loseContext = document.getElementById("canvas").getContext("webgl2")' +
              '.getExtension("WEBGL_lose_context"); window.loseContext.loseContext();');
    for (const end = Date.now() + 5000; !(await hook()).paused;) {
      if (Date.now() > end) throw new Error('the game did not stop when its context was lost');
      await sleep(50);
    }
    const lost = await hook();
    await sleep(700);
    assert.strictEqual((await hook()).gameFrames, lost.gameFrames, 'the game ran without a context');

    step('the context comes back: the table is drawn again, from the same state');
    await run('window.loseContext.restoreContext();');
    let back;
    for (const end = Date.now() + 10000; ;) {
      back = await hook();
      if (!back.paused && back.frames > lost.frames + 20) break;
      if (Date.now() > end) throw new Error('the game did not draw again: ' + JSON.stringify(back));
      await sleep(50);
    }
    assert.strictEqual(back.state, lost.state, 'the game state moved under the pause panel');
    const n = await drawnColours();
    assert(n > 20, 'after the restore the page drew ' + n + ' colours: no table');
    step('drawn again in ' + n + ' colours; Resume plays on');
    // Clicked where the game's own layout has put Resume (pixels, y up).
    const css = w / back.screen.width;
    await tapWhenSettled(hook, 'resume',
                         (c, h) => click(Math.round((c.x + c.w / 2) * css), Math.round((h.screen.height - (c.y + c.h / 2)) * css)));
    step('all checks passed');
  } finally {
    if (session) await call('DELETE', '/session/' + session).catch(() => {});
    driver.kill();
  }
}

main().catch((e) => { console.error('webkit test failed: ' + (e && e.stack || e)); process.exit(1); });
