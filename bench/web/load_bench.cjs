// Time from navigation to the game's first frame on a cold cache (a new browser each run), on
// the loopback and through Chromium's network emulation of two mobile connections, and when
// the loading bar reached its end against when the game's last file was in.
// Not a test: it prints figures. Usage: node load_bench.cjs URL [RUNS]
'use strict';
const puppeteer = require('puppeteer-core');

const [url, runsArg] = process.argv.slice(2);
const runs = Number(runsArg || 3);

const networks = [
  { name: '127.0.0.1' },
  { name: '9 Mbps / 60 ms', down: 9e6, up: 2e6, latency: 60 },
  { name: '1.6 Mbps / 150 ms', down: 1.6e6, up: 0.75e6, latency: 150 },
];

const LAUNCH = {
  executablePath: '/usr/bin/chromium',
  headless: 'new',
  args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--ignore-gpu-blocklist'],
};

function median(values) {
  const s = [...values].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
}

async function load(network) {
  const browser = await puppeteer.launch(LAUNCH);
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
    // The emulation slows this page's requests, not a service worker's: the page's own
    // fetches must not be answered from a worker's copy made at full speed.
    await cdp.send('Network.setBypassServiceWorker', { bypass: true });
    if (network.down) {
      await cdp.send('Network.emulateNetworkConditions', {
        offline: false, latency: network.latency,
        downloadThroughput: network.down / 8, uploadThroughput: network.up / 8,
      });
    }
    let wire = 0;
    cdp.on('Network.loadingFinished', (e) => { wire += e.encodedDataLength; });
    // The bar's width as it changes, with the time.
    await page.evaluateOnNewDocument(() => {
      window.barLog = [];
      document.addEventListener('DOMContentLoaded', () => {
        const bar = document.getElementById('progress');
        const text = document.getElementById('status');
        new MutationObserver(() => {
          window.barLog.push([performance.now(), parseFloat(bar.style.width) || 0, text.textContent]);
        }).observe(document.getElementById('loading'), { attributes: true, childList: true, subtree: true, characterData: true });
      });
    });
    await page.goto(url, { waitUntil: 'domcontentloaded', timeout: 120000 });
    await page.waitForFunction(() => window.tablefoot && window.tablefoot.frames >= 1, { timeout: 120000, polling: 50 });
    return await page.evaluate((w) => {
      const files = performance.getEntriesByType('resource').filter((e) => /tablefoot\.(js|wasm|data)$/.test(e.name));
      const filesIn = Math.max(...files.map((e) => e.responseEnd));
      const full = window.barLog.find((e) => e[1] >= 100);
      const texts = [...new Set(window.barLog.map((e) => e[2].replace(/\d+ %/, 'N %')))];
      return { first: window.tablefoot.firstFrameMs, filesIn, barFull: full ? full[0] : null, texts, wire: w };
    }, wire);
  } finally {
    await browser.close();
  }
}

async function main() {
  // NETWORKS=0 measures the loopback only.
  const chosen = process.env.NETWORKS ? process.env.NETWORKS.split(',').map((i) => networks[Number(i)]) : networks;
  for (const network of chosen) {
    const results = [];
    for (let i = 0; i < runs; ++i) results.push(await load(network));
    const last = results[results.length - 1];
    const early = results.filter((r) => r.barFull !== null && r.barFull < r.filesIn - 1).length;
    console.log(`first frame at ${network.name}: ${median(results.map((r) => r.first)).toFixed(0)} ms median of ${runs} ` +
                `(${results.map((r) => r.first.toFixed(0)).join(', ')}); game files in at ` +
                `${median(results.map((r) => r.filesIn)).toFixed(0)} ms, bar full at ` +
                `${last.barFull === null ? 'never' : median(results.map((r) => r.barFull)).toFixed(0) + ' ms'}` +
                `${early ? `, FULL BEFORE THE FILES in ${early} runs` : ''}; ${(last.wire / 1e6).toFixed(2)} MB on the wire`);
  }
  const last = await load(networks[0]);
  console.log(`loading texts: ${last.texts.join(' | ')}`);
}

main().catch((e) => { console.error(e); process.exit(1); });
