// A phone's screen in headless Chromium: the WebGL context lost mid-level and given back (the
// game stops, then draws the table again and plays on from the same state), and a notch's
// safe-area insets (set over CDP) kept clear by every control, upright and sideways, measured
// from the game's own layout through a test-only hook that a player's address cannot switch on.
// Usage: node phone_screen_test.cjs URL [SHOTS_DIR]   (exit 0 when every check holds)
'use strict';
const puppeteer = require('puppeteer-core');
const assert = require('assert');
const { colours, tapWhenSettled } = require('./page_support.cjs');
const fs = require('fs');
const path = require('path');

const url = process.argv[2];
const shots = process.argv[3];

function step(text) { console.log('phone screen test: ' + text); }
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function hook(page) { return page.evaluate(() => window.tablefootTestHook); }

async function waitFor(page, test, what, timeoutMs = 20000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const h = await hook(page);
    if (h && test(h)) return h;
    if (Date.now() > end) throw new Error('timed out waiting for ' + what);
    await sleep(50);
  }
}

/// Controls whose rectangle reaches into an inset band (rectangles in pixels, y up).
function inBands(h) {
  const [top, right, bottom, left] = h.screen.insets;
  const W = h.screen.width, H = h.screen.height, slack = 0.5;
  return h.controls.filter((c) => c.w > 0 && c.h > 0 && (c.y + c.h > H - top + slack || c.y < bottom - slack ||
                                                         c.x < left - slack || c.x + c.w > W - right + slack))
    .map((c) => c.name + ' ' + JSON.stringify(c));
}

async function main() {
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: 'new',
    args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--ignore-gpu-blocklist',
           '--disable-background-timer-throttling'],
  });
  try {
    const page = await browser.newPage();
    const problems = [];
    page.on('pageerror', (e) => problems.push(e.message));
    page.on('console', (m) => { if (/tablefoot|context/.test(m.text())) console.log('  page: ' + m.text()); });
    await page.evaluateOnNewDocument(() => { window.tablefootTestHook = {}; });
    await page.setViewport({ width: 540, height: 960, isMobile: true, hasTouch: true, deviceScaleFactor: 1 });
    await page.goto(url, { waitUntil: 'load' });
    await page.waitForFunction(() => window.tablefoot && window.tablefoot.frames >= 90, { timeout: 30000 });

    step('the context is lost mid-level: the game stops and waits');
    await page.evaluate(() => {
      window.loseContext = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context');
      window.loseContext.loseContext();
    });
    await page.waitForFunction(() => window.tablefoot.paused, { timeout: 5000 });
    const lostAt = await page.evaluate(() => window.tablefoot.gameFrames);
    await sleep(700);
    assert.strictEqual(await page.evaluate(() => window.tablefoot.gameFrames), lostAt, 'the game ran without a context');
    const stateLost = (await hook(page)).state;

    step('the context comes back: the table is drawn again, from the same state');
    const drawnBefore = await page.evaluate(() => window.tablefoot.frames);
    await page.evaluate(() => window.loseContext.restoreContext());
    await page.waitForFunction((n) => window.tablefoot.frames > n + 20 && !window.tablefoot.paused, { timeout: 10000 },
                               drawnBefore);
    const back = await hook(page);
    assert.strictEqual(back.state, stateLost, 'the game state moved under the pause panel');
    const shot = await page.screenshot();
    const n = await colours(page, shot);
    assert(n > 20, 'after the restore the page drew ' + n + ' colours: no table');
    step('drawn again in ' + n + ' colours; Resume plays on');
    // Tapped where the game's own layout has put Resume (pixels, y up).
    await tapWhenSettled(() => hook(page), 'resume',
                         (c, h) => page.touchscreen.tap(c.x + c.w / 2, h.screen.height - (c.y + c.h / 2)));

    const cdp = await page.target().createCDPSession();
    const phones = [
      { name: 'portrait_notch', width: 390, height: 844, insets: { top: 59, bottom: 34, left: 0, right: 0 } },
      { name: 'landscape_notch', width: 844, height: 390, insets: { top: 0, bottom: 0, left: 59, right: 59 } },
    ];
    for (const phone of phones) {
      step(phone.name + ': ' + phone.width + 'x' + phone.height + ' with insets ' + JSON.stringify(phone.insets));
      await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: phone.insets });
      await page.setViewport({ width: phone.width, height: phone.height, isMobile: true, hasTouch: true,
                               deviceScaleFactor: 1 });
      const want = [phone.insets.top, phone.insets.right, phone.insets.bottom, phone.insets.left];
      const h = await waitFor(page, (x) => x.screen.width === phone.width && x.screen.height === phone.height &&
                              JSON.stringify(x.screen.insets) === JSON.stringify(want), 'the game to see the insets');
      await sleep(500);  // landscape placements settle
      const seen = await hook(page);
      assert(seen.controls.length >= 3, 'only ' + seen.controls.length + ' controls shown');
      assert.deepStrictEqual(inBands(seen), [], 'controls under the notch or the home bar');
      step('  ' + seen.controls.length + ' controls, all inside the safe area');
      if (shots) fs.writeFileSync(path.join(shots, phone.name + '.png'), await page.screenshot());
      void h;
    }
    await cdp.detach();
    assert.deepStrictEqual(problems, [], 'errors on the page');
    step('all checks passed');
  } finally {
    await browser.close();
  }
}

main().catch((e) => { console.error('phone screen test failed: ' + (e && e.stack || e)); process.exit(1); });
