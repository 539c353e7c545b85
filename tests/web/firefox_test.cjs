// The browser build in Firefox ESR (Gecko), in a window under Xvfb: headless Firefox has no
// WebGL 2 without a GPU. puppeteer-core drives it over WebDriver BiDi. The page draws, a mouse
// drag-kick wins level 1 with the sound running after it, the win survives a reload, and the
// WebGL context lost mid-level and given back leaves the game where it was, drawn again.
// Usage: node firefox_test.cjs URL [SHOT.png]   (exit 0 when every check holds)
'use strict';
const puppeteer = require('puppeteer-core');
const assert = require('assert');
const { colours, events: eventsIn, tapWhenSettled } = require('./page_support.cjs');

const url = process.argv[2];
const shotFile = process.argv[3];
const EVENTS = '/tmp/events.jsonl';

function step(text) { console.log('firefox test: ' + text); }
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const events = (page) => eventsIn(page, EVENTS);

async function waitForEvent(page, test, what, timeoutMs = 30000) {
  for (const end = Date.now() + timeoutMs; ;) {
    const found = (await events(page)).find(test);
    if (found) return found;
    if (Date.now() > end) throw new Error('timed out waiting for ' + what);
    await sleep(100);
  }
}

async function audioState(page) {
  return page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none');
}

async function started(page) {
  await page.waitForFunction(() => window.tablefoot && window.tablefoot.frames >= 10, { timeout: 60000 });
}

async function main() {
  const browser = await puppeteer.launch({
    product: 'firefox', protocol: 'webDriverBiDi', executablePath: '/usr/bin/firefox-esr', headless: false,
    // This machine has no sound card: Firefox's mock audio backend lets a context run. The
    // autoplay block is a player's Firefox default, which puppeteer's profile turns off; it does
    // not hold here every time, so only the state after the gesture is checked (Chromium's test
    // checks the state before it too).
    extraPrefsFirefox: { 'webgl.force-enabled': true, 'media.cubeb.force_mock_context': true,
                         'media.autoplay.default': 1, 'media.autoplay.block-webaudio': true },
  });
  try {
    const page = (await browser.pages())[0] || await browser.newPage();
    await page.setViewport({ width: 540, height: 960 });
    await page.evaluateOnNewDocument((file) => { window.tablefootTestHook = { arguments: ['--events', file] }; }, EVENTS);
    step('load and draw');
    await page.goto(url, { waitUntil: 'load' });
    await started(page);
    const gl = await page.evaluate(() => !!document.createElement('canvas').getContext('webgl2'));
    assert(gl, 'no WebGL 2');
    if (shotFile) require('fs').writeFileSync(shotFile, await page.screenshot());

    let won = false;
    for (let attempt = 1; attempt <= 6 && !won; ++attempt) {
      step('attempt ' + attempt + ': press, sideways drag and release kick the ball');
      const all = await events(page);
      const from = all.length ? all[all.length - 1].frame : 0;
      const ready = await waitForEvent(page, (e) => e.frame >= from && /^receive ball callback/.test(e.log || ''), 'the ball');
      const soundBefore = await audioState(page);
      await page.mouse.move(270, 760);
      await page.mouse.down();
      for (let i = 1; i <= 6; ++i) { await page.mouse.move(270 - 2 * i, 760); await sleep(30); }
      await page.mouse.up();
      const kick = await waitForEvent(page, (e) => e.frame > ready.frame && /^on kick/.test(e.log || ''), 'a kick');
      const end = await waitForEvent(page, (e) => e.frame >= kick.frame &&
                                     (e.analytics === 'level_completed' || e.analytics === 'level_failed'), 'the end of the level');
      won = end.analytics === 'level_completed';
      if (attempt === 1) {
        const sound = await audioState(page);
        step('sound: ' + soundBefore + ' before the first drag-kick, ' + sound + ' after it');
        assert.strictEqual(sound, 'running', 'the first completed gesture did not start the sound');
      }
      await page.waitForFunction((f) => window.tablefoot.gameFrames >= f + 100, { timeout: 30000 }, end.frame);
      const before = (await events(page)).filter((e) => e.analytics === 'level_started').length;
      await page.mouse.click(270, won ? 790 : 550);
      for (const stop = Date.now() + 10000; (await events(page)).filter((e) => e.analytics === 'level_started').length <= before;) {
        if (Date.now() > stop) throw new Error('the window ignored a click');
        await sleep(100);
      }
      step(won ? 'goal' : 'miss');
    }
    assert(won, 'no goal in six attempts');

    step('the win survives a reload');
    await page.waitForFunction(() => Module.tablefootSyncs > 0, { timeout: 10000 });
    await sleep(500);
    await page.reload({ waitUntil: 'load' });
    await started(page);
    const first = await waitForEvent(page, (e) => e.analytics === 'level_started', 'a level start');
    assert.strictEqual(first.level, 2, 'after the reload the game started level ' + first.level);

    step('the context is lost mid-level: the game stops and waits');
    await page.waitForFunction(() => window.tablefoot.gameFrames >= 60 && window.tablefootTestHook.state,
                               { timeout: 30000 });
    await page.evaluate(() => {
      window.loseContext = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context');
      window.loseContext.loseContext();
    });
    await page.waitForFunction(() => window.tablefoot.paused, { timeout: 5000 });
    const lostAt = await page.evaluate(() => window.tablefoot.gameFrames);
    await sleep(700);
    assert.strictEqual(await page.evaluate(() => window.tablefoot.gameFrames), lostAt, 'the game ran without a context');
    const stateLost = await page.evaluate(() => window.tablefootTestHook.state);

    step('the context comes back: the table is drawn again, from the same state');
    const drawnBefore = await page.evaluate(() => window.tablefoot.frames);
    await page.evaluate(() => window.loseContext.restoreContext());
    await page.waitForFunction((n) => window.tablefoot.frames > n + 20 && !window.tablefoot.paused, { timeout: 10000 },
                               drawnBefore);
    const back = await page.evaluate(() => window.tablefootTestHook);
    assert.strictEqual(back.state, stateLost, 'the game state moved under the pause panel');
    const n = await colours(page, await page.screenshot());
    assert(n > 20, 'after the restore the page drew ' + n + ' colours: no table');
    step('drawn again in ' + n + ' colours; Resume plays on');
    // Clicked where the game's own layout has put Resume (pixels, y up).
    const css = await page.evaluate(() => window.innerWidth) / back.screen.width;
    const readHook = () => page.evaluate(() => window.tablefootTestHook);
    await tapWhenSettled(readHook, 'resume',
                         (c, h) => page.mouse.click((c.x + c.w / 2) * css, (h.screen.height - (c.y + c.h / 2)) * css));
    step('all checks passed');
  } finally {
    await browser.close();
  }
}

main().catch((e) => { console.error('firefox test failed: ' + (e && e.stack || e)); process.exit(1); });
