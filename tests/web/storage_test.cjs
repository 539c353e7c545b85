// Where the browser build keeps its saves, in Debian's Chromium: a progress code from the
// desktop build gives the same save file and a damaged one changes nothing; a second tab waits
// for the first (Web Locks) and, without Web Locks, never lowers the other tab's progress;
// without IndexedDB, or with one that throws or refuses writes, the game plays and says its
// progress is not kept; a new version deployed under an open page is offered between levels and
// runs whole after the reload.
// Usage: node storage_test.cjs URL   (env: NATIVE_CODE and NATIVE_SAVE, a code the desktop
//   build printed and the save file it came from; DEPLOY_B, a command that deploys another
//   build into the served folder; SHOTS, a folder for screenshots)
'use strict';
const puppeteer = require('puppeteer-core');
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const { execSync } = require('child_process');

const url = process.argv[2];
const shots = process.env.SHOTS || '';

function step(text) { console.log('storage test: ' + text); }
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function open(context, { before } = {}) {
  const page = await context.newPage();
  page.problems = [];
  page.on('pageerror', (e) => page.problems.push(e.message));
  if (process.env.VERBOSE) page.on('console', (m) => console.log('  page: ' + m.text()));
  await page.setViewport({ width: 540, height: 960, isMobile: true, hasTouch: true, deviceScaleFactor: 1 });
  if (before) await page.evaluateOnNewDocument(before);
  await page.goto(url, { waitUntil: 'load' });
  return page;
}

async function playing(page, frames = 30) {
  await page.waitForFunction((n) => window.tablefoot && window.tablefoot.frames >= n, { timeout: 30000 }, frames);
}

async function saves(page) {
  return page.evaluate(() => { try { return FS.readFile('/data/Saves.dat', { encoding: 'utf8' }); } catch (e) { return ''; } });
}

async function levelEvents(page) {
  return page.evaluate(() => {
    try { return FS.readFile('/data/analytics.jsonl', { encoding: 'utf8' }).split('\n').filter(Boolean).map((l) => JSON.parse(l).event); }
    catch (e) { return []; }
  });
}

/// Kicks by touch until the level in play ends, won or lost.
async function finishLevel(page) {
  const before = (await levelEvents(page)).length;
  for (const end = Date.now() + 60000; Date.now() < end;) {
    await page.touchscreen.touchStart(270, 760);
    for (let i = 1; i <= 6; ++i) { await page.touchscreen.touchMove(270 - 2 * i, 760); await sleep(30); }
    await page.touchscreen.touchEnd();
    for (const wait = Date.now() + 2500; Date.now() < wait; await sleep(100)) {
      const ended = (await levelEvents(page)).slice(before).find((e) => e === 'level_completed' || e === 'level_failed');
      if (ended) return ended;
    }
  }
  throw new Error('the level did not end');
}

async function noticeText(page) {
  return page.evaluate(() => { const n = document.getElementById('notice'); return n.hidden ? '' : n.textContent; });
}

/// A save of this much progress, as the game writes it.
function saveOf(level, kick, coins) {
  return '{"PlayerDataPackage":{"LastUnlockedLevel":' + level + ',"KickPowerLevel":' + kick + ',"TotalCoins":' + coins +
         '},"SettingsDataPackage":{"music":true,"fx":true,"controlsType":"SameWayDragControls"}}';
}

async function codeOf(page, save) {
  // The game makes the code: written as its own save file, read back through the panel's call.
  return page.evaluate((bytes) => {
    const kept = (() => { try { return FS.readFile('/data/Saves.dat'); } catch (e) { return null; } })();
    FS.writeFile('/data/Saves.dat', bytes);
    const code = Module.ccall('tablefoot_progress_code', 'string', [], []);
    if (kept) FS.writeFile('/data/Saves.dat', kept); else FS.unlink('/data/Saves.dat');
    return code;
  }, save);
}

/// The code's progress taken by the game, and stored in IndexedDB.
async function take(page, code) {
  const syncs = await page.evaluate(() => Module.tablefootSyncs);
  assert.strictEqual(await page.evaluate((c) => Module.ccall('tablefoot_import_progress', 'string', ['string'], [c]), code), '');
  try { await page.waitForFunction((n) => Module.tablefootSyncs > n, { timeout: 10000, polling: 100 }, syncs); }
  catch (e) { console.log(await page.evaluate(() => [Module.tablefootSyncs, Module.tablefootSyncFailures, Module.tablefootStorage, document.hidden])); throw e; }
}

async function progressCodes(browser) {
  step('progress codes: a damaged code is refused and changes nothing; the desktop build\'s code gives its bytes');
  const context = await browser.createBrowserContext();
  // The browser's answer to "keep this site's data", counted.
  const page = await open(context, { before: () => {
    window.persistAsked = 0;
    navigator.storage.persist = () => { window.persistAsked++; return Promise.resolve(true); };
  } });
  await playing(page);
  await sleep(300);
  assert.strictEqual(await page.evaluate(() => window.persistAsked), 0, 'asked to keep the data before any win');
  await page.evaluate(() => Module.tablefootOpenPanel('progress'));
  await page.waitForSelector('#panel-progress:not([hidden])');
  const before = await saves(page);
  const good = process.env.NATIVE_CODE || (await codeOf(page, saveOf(7, 1, 300)));
  const damaged = [good.slice(0, -2), good.slice(0, 10) + (good[10] === 'A' ? 'B' : 'A') + good.slice(11), 'xy1.' + good.slice(4),
                   'hello', 'tf9.' + good.slice(4), 'tf1.' + 'A'.repeat(20000)];
  for (const code of damaged) {
    await page.$eval('#progress-paste', (el, v) => { el.value = v; }, code);
    await page.click('#progress-take');
    const message = await page.$eval('#progress-message', (el) => [el.textContent, el.className]);
    assert.strictEqual(message[1], 'bad', 'code ' + code.slice(0, 40) + ' was not refused: ' + message[0]);
    assert(/Nothing was changed/.test(message[0]), message[0]);
    assert(await page.$eval('#progress-confirm', (el) => el.hidden), 'a refused code asked for confirmation');
    assert.strictEqual(await saves(page), before, 'a refused code changed the save file');
  }
  if (shots) {
    await page.$eval('#progress-paste', (el) => { el.value = 'tf1.eyJQbGF5ZXJEYXRhUGFja2FnZSI6eyJMYXN0VW5sb2'; });
    await page.click('#progress-take');
    fs.writeFileSync(path.join(shots, 'progress-code-refused.png'), await page.screenshot());
  }
  await page.$eval('#progress-paste', (el, v) => { el.value = v; }, '  ' + good + '\n');
  await page.click('#progress-take');
  assert(!(await page.$eval('#progress-confirm', (el) => el.hidden)), 'no confirmation before replacing the progress');
  await page.click('#progress-no');
  assert.strictEqual(await saves(page), before, '"Keep mine" changed the save file');
  await page.click('#progress-take');
  if (shots) fs.writeFileSync(path.join(shots, 'progress-code-confirm.png'), await page.screenshot());
  const reloaded = page.waitForNavigation({ waitUntil: 'load', timeout: 15000 });
  await page.click('#progress-yes');
  await reloaded;
  await playing(page, 10);
  if (process.env.NATIVE_SAVE)
    assert.strictEqual(await saves(page), fs.readFileSync(process.env.NATIVE_SAVE, 'utf8'), 'the desktop build\'s code gave other bytes');
  else
    assert.strictEqual(await saves(page), saveOf(7, 1, 300));
  await page.waitForFunction(() => window.tablefoot.storage === 'kept', { timeout: 10000 });
  assert(await page.evaluate(() => window.persistAsked) >= 1, 'progress past level 1, and the browser was not asked to keep it');
  await page.evaluate(() => Module.tablefootOpenPanel('progress'));
  const shown = await page.$eval('#progress-code', (el) => el.value);
  assert.strictEqual(shown, good.trim(), 'the code of the taken progress differs from the code pasted');
  if (shots) fs.writeFileSync(path.join(shots, 'progress-code.png'), await page.screenshot());
  assert.deepStrictEqual(page.problems, [], 'errors on the page');
  await context.close();
}

async function secondTab(browser) {
  step('one game per profile: a second tab says the game is open elsewhere and takes over when asked');
  const context = await browser.createBrowserContext();
  const first = await open(context);
  await playing(first);
  const code = await codeOf(first, saveOf(18, 2, 900));
  await take(first, code);
  const second = await open(context);
  await second.waitForFunction(() => window.tablefoot.elsewhere === true, { timeout: 10000 });
  assert(!(await second.evaluate(() => typeof FS !== 'undefined')), 'the second tab started a game');
  if (shots) fs.writeFileSync(path.join(shots, 'open-elsewhere.png'), await second.screenshot());
  await second.click('#take-over');
  await playing(second);
  await first.waitForFunction(() => window.tablefoot.stopped === true, { timeout: 10000, polling: 100 });
  assert(/open in another tab/.test(await first.$eval('#message', (el) => el.textContent)), 'the first tab did not say why it stopped');
  await first.bringToFront();
  const frames = await first.evaluate(() => window.tablefoot.gameFrames);
  await sleep(500);
  assert.strictEqual(await first.evaluate(() => window.tablefoot.gameFrames), frames, 'the stopped tab plays on when shown');
  await second.bringToFront();
  assert.strictEqual(await saves(second), saveOf(18, 2, 900), 'the tab taking over lost the first tab\'s progress');
  // The stopped tab writes nothing more, whatever happens in it.
  const syncs = await first.evaluate(() => Module.tablefootSyncs);
  await first.evaluate(() => { FS.writeFile('/data/Saves.dat', 'stale'); Module.tablefootPersist(); });
  await sleep(500);
  assert.strictEqual(await first.evaluate(() => Module.tablefootSyncs), syncs, 'a stopped tab stored its data');
  await context.close();

  step('without Web Locks two tabs play at once, and a sync never lowers the other tab\'s progress');
  const bare = await browser.createBrowserContext();
  const noLocks = () => { Object.defineProperty(navigator, 'locks', { get: () => undefined }); };
  // A hidden tab draws no frames: each starts in front.
  const a = await open(bare, { before: noLocks });
  await playing(a);
  const b = await open(bare, { before: noLocks });
  await playing(b);
  // Tab a reaches level 18; tab b, opened beside it, then saves its own level 16 (and more coins).
  const high = await codeOf(a, saveOf(17, 2, 900));
  await take(a, high);
  const syncsB = await b.evaluate(() => Module.tablefootSyncs);
  await b.evaluate((bytes) => { FS.writeFile('/data/Saves.dat', bytes); Module.tablefootPersist(); }, saveOf(15, 1, 1200));
  await b.waitForFunction((n) => Module.tablefootSyncs > n, { timeout: 10000 }, syncsB);
  assert.strictEqual(await saves(b), saveOf(17, 2, 1200), 'tab b did not take up tab a\'s higher progress');
  await b.reload({ waitUntil: 'load' });
  await playing(b, 10);
  assert.strictEqual(await saves(b), saveOf(17, 2, 1200), 'IndexedDB lost the higher progress');
  await bare.close();
}

async function withoutIndexedDb(browser) {
  const cases = [
    { what: 'window.indexedDB deleted', before: () => { delete window.indexedDB; Object.defineProperty(window, 'indexedDB', { value: undefined }); },
      state: 'memory' },
    { what: 'IndexedDB throwing on open', before: () => { IDBFactory.prototype.open = function () { throw new DOMException('refused', 'SecurityError'); }; },
      state: 'memory', shot: 'cannot-save.png' },
    { what: 'IndexedDB refusing every write', before: () => { IDBObjectStore.prototype.put = function () { throw new DOMException('full', 'QuotaExceededError'); }; },
      state: 'failing', shot: 'cannot-save-failing.png' },
  ];
  for (const c of cases) {
    step('with ' + c.what + ' the game plays and says progress is not kept');
    const context = await browser.createBrowserContext();
    const page = await open(context, { before: c.before });
    await playing(page);
    if (c.state === 'failing') {
      // A setting switched: the save is written, its copy fails, is tried again three times.
      await page.evaluate(() => { FS.writeFile('/data/Saves.dat', '{}'); Module.tablefootPersist(); });
    }
    await page.waitForFunction((s) => window.tablefoot.storage === s, { timeout: 15000 }, c.state);
    assert(/Progress can.t be saved in this browser/.test(await noticeText(page)), 'no notice: ' + (await noticeText(page)));
    if (c.state === 'failing') assert(await page.evaluate(() => Module.tablefootSyncFailures) >= 4, 'no retries');
    const level = await finishLevel(page);
    step('  ' + level.replace('level_', 'level ') + ', from memory');
    if (shots && c.shot) fs.writeFileSync(path.join(shots, c.shot), await page.screenshot());
    assert.deepStrictEqual(page.problems, [], 'errors on the page');
    await context.close();
  }
}

async function update(browser) {
  if (!process.env.DEPLOY_B) return;
  step('a new version deployed under an open page: offered between levels, run whole after the reload');
  const context = await browser.createBrowserContext();
  const page = await open(context);
  await playing(page);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 15000 });
  const versionOf = () => page.evaluate(() => /v\/([^/]+)\/shell\.js/.exec(document.querySelector('script[src*="shell.js"]').src)[1]);
  const a = await versionOf();
  execSync(process.env.DEPLOY_B, { stdio: 'inherit' });
  await page.evaluate(() => window.tablefoot.checkForUpdate());
  await page.waitForFunction(() => navigator.serviceWorker.getRegistration().then((r) => !!(r && r.waiting)), { timeout: 30000 });
  await sleep(300);
  assert(!(await page.evaluate(() => window.tablefoot.updateOffered)), 'the update was offered in the middle of a level');
  assert.strictEqual(await versionOf(), a);
  const level = await finishLevel(page);
  await page.waitForFunction(() => window.tablefoot.updateOffered === true, { timeout: 5000 });
  step('  offered after ' + level.replace('level_', 'level '));
  assert(/A new version is ready/.test(await noticeText(page)));
  if (shots) fs.writeFileSync(path.join(shots, 'update-notice.png'), await page.screenshot());
  const reloaded = page.waitForNavigation({ waitUntil: 'load', timeout: 20000 });
  await page.click('#notice-reload');
  await reloaded;
  await playing(page, 10);
  const b = await versionOf();
  assert.notStrictEqual(b, a, 'the reload still runs the old version');
  const fromA = await page.evaluate((v) => performance.getEntriesByType('resource').map((e) => e.name).filter((n) => n.includes('/v/' + v + '/')), a);
  assert.deepStrictEqual(fromA, [], 'the new version loaded files of the old one');
  await page.waitForFunction((v) => caches.keys().then((k) => !k.includes('tablefoot-' + v)), { timeout: 10000 }, a);
  step('  ran ' + b + ' after ' + a + '; the old version\'s cache is gone');
  await context.close();
}

async function main() {
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: 'new',
    args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--ignore-gpu-blocklist',
           '--disable-background-timer-throttling', '--disable-renderer-backgrounding', '--disable-backgrounding-occluded-windows'],
  });
  try {
    const only = process.env.ONLY;
    for (const [name, run] of [['codes', progressCodes], ['tabs', secondTab], ['idb', withoutIndexedDb], ['update', update]])
      if (!only || only === name) await run(browser);
    step('all checks passed');
  } finally {
    await browser.close();
  }
}

main().catch((e) => { console.error('storage test failed: ' + (e && e.stack || e)); process.exit(1); });
