// Frame rate, time to first frame and download size of the browser build in headless Chromium
// (SwiftShader). Not a test: it prints figures. Usage: node page_bench.cjs URL SITE_DIR [RUNS]
'use strict';
const puppeteer = require('puppeteer-core');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const [url, site, runsArg] = process.argv.slice(2);
const runs = Number(runsArg || 3);
const SECONDS = 5;

const screens = [
  { name: '540x960 dpr1', width: 540, height: 960, deviceScaleFactor: 1 },
  { name: '1170x2532 dpr3', width: 390, height: 844, deviceScaleFactor: 3 },
];

function median(values) {
  const s = [...values].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
}

const LAUNCH = {
  executablePath: '/usr/bin/chromium',
  headless: 'new',
  args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--ignore-gpu-blocklist'],
};

/// One cold load (a new browser: no cache, no service worker) and a count of frames.
async function measure(screen) {
  const browser = await puppeteer.launch(LAUNCH);
  try {
    return await measureIn(browser, screen);
  } finally {
    await browser.close();
  }
}

async function measureIn(browser, screen) {
  const page = await browser.newPage();
  await page.setViewport({ ...screen, isMobile: true, hasTouch: true });
  await page.evaluateOnNewDocument(() => {
    window.tablefootTestHook = { arguments: ['--autoplay'] };
    // Draw calls per drawn frame: every WebGL draw is counted, the count closed at each animation frame.
    const drawCalls = { now: 0, frames: [] };
    window.tablefootDrawCalls = drawCalls;
    for (const gl of [WebGLRenderingContext.prototype, WebGL2RenderingContext.prototype])
      for (const name of ['drawArrays', 'drawElements', 'drawArraysInstanced', 'drawElementsInstanced', 'drawRangeElements']) {
        const draw = gl[name];
        if (draw) gl[name] = function (...args) { ++drawCalls.now; return draw.apply(this, args); };
      }
    const raf = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (callback) => raf((t) => {
      if (drawCalls.now > 0) drawCalls.frames.push(drawCalls.now);
      drawCalls.now = 0;
      callback(t);
    });
  });
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => window.tablefoot && window.tablefoot.frames >= 1, { timeout: 30000 });
  const firstFrameMs = await page.evaluate(() => window.tablefoot.firstFrameMs);
  // Let the render scale settle, then count presented frames.
  await new Promise((r) => setTimeout(r, 3000));
  const a = await page.evaluate(() => [window.tablefoot.frames, performance.now(), window.tablefootDrawCalls.frames.length]);
  await new Promise((r) => setTimeout(r, SECONDS * 1000));
  const b = await page.evaluate(() => [window.tablefoot.frames, performance.now()]);
  const draws = await page.evaluate((from) => window.tablefootDrawCalls.frames.slice(from), a[2]);
  const canvas = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height,
                                             window.tablefoot.renderScale]);
  return { fps: (b[0] - a[0]) / ((b[1] - a[1]) / 1000), firstFrameMs, canvas, drawCalls: draws.length ? median(draws) : 0 };
}

async function main() {
  {
    for (const screen of screens) {
      const results = [];
      for (let i = 0; i < runs; ++i) results.push(await measure(screen));
      const fps = median(results.map((r) => r.fps));
      const first = median(results.map((r) => r.firstFrameMs));
      const c = results[results.length - 1].canvas;
      console.log(`${screen.name}: ${fps.toFixed(1)} fps median of ${runs} (${results.map((r) => r.fps.toFixed(1)).join(', ')}), ` +
                  `first frame ${first.toFixed(0)} ms after navigation, ` +
                  `draw calls per frame ${median(results.map((r) => r.drawCalls))} (median), ` +
                  `UI at ${c[0]}x${c[1]}, table at ${Math.round(c[0] * c[2])}x${Math.round(c[1] * c[2])}`);
    }
  }
  const version = 'v/' + fs.readFileSync(path.join(site, 'version.txt'), 'utf8').trim() + '/';
  const files = ['index.html', 'sw.js', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png'].concat(
    ['page.css', 'shell.js', 'progress.js', 'update.js', 'tablefoot.js', 'tablefoot.wasm', 'tablefoot.data']
      .map((f) => version + f));
  let raw = 0, gz = 0;
  for (const f of files) {
    const bytes = fs.readFileSync(path.join(site, f));
    raw += bytes.length;
    gz += zlib.gzipSync(bytes, { level: 9 }).length;
  }
  console.log(`download: ${(raw / 1e6).toFixed(2)} MB, ${(gz / 1e6).toFixed(2)} MB gzipped (${files.length} files)`);
}

main().catch((e) => { console.error(e); process.exit(1); });
