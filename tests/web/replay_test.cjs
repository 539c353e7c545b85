// Replay links in the page, in headless Chromium at the link's own screen: a link the desktop
// build made plays to its goal and the complete window in the build folder of its version,
// though a newer build is the site's newest; Share there makes the desktop's very link; the
// viewer's save is never written; a damaged link
// and one from a build the site no longer has each get one sentence and the normal game.
// BROWSER=firefox: the first check in Firefox ESR, in a window (under Xvfb).
// Usage: node replay_test.cjs SITE_URL LINK_FILE   (exit 0 when every check holds)
'use strict';
const puppeteer = require('puppeteer-core');
const assert = require('assert');
const fs = require('fs');

const url = process.argv[2];
const code = fs.readFileSync(process.argv[3], 'utf8').trim().replace(/^.*#r=/, '');
const firefox = process.env.BROWSER === 'firefox';

function step(text) { console.log('replay test: ' + text); }

async function open(browser, hash) {
  const page = await browser.newPage();
  page.on('console', (m) => { if (/tablefoot/.test(m.text())) console.log('  page: ' + m.text()); });
  await page.setViewport(firefox ? { width: 540, height: 960 }
    : { width: 540, height: 960, isMobile: true, hasTouch: true, deviceScaleFactor: 1 });
  await page.evaluateOnNewDocument(() => { window.tablefootTestHook = {}; });
  await page.goto(url + hash, { waitUntil: 'load' });
  return page;
}

const controls = (page) => page.evaluate(() => {
  const h = window.tablefootTestHook;
  return h && h.controls ? h.controls.map((c) => c.name) : [];
});

async function main() {
  const browser = await puppeteer.launch(firefox ? {
    product: 'firefox', protocol: 'webDriverBiDi', executablePath: '/usr/bin/firefox-esr', headless: false,
    extraPrefsFirefox: { 'webgl.force-enabled': true, 'media.cubeb.force_mock_context': true },
  } : {
    executablePath: '/usr/bin/chromium',
    headless: 'new',
    args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--ignore-gpu-blocklist',
           '--disable-background-timer-throttling'],
  });
  try {
    step('a desktop link plays to its goal in the build that made it');
    const page = await open(browser, '#r=' + code);
    await page.waitForFunction(() => window.tablefoot && window.tablefoot.frames > 10, { timeout: 60000 });
    const end = Date.now() + 90000;
    let names = [];
    while (!(names.includes('share') && names.includes('restart')) && Date.now() < end) {
      await new Promise((r) => setTimeout(r, 250));
      names = await controls(page);
    }
    assert(names.includes('share') && names.includes('restart'), 'no complete window: ' + names.join(' '));
    const wasm = await page.evaluate(() => performance.getEntriesByType('resource').map((e) => e.name)
      .filter((n) => /tablefoot\.wasm$/.test(n)));
    const newest = fs.readFileSync(process.env.SITE_DIR + '/version.txt', 'utf8').trim();
    assert(wasm.length === 1 && !wasm[0].includes('/v/' + newest + '/'),
           'the replay ran in the newest build ' + newest + ': ' + wasm.join(' '));
    const saved = await page.evaluate(() => { try { return FS.analyzePath('/data/Saves.dat').exists; } catch (e) { return 'no FS'; } });
    assert(saved === false, 'watching wrote the viewer\'s save: ' + saved);
    // Share on the watched goal: the page records the attempt as it plays and makes the very
    // link the desktop made, byte for byte.
    step('Share in the page makes the link the desktop made');
    await new Promise((r) => setTimeout(r, 1000));
    const hook = await page.evaluate(() => window.tablefootTestHook);
    const share = hook.controls.find((c) => c.name === 'share');
    const at = [share.x + share.w / 2, hook.screen.height - (share.y + share.h / 2)];
    if (firefox) await page.mouse.click(at[0], at[1]);
    else await page.touchscreen.tap(at[0], at[1]);
    await page.waitForFunction(() => window.tablefoot.shared, { timeout: 20000 });
    const shared = await page.evaluate(() => window.tablefoot.shared);
    assert(shared.replace(/^.*#r=/, '') === code, 'the page shared another link: ' + shared);
    assert(shared.startsWith(url), 'the shared link is not the page\'s address: ' + shared);
    await page.close();
    if (firefox) {
      step('every check holds in Firefox');
      return;
    }

    const cases = [
      ['a damaged link', '#r=' + code.slice(0, code.length - 8), /damaged or cut short/],
      ['a link of a build the site no longer has', '#r=AQUwLjAuMQAAAAAAAAAAAAAAAAAAAAAA', /no longer has/],
    ];
    for (const [what, hash, says] of cases) {
      step(what + ': one sentence, and the normal game');
      const p = await open(browser, hash);
      await p.waitForFunction(() => window.tablefoot && window.tablefoot.frames > 30, { timeout: 60000 });
      const text = await p.evaluate(() => document.getElementById('notice').hidden ? '' : document.getElementById('notice-text').textContent);
      assert(says.test(text), what + ': the notice says ' + JSON.stringify(text));
      const banner = await p.evaluate(() => window.tablefoot.replayMessage || '');
      assert(banner === text, what + ': ' + banner);
      await p.close();
    }
    step('every check holds');
  } finally {
    await browser.close();
  }
}

main().catch((e) => { console.error('replay test failed: ' + (e && e.stack || e)); process.exit(1); });
