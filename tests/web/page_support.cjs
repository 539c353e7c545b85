// What the page tests share.

/// Distinct colours of a screenshot, sampled, decoded by the browser itself: a black or frozen
/// canvas has one or a few, the drawn table hundreds.
async function colours(page, png) {
  return page.evaluate(async (data) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width; c.height = img.height;
    const ctx = c.getContext('2d');
    ctx.drawImage(img, 0, 0);
    const px = ctx.getImageData(0, 0, c.width, c.height).data;
    const seen = new Set();
    for (let i = 0; i < px.length; i += 4 * 97) seen.add((px[i] << 16) | (px[i + 1] << 8) | px[i + 2]);
    return seen.size;
  }, png.toString('base64'));
}

/// The JSON lines of the game's --events file in the page's file system; none before it is
/// written. A line that is not JSON fails the test by its number, not as a wait that times out.
async function events(page, file) {
  const lines = await page.evaluate((f) => {
    try { return FS.readFile(f, { encoding: 'utf8' }).split('\n'); }
    catch (e) { return []; }
  }, file);
  return lines.flatMap((line, i) => {
    if (!line) return [];
    try { return [JSON.parse(line)]; }
    catch (e) { throw new Error(`${file} line ${i + 1} is not JSON (${e.message}): ${line.slice(0, 200)}`); }
  });
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

/// Taps the control `name` where the game's own layout puts it (`readHook` gives the page's test
/// hook), once its place has held for a beat, and again until it is gone (its panel put away): a
/// tap on a panel still sliding in, on a loaded machine, can miss it.
async function tapWhenSettled(readHook, name, tap, timeoutMs = 30000) {
  const shown = (h) => h && h.controls && h.controls.some((x) => x.name === name);
  const end = Date.now() + timeoutMs;
  let last = '';
  while (Date.now() < end) {
    const h = await readHook();
    const c = h && h.controls && h.controls.find((x) => x.name === name);
    const place = c ? JSON.stringify(c) : '';
    if (c && place === last) {
      await tap(c, h);
      for (const until = Date.now() + 4000; Date.now() < until; await sleep(100)) {
        if (!shown(await readHook())) return;
      }
    }
    last = place;
    await sleep(250);
  }
  throw new Error('a tap on ' + name + ' did not take');
}

module.exports = { colours, events, tapWhenSettled };
