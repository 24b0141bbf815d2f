// The browser checks, in headless Chromium (Debian's) through puppeteer-core:
//  1. a first start reaches the tutorial and plays a scripted few seconds (tutorial.txt, passed by
//     the page's address); the game's own pictures of it are compared loosely with the desktop's
//     pictures of the same script, and the console shows no error;
//  2. the saves survive a reload, byte for byte;
//  3. a damaged save found at start-up is kept aside (".corrupt", also in the browser's storage)
//     and the game goes on.
// Usage: node check.mjs BASE_URL SHOT_DIR [DESKTOP_SHOT_DIR]
import fs from 'node:fs';
import { createRequire } from 'node:module';

// puppeteer-core lives in the web cache's node_modules (tests/web/run installs it there).
const puppeteer = createRequire(`${process.env.ZG_NODE_MODULES}/`)('puppeteer-core');

const [base, shots, desktopShots] = process.argv.slice(2);
const verbose = Boolean(process.env.ZG_WEB_VERBOSE);
fs.mkdirSync(shots, { recursive: true });
const browser = await puppeteer.launch({
  executablePath: '/usr/bin/chromium',
  headless: true,
  protocolTimeout: 240000,
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--autoplay-policy=no-user-gesture-required'],
});
let failed = 0, passed = 0;
const check = (ok, what) => { console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`); ok ? passed++ : failed++; };
const size = { width: 720, height: 1280 };
const saves = '/save';
const damaged = 'v6_collectables.json';

// Opens the game at query and waits for the game to start, then for a log line holding waitFor.
// Console errors are collected (expected ones are matched by the caller); a crash of the page or
// a hang ends the wait with a clear failure instead of a protocol error.
async function open(query, waitFor, timeout, beforeLoad) {
  const page = await browser.newPage();
  await page.setViewport(size);
  if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad);
  const errors = [];
  const lines = [];
  page.on('console', (m) => {
    lines.push(m.text());
    if (m.type() === 'error') errors.push(m.text());
    if (verbose) console.log(`  page: ${m.text()}`);
  });
  page.on('pageerror', (e) => errors.push(`page error: ${e}`));
  page.on('error', (e) => errors.push(`page crashed: ${e}`));
  await page.goto(`${base}/zoble-gixo.html${query}`);
  const seen = await page.waitForFunction((text) => window.zgStarted === true && window.zgLines &&
    window.zgLines.some((l) => l.includes(text)), { timeout }, waitFor).then(() => true, () => false);
  if (!seen) console.log(`  (no "${waitFor}" within ${timeout / 1000} s; the last lines:)\n` +
    lines.slice(-20).map((l) => `  | ${l}`).join('\n'));
  return { page, errors, lines, seen };
}

// The save folder's files and their bytes (base64), as the game sees them.
const readSaves = (page) => page.evaluate((dir) => {
  const out = {};
  for (const name of FS.readdir(dir)) {
    if (name === '.' || name === '..') continue;
    const data = FS.readFile(`${dir}/${name}`);
    out[name] = btoa(Array.from(data, (b) => String.fromCharCode(b)).join(''));
  }
  return out;
}, saves);

// Asks the page to write the saves out and waits until a write has finished (true) or 5 s have
// passed (false).
const flushed = (page) => page.evaluate(() => new Promise((done) => {
  const start = window.zgSavesFlushed;
  const end = Date.now() + 5000;
  zgFlushSaves();
  const poll = () => {
    if (window.zgSavesFlushed > start && !zgFlushing) done(true);
    else if (Date.now() > end) done(false);
    else setTimeout(poll, 20);
  };
  poll();
}));

// The save folder as the browser's storage holds it (IndexedDB, as the page mounts it), read from
// another page of the same site while no game runs: file names and their bytes (base64).
async function readStorage() {
  const probe = await browser.newPage();
  await probe.goto(`${base}/scripts/tutorial.txt`);
  const stored = await probe.evaluate((dir) => new Promise((done, fail) => {
    const open = indexedDB.open(dir);
    open.onerror = () => fail(new Error('cannot open the browser storage'));
    open.onsuccess = () => {
      const out = {};
      const cursor = open.result.transaction(['FILE_DATA']).objectStore('FILE_DATA').openCursor();
      cursor.onsuccess = (e) => {
        const c = e.target.result;
        if (!c) { open.result.close(); done(out); return; }
        if (c.value.contents) {
          out[c.key.slice(dir.length + 1)] = btoa(Array.from(c.value.contents, (b) => String.fromCharCode(b)).join(''));
        }
        c.continue();
      };
    };
  }), saves);
  await probe.close();
  return stored;
}

// How far apart two pictures are: both are shrunk to a grid of 36 × 64 cells, and the result is
// the mean difference of the cells' colours (0 to 255) and the share of cells that differ by more
// than a quarter of the range. Loose on purpose: the browser's frames follow the screen's clock
// and its text is drawn by another rasteriser, so the same script leaves the dog a little
// elsewhere.
async function compare(fileA, fileB) {
  const page = await browser.newPage();
  const url = (f) => `data:image/png;base64,${fs.readFileSync(f).toString('base64')}`;
  const result = await page.evaluate(async (a, b) => {
    const cells = (src) => new Promise((done, fail) => {
      const img = new Image();
      img.onload = () => {
        const c = document.createElement('canvas');
        c.width = 36; c.height = 64;
        const g = c.getContext('2d');
        g.drawImage(img, 0, 0, c.width, c.height);
        done({ w: img.width, h: img.height, data: g.getImageData(0, 0, c.width, c.height).data });
      };
      img.onerror = () => fail(new Error('not a picture'));
      img.src = src;
    });
    const [x, y] = [await cells(a), await cells(b)];
    let sum = 0, far = 0;
    for (let i = 0; i < x.data.length; i += 4) {
      let d = 0;
      for (let k = 0; k < 3; k++) d += Math.abs(x.data[i + k] - y.data[i + k]);
      sum += d / 3;
      if (d / 3 > 64) far++;
    }
    const n = x.data.length / 4;
    return { sizes: `${x.w}x${x.h} and ${y.w}x${y.h}`, same: x.w === y.w && x.h === y.h,
      mean: sum / n, far: far / n };
  }, url(fileA), url(fileB));
  await page.close();
  return result;
}

try {
  // 1. The first start: the tutorial, a few seconds of scripted play, the pictures.
  {
    const { page, errors, seen } = await open(`?script=scripts/tutorial.txt&lang=en&width=${size.width}&height=${size.height}`,
      'web check: tutorial played', 180000);
    check(seen, 'the first start reaches the tutorial and plays the script');
    await page.screenshot({ path: `${shots}/tutorial-page.png` });
    for (const name of ['story', 'level']) {
      const png = await page.evaluate((f) => {
        try { return btoa(Array.from(FS.readFile(f), (b) => String.fromCharCode(b)).join('')); } catch (e) { return null; }
      }, `/${name}.png`);
      check(png !== null, `the game's picture ${name}.png was taken`);
      if (png === null) continue;
      fs.writeFileSync(`${shots}/${name}.png`, Buffer.from(png, 'base64'));
      if (!desktopShots) continue;
      const d = await compare(`${shots}/${name}.png`, `${desktopShots}/${name}.png`);
      check(d.same && d.mean < 12 && d.far < 0.05,
        `${name}.png looks like the desktop's (${d.sizes}; mean difference ${d.mean.toFixed(1)}, ` +
        `${(d.far * 100).toFixed(1)}% of the picture far off)`);
    }
    if (!desktopShots) console.log('skipped: no desktop pictures to compare with (tests/web/run DESKTOP_EXE)');
    check(errors.length === 0, `no console error${errors.length ? ': ' + errors.join(' | ') : ''}`);
    check(await flushed(page), 'the saves are written out');
    const before = await readSaves(page);
    check('prefs.json' in before && damaged in before, `the first start saved (${Object.keys(before).join(' ')})`);
    await page.close();

      // 2. A reload: the saves are back, byte for byte (read from the storage before the game
    // touches them).
    const stored = await readStorage();
    const lost = Object.keys(before).filter((name) => stored[name] !== before[name]);
    check(lost.length === 0, `every save reached the browser's storage as written${lost.length ? ' (not: ' + lost.join(' ') + ')' : ''}`);
    const again = await open('?lang=en', "Scene 'Tutorial' loaded", 60000);
    const after = await readSaves(again.page);
    check(Object.keys(before).every((name) => name in after), 'after a reload the saves are there');
    check(again.seen && again.errors.length === 0,
      `the reloaded game starts without a console error${again.errors.length ? ': ' + again.errors.join(' | ') : ''}`);
    // A file that nothing wrote out yet reaches the storage when the page is hidden.
    await again.page.evaluate(() => new Promise((done) => {
      FS.writeFile('/save/hidden.txt', 'written before the page was hidden');
      const start = window.zgSavesFlushed;
      window.dispatchEvent(new Event('pagehide'));
      const end = Date.now() + 5000;
      const poll = () => (window.zgSavesFlushed > start && !zgFlushing) || Date.now() > end ? done() : setTimeout(poll, 20);
      setTimeout(poll, 0);
    }));
    await again.page.close();
    const hidden = (await readStorage())['hidden.txt'];
    check(hidden && Buffer.from(hidden, 'base64').toString() === 'written before the page was hidden',
      'hiding the page writes the saves out');
  }

  // 3. A damaged save: written into the browser's storage while no game runs; the next start
  // keeps it aside and starts that record afresh; after a reload the kept file is still there.
  {
    const probe = await browser.newPage();
    await probe.goto(`${base}/scripts/tutorial.txt`);
    await probe.evaluate((key) => new Promise((done, fail) => {
      const open = indexedDB.open('/save');
      open.onerror = () => fail(new Error('cannot open the browser storage'));
      open.onsuccess = () => {
        const t = open.result.transaction(['FILE_DATA'], 'readwrite');
        const store = t.objectStore('FILE_DATA');
        store.get(key).onsuccess = (e) => {
          const entry = e.target.result;
          store.put({ timestamp: new Date(), mode: entry.mode, contents: new TextEncoder().encode('{"bones": 12,') }, key);
        };
        t.oncomplete = () => { open.result.close(); done(); };
        t.onerror = () => fail(t.error);
      };
    }), `/save/${damaged}`);
    await probe.close();
    const run = await open('?lang=en', "Scene 'Tutorial' loaded", 60000);
    const expected = (e) => e.includes(`Save file '/save/${damaged}' cannot be used`);
    check(run.errors.some(expected), 'the damaged save is reported');
    const others = run.errors.filter((e) => !expected(e));
    check(others.length === 0, `no other console error${others.length ? ': ' + others.join(' | ') : ''}`);
    check(await flushed(run.page), 'the saves are written out');
    await run.page.close();
    const later = await open('?lang=en', "Scene 'Tutorial' loaded", 60000);
    const files = await readSaves(later.page);
    const kept = files[`${damaged}.corrupt`] ? Buffer.from(files[`${damaged}.corrupt`], 'base64').toString() : null;
    check(kept === '{"bones": 12,', `after a reload the damaged save is kept aside as ${damaged}.corrupt`);
    let fresh = null;
    try { fresh = JSON.parse(Buffer.from(files[damaged] || '', 'base64').toString()); } catch (e) { /* checked below */ }
    check(fresh !== null && typeof fresh === 'object', `${damaged} is a readable record again`);
    check(later.errors.length === 0, `the next start has no console error${later.errors.length ? ': ' + later.errors.join(' | ') : ''}`);
    await later.page.close();
  }

  // 4. The browser's storage cannot be read at start-up: the game plays on, says so, and writes
  // nothing out, since writing a folder that was never read in would delete the saves.
  {
    const before = await readStorage();
    const run = await open('?lang=en', "Scene 'Tutorial' loaded", 60000, () => {
      const real = indexedDB.open.bind(indexedDB);
      let first = true;
      indexedDB.open = (...args) => {
        if (first) { first = false; throw new Error('the check makes the storage unreadable'); }
        return real(...args);
      };
    });
    const expected = (e) => e.includes('Reading the browser storage failed');
    check(run.seen && run.errors.some(expected), 'an unreadable storage is reported and the game starts');
    const others = run.errors.filter((e) => !expected(e));
    check(others.length === 0, `no other console error${others.length ? ': ' + others.join(' | ') : ''}`);
    const wrote = await flushed(run.page);
    await run.page.close();
    const after = await readStorage();
    const changed = Object.keys(before).filter((name) => after[name] !== before[name]);
    check(!wrote && changed.length === 0, `the saves in the storage are untouched${changed.length ? ' (not: ' + changed.join(' ') + ')' : ''}`);
  }
} catch (e) {
  check(false, `the checks ran to their end (${e.message})`);
}
await browser.close();
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
