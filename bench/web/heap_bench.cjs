// How far the wasm heap grows over a long session: the headless game under node playing by itself
// (the same game code as the page's). Not a test: it prints the figure to hold against
// -sMAXIMUM_MEMORY. Usage: node heap_bench.cjs NODE_GAME ASSETS [FRAMES]
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const [nodeGame, assets, framesArg] = process.argv.slice(2);
const frames = Number(framesArg || 108000);
const MiB = (bytes) => (bytes / 1048576).toFixed(1) + ' MiB';

// emscripten grows the heap from JS through Memory.grow: watching it sees every growth.
const WATCH = `
  const grow = WebAssembly.Memory.prototype.grow;
  globalThis.heapPeak = 0;
  WebAssembly.Memory.prototype.grow = function (pages) {
    const r = grow.call(this, pages);
    globalThis.heapPeak = Math.max(globalThis.heapPeak, this.buffer.byteLength);
    if (globalThis.reportHeap) globalThis.reportHeap(this.buffer.byteLength);
    return r;
  };`;

function nodeSession() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'heap-'));
  const runner = path.join(dir, 'run.cjs');
  fs.writeFileSync(runner, WATCH + `
    const fs = require('fs');
    globalThis.reportHeap = (b) => fs.writeSync(2, 'heap ' + b + '\\n');
    const file = ${JSON.stringify(path.resolve(nodeGame))};
    process.argv = [process.argv[0], file, ...process.argv.slice(2)];
    require(file);`);
  let err = '';
  try {
    execFileSync('node', ['--no-experimental-fetch', runner, '--headless', '--autoplay', '--seed', '1', '--frames',
                          String(frames), '--assets', assets, '--data-dir', dir], { stdio: ['ignore', 'ignore', 'pipe'] });
  } catch (e) { err = String(e.stderr || e); }
  err = err || '';
  fs.rmSync(dir, { recursive: true, force: true });
  return err;
}

(() => {
  const start = Date.now();
  const grows = nodeSession().split('\n').filter((l) => l.startsWith('heap ')).map((l) => Number(l.slice(5)));
  const nodePeak = grows.length ? Math.max(...grows) : 16 * 1048576;
  console.log(`node, ${frames} frames of autoplay: heap peak ${MiB(nodePeak)} (${grows.length} growths, ` +
              `${((Date.now() - start) / 1000).toFixed(1)} s)`);
})();
