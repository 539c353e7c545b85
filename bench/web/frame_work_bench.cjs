// The game's work per frame on the page's main thread in headless Chromium: how long each
// animation-frame callback runs (the game's tick and its GL calls, not the GPU's drawing),
// over seconds of autoplay at 540x960, full size. The page's own figure beside the node one
// (bench/web/node_frame.sh). Not a test: it prints figures. Usage: node frame_work_bench.cjs URL [RUNS]
'use strict';
const puppeteer = require('puppeteer-core');

const [url, runsArg] = process.argv.slice(2);
const runs = Number(runsArg || 3);

async function measure() {
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium', headless: 'new',
    args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--ignore-gpu-blocklist'],
  });
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 540, height: 960, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
    await page.evaluateOnNewDocument(() => {
      window.tablefootTestHook = { arguments: ['--autoplay', '--render-scale', '1'] };
      window.callbackMs = [];
      const raf = window.requestAnimationFrame.bind(window);
      window.requestAnimationFrame = (f) => raf((t) => {
        const start = performance.now();
        f(t);
        if (window.tablefoot && window.tablefoot.frames > 60) window.callbackMs.push(performance.now() - start);
      });
    });
    await page.goto(url, { waitUntil: 'load' });
    await page.waitForFunction(() => window.callbackMs.length >= 600, { timeout: 120000, polling: 500 });
    return await page.evaluate(() => {
      const s = window.callbackMs.slice(0, 600).sort((a, b) => a - b);
      // The mean too: the page's clock counts in tenths of a millisecond.
      return { mean: s.reduce((a, b) => a + b, 0) / s.length, median: s[300], p90: s[540] };
    });
  } finally {
    await browser.close();
  }
}

async function main() {
  const results = [];
  for (let i = 0; i < runs; ++i) results.push(await measure());
  const med = (k) => results.map((r) => r[k]).sort((a, b) => a - b)[Math.floor(results.length / 2)];
  console.log(`frame callback: mean ${med('mean').toFixed(2)} ms, median ${med('median').toFixed(2)} ms, ` +
              `90th percentile ${med('p90').toFixed(2)} ms ` +
              `(600 frames of autoplay at 540x960, median of ${runs} runs, means ${results.map((r) => r.mean.toFixed(2)).join(', ')})`);
}

main().catch((e) => { console.error(e); process.exit(1); });
