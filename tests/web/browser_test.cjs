// The browser build in Debian's Chromium, headless on SwiftShader, at a phone's viewport with
// touch: the page draws the table, a touch drag kicks, a window's button answers a tap, the
// progress comes back from IndexedDB after a reload, an address naming files changes nothing, a
// hidden page suspends its sound until it is shown again, a screen reader hears the outcomes, an
// iPhone's Safari tab gets its home-screen hint once, a second load starts with no network, and
// a browser that gives no WebGL 2 context says so.
// Usage: node browser_test.cjs URL SHOT.png   (exit 0 when every check holds)
'use strict';
const puppeteer = require('puppeteer-core');
const assert = require('assert');
const { colours, events: eventsIn } = require('./page_support.cjs');

const url = process.argv[2];
const shotFile = process.argv[3];
const EVENTS = '/tmp/events.jsonl';
// The pause panel's Resume button at 540x960; in a page the panel has no Quit, and its card
// closes up round the middle of the screen.
const RESUME_Y = 462;
// The gear chip of the play screen, and the settings screen's Back and Full screen buttons,
// side by side in its last row.
const GEAR = [50, 132];
const BACK = [140, 686];
const FULL_SCREEN = [400, 686];

function step(text) { console.log('browser test: ' + text); }

const events = (page) => eventsIn(page, EVENTS);

async function waitForEvent(page, test, what, timeoutMs = 20000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const found = (await events(page)).find(test);
    if (found) return found;
    if (Date.now() > end) throw new Error('timed out waiting for ' + what);
    await new Promise((r) => setTimeout(r, 50));
  }
}

async function started(page, minFrames) {
  await page.waitForFunction((n) => window.tablefoot && window.tablefoot.frames >= n, { timeout: 30000 }, minFrames);
}

/// Evaluates `expression` in the page without counting as the user's gesture, as puppeteer's own
/// waits and screenshots do; a gesture would let the sound start untouched.
async function quietly(page, expression) {
  const cdp = await page.target().createCDPSession();
  try {
    return (await cdp.send('Runtime.evaluate', { expression, returnByValue: true, userGesture: false })).result.value;
  } finally { await cdp.detach(); }
}

/// The page as drawn, taken without bringing it to the front (which counts as a gesture).
async function quietScreenshot(page) {
  const cdp = await page.target().createCDPSession();
  try { return Buffer.from((await cdp.send('Page.captureScreenshot', { format: 'png' })).data, 'base64'); }
  finally { await cdp.detach(); }
}

/// The state of the page's WebAudio context ('none' when the game opened no audio).
async function audioState(page) {
  return quietly(page, "Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'");
}

async function saves(page) {
  return page.evaluate(() => { try { return Array.from(FS.readFile('/data/Saves.dat')).join(','); } catch (e) { return ''; } });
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
    page.on('console', (m) => { if (/tablefoot/.test(m.text())) console.log('  page: ' + m.text()); });
    await page.setViewport({ width: 540, height: 960, isMobile: true, hasTouch: true, deviceScaleFactor: 1 });

    // The page takes no options from its address; a test hands them over before it loads.
    await page.evaluateOnNewDocument((file) => { window.tablefootTestHook = { arguments: ['--events', file] }; }, EVENTS);

    step('load and draw');
    await page.goto(url, { waitUntil: 'load' });
    const conventions = await quietly(page, `(() => {
      const c = document.getElementById('canvas');
      return { viewport: document.querySelector('meta[name=viewport]').content,
               description: (document.querySelector('meta[name=description]') || {}).content || '',
               role: c.getAttribute('role'), label: c.getAttribute('aria-label') || '',
               live: (document.querySelector('[aria-live]') || {}).id || '' };
    })()`);
    assert(!/user-scalable|maximum-scale/.test(conventions.viewport), 'the viewport forbids zoom: ' + conventions.viewport);
    assert(conventions.description.length > 50 && conventions.role && conventions.label.length > 10 && conventions.live,
           'page conventions missing: ' + JSON.stringify(conventions));
    // Until the first touch, nothing here may count as the user's gesture.
    for (const end = Date.now() + 30000; !(await quietly(page, 'window.tablefoot && window.tablefoot.frames >= 30'));) {
      if (Date.now() > end) throw new Error('the game did not start');
      await new Promise((r) => setTimeout(r, 50));
    }
    const shot = await quietScreenshot(page);
    if (shotFile) require('fs').writeFileSync(shotFile, shot);
    const n = await colours(page, shot);
    assert(n > 20, 'the page drew ' + n + ' colours: no table');
    // Whatever the render scale, the canvas keeps every screen pixel: the UI is drawn at full
    // resolution and touches land in the same pixels all the time.
    const canvasSize = await quietly(page, "(c => [c.width, c.height, Math.round(c.clientWidth * devicePixelRatio), " +
                                     "Math.round(c.clientHeight * devicePixelRatio)].join(' '))(document.getElementById('canvas'))");
    const [cw, ch, sw, sh] = canvasSize.split(' ').map(Number);
    assert(cw === sw && ch === sh, 'the canvas has ' + cw + 'x' + ch + ' pixels for a screen of ' + sw + 'x' + sh);

    // Each attempt: wait for the ball, kick it by touch, then tap the window's button. A miss
    // shows the fail window, whose button starts the level again; a goal the complete window.
    let won = false;
    let seen = 0;
    for (let attempt = 1; attempt <= 6 && !won; ++attempt) {
      step('attempt ' + attempt + ': touch press, sideways drag and release kick the ball');
      const all = await events(page);
      const from = all.length ? all[all.length - 1].frame : 0;
      const ready = await waitForEvent(page, (e) => e.frame >= from && /^receive ball callback/.test(e.log || ''),
                                       'the ball to reach the player');
      const soundBefore = await audioState(page);
      await page.touchscreen.touchStart(270, 760);
      for (let i = 1; i <= 6; ++i) {
        await page.touchscreen.touchMove(270 - 2 * i, 760);
        await new Promise((r) => setTimeout(r, 30));
      }
      // A touch that has not ended is no gesture a phone's browser grants sound for.
      const soundHeld = await audioState(page);
      await page.touchscreen.touchEnd();
      if (attempt === 1) {
        // Browsers hold sound until the page is touched; the first touch starts it.
        let soundAfter = await audioState(page);
        for (const end = Date.now() + 5000; soundAfter !== 'running' && Date.now() < end; soundAfter = await audioState(page))
          await new Promise((r) => setTimeout(r, 50));
        step('sound: ' + soundBefore + ' before the first touch, ' + soundAfter + ' after it');
        assert.strictEqual(soundBefore, 'suspended', 'the sound did not wait for a touch');
        assert.strictEqual(soundHeld, 'suspended', 'the sound started before the touch ended');
        assert.strictEqual(soundAfter, 'running', 'the first touch did not start the sound');
      }
      const kick = await waitForEvent(page, (e) => e.frame > ready.frame && /^on kick/.test(e.log || ''), 'a kick');
      step('kick at frame ' + kick.frame);
      const end = await waitForEvent(page, (e) => e.frame >= kick.frame &&
                                     (e.analytics === 'level_completed' || e.analytics === 'level_failed'),
                                     'the end of the level');
      won = end.analytics === 'level_completed';
      // The window's entrance runs on game time, which a loaded machine slows down.
      await page.waitForFunction((f) => window.tablefoot.gameFrames >= f + 100, { timeout: 30000 }, end.frame);
      const before = (await events(page)).filter((e) => e.analytics === 'level_started').length;
      await page.touchscreen.tap(270, won ? 790 : 550);
      const deadline = Date.now() + 10000;
      while ((await events(page)).filter((e) => e.analytics === 'level_started').length <= before) {
        if (Date.now() > deadline) throw new Error('the ' + (won ? 'complete' : 'fail') + ' window ignored a tap');
        await new Promise((r) => setTimeout(r, 50));
      }
      seen++;
      step((won ? 'goal' : 'miss') + ': the window\'s button answered the tap and a level started');
    }
    assert(won, 'no goal in ' + seen + ' attempts');
    const announced = await page.evaluate(() => window.tablefoot.announced);
    step('announced: ' + JSON.stringify(announced));
    assert.strictEqual(announced[0], 'Level 1', 'the level at start was not announced');
    assert(announced.includes('Goal! Level 1 complete'), 'the goal was not announced');
    assert.strictEqual(announced.filter((a) => /^(Blocked|Off the wall|Own goal|So close)!$/.test(a)).length, seen - 1,
                       'not every miss was announced');

    step('key C offers the screenshot as a download');
    await page.evaluate(() => { window.tablefoot.downloads = []; Module.onDownload = (name, size) => window.tablefoot.downloads.push([name, size]); });
    await page.keyboard.press('c');
    await page.waitForFunction(() => window.tablefoot.downloads.length > 0, { timeout: 5000 });
    const [shotName, shotSize] = (await page.evaluate(() => window.tablefoot.downloads))[0];
    assert(/^s_.*\.png$/.test(shotName) && shotSize > 1000, 'odd download ' + shotName + ' of ' + shotSize + ' bytes');
    assert(!(await page.evaluate(() => FS.readdir('/data').includes('screenshots'))), 'a screenshot went into IndexedDB');

    // A phone player coming back to the tab finds the pause panel, as after the desktop window
    // loses focus: nothing moves until Resume.
    step('a hidden page pauses the game and stops it and its sound; shown again, the pause panel waits for Resume');
    const other = await page.browser().newPage();
    await other.bringToFront();
    await page.waitForFunction(() => window.tablefoot.paused, { timeout: 5000 });
    const hiddenAt = await page.evaluate(() => window.tablefoot.gameFrames);
    await new Promise((r) => setTimeout(r, 700));
    assert.strictEqual(await page.evaluate(() => window.tablefoot.gameFrames), hiddenAt, 'the game ran while hidden');
    assert.strictEqual(await audioState(page), 'suspended', 'the sound ran on while hidden');
    await page.bringToFront();
    await other.close();
    await page.waitForFunction((n) => window.tablefoot.gameFrames > n + 5, { timeout: 5000 }, hiddenAt);
    let shownSound = await audioState(page);
    for (const end = Date.now() + 5000; shownSound !== 'running' && Date.now() < end; shownSound = await audioState(page))
      await new Promise((r) => setTimeout(r, 50));
    assert.strictEqual(shownSound, 'running', 'the sound did not come back with the page');
    const shownAt = await page.evaluate(() => window.tablefoot.gameFrames);
    assert(shownAt < hiddenAt + 60, 'the game caught up ' + (shownAt - hiddenAt) + ' frames after the pause');
    await waitForEvent(page, (e) => e.frame >= hiddenAt - 1 && e.log === 'pause', 'the pause panel');
    if (process.env.PAUSE_SHOT) require('fs').writeFileSync(process.env.PAUSE_SHOT, await page.screenshot());
    await page.touchscreen.tap(270, RESUME_Y);
    await waitForEvent(page, (e) => e.frame >= hiddenAt && e.log === 'resume', 'Resume to answer a tap');
    step('Resume answered the tap');

    // The settings screen's Full screen row, where the browser offers the Fullscreen API.
    step('the settings screen takes the page to full screen and back');
    await page.touchscreen.tap(GEAR[0], GEAR[1]);
    await new Promise((r) => setTimeout(r, 800));
    await page.touchscreen.tap(FULL_SCREEN[0], FULL_SCREEN[1]);
    await page.waitForFunction(() => !!document.fullscreenElement, { timeout: 5000 });
    await page.touchscreen.tap(FULL_SCREEN[0], FULL_SCREEN[1]);
    await page.waitForFunction(() => !document.fullscreenElement, { timeout: 5000 });
    await page.touchscreen.tap(BACK[0], BACK[1]);

    step('progress comes back from IndexedDB after a reload');
    await page.waitForFunction(() => Module.tablefootSyncs > 0, { timeout: 10000 });
    await new Promise((r) => setTimeout(r, 300));
    const saved = await saves(page);
    assert(saved.length > 0, 'no save file was written');
    await page.reload({ waitUntil: 'load' });
    await started(page, 10);
    assert.strictEqual(await saves(page), saved, 'the save file read back from IndexedDB differs');
    if (won) {
      const first = await waitForEvent(page, (e) => e.analytics === 'level_started', 'a level start');
      assert.strictEqual(first.level, 2, 'after the reload the game started level ' + first.level);
    }

    // A link can only open the page: no address reaches a file or the data folder.
    step('an address naming files changes no file and keeps the progress');
    await page.goto(url + '?events=/data/Saves.dat&data-dir=/tmp', { waitUntil: 'load' });
    await started(page, 10);
    await new Promise((r) => setTimeout(r, 600));
    assert.strictEqual(await saves(page), saved, 'an address changed the save file');
    if (won) {
      const first = await waitForEvent(page, (e) => e.analytics === 'level_started', 'a level start');
      assert.strictEqual(first.level, 2, 'with files in the address the game started level ' + first.level);
    }
    assert(!(await page.evaluate(() => FS.analyzePath('/tmp/Saves.dat').exists)), 'the address moved the data folder');

    step('a damaged preference file in IndexedDB: a warning, a copy kept aside, play goes on');
    const syncs = await page.evaluate(() => Module.tablefootSyncs);
    await page.evaluate(() => { FS.writeFile('/data/prefs.json', '{broken'); Module.tablefootPersist(); });
    await page.waitForFunction((n) => Module.tablefootSyncs > n, { timeout: 10000 }, syncs);
    await page.reload({ waitUntil: 'load' });
    await started(page, 10);
    await waitForEvent(page, (e) => /PreferenceStore: starting empty/.test(e.warning || ''), 'the damaged-file warning');
    assert(await page.evaluate(() => FS.readdir('/data').includes('prefs.json.corrupt')), 'no copy of the damaged file');

    step('a second load with the network cut still starts');
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.setOfflineMode(true);
    await page.reload({ waitUntil: 'load' });
    await started(page, 10);
    await page.setOfflineMode(false);
    assert.deepStrictEqual(problems, [], 'errors on the page');

    // A browser with the WebGL 2 API that cannot make a context (blocklisted GPU, acceleration
    // off) says what is missing instead of loading for ever.
    step('a browser that gives no WebGL 2 context says it needs WebGL 2');
    const noGlProfile = await browser.createBrowserContext();
    const noGl = await noGlProfile.newPage();
    await noGl.evaluateOnNewDocument(() => {
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
        return type === 'webgl2' ? null : getContext.call(this, type, ...rest);
      };
    });
    await noGl.goto(url, { waitUntil: 'load' });
    await noGl.waitForFunction(() => !document.getElementById('message').hidden, { timeout: 30000 });
    const noGlPage = await noGl.evaluate(() => ({ text: document.getElementById('message').textContent,
                                                  loading: !document.getElementById('loading').hidden }));
    assert(/needs WebGL 2/.test(noGlPage.text) && !noGlPage.loading, 'no WebGL 2 message: ' + JSON.stringify(noGlPage));
    await noGlProfile.close();

    // An iPhone's Safari tab (not the home-screen app) hears once that the home screen keeps the
    // game full screen and its progress safe.
    step('an iPhone in Safari gets the home-screen hint once');
    // A profile of its own: the game's page above is still open and would hold this one off.
    const phoneProfile = await browser.createBrowserContext();
    const phone = await phoneProfile.newPage();
    await phone.setUserAgent('Mozilla/5.0 (iPhone; CPU iPhone OS 18_0 like Mac OS X) AppleWebKit/605.1.15 ' +
                             '(KHTML, like Gecko) Version/18.0 Mobile/15E148 Safari/604.1');
    await phone.evaluateOnNewDocument(() => { Object.defineProperty(navigator, 'standalone', { value: false }); });
    const hintShown = () => phone.evaluate(() => !document.getElementById('homeHint').hidden);
    await phone.goto(url, { waitUntil: 'domcontentloaded' });
    assert(await hintShown(), 'no home-screen hint on an iPhone');
    await phone.click('#homeHintOk');
    assert(!(await hintShown()), 'the hint did not close');
    await phone.reload({ waitUntil: 'domcontentloaded' });
    assert(!(await hintShown()), 'the hint came back');
    await phoneProfile.close();
    step('all checks passed');
  } finally {
    await browser.close();
  }
}

main().catch((e) => { console.error('browser test failed: ' + (e && e.stack || e)); process.exit(1); });
