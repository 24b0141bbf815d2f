// The browser checks: the game loads in headless Chromium (Debian's), a first start reaches the
// tutorial and plays a scripted few seconds (tutorial.txt, passed by the page's address), a
// screenshot is taken, and the console shows no error; then a save survives a reload.
// Usage: node check.mjs BASE_URL SHOT_DIR
import fs from 'node:fs';
import { createRequire } from 'node:module';

// puppeteer-core lives in the web cache's node_modules (tests/web/run installs it there).
const puppeteer = createRequire(`${process.env.ZG_NODE_MODULES}/`)('puppeteer-core');

const [base, shots] = process.argv.slice(2);
fs.mkdirSync(shots, { recursive: true });
const browser = await puppeteer.launch({
  executablePath: '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required'],
});
let failed = 0, passed = 0;
const check = (ok, what) => { console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`); ok ? passed++ : failed++; };

async function open(query, waitFor, timeout) {
  const page = await browser.newPage();
  await page.setViewport({ width: 720, height: 1280 });
  const errors = [];
  const lines = [];
  page.on('console', (m) => {
    lines.push(m.text());
    if (m.type() === 'error') errors.push(m.text());
    if (process.env.ZG_WEB_VERBOSE) console.log(`  page: ${m.text()}`);
  });
  page.on('pageerror', (e) => {
    errors.push(String(e));
    if (process.env.ZG_WEB_VERBOSE) console.log(`  page error: ${e}`);
  });
  await page.goto(`${base}/zoble-gixo.html${query}`);
  await page.waitForFunction('window.zgStarted === true', { timeout: 120000 }).catch((e) => {
    console.log(lines.slice(-30).join('\n'));
    throw e;
  });
  await page.waitForFunction((text) => window.zgLines && window.zgLines.some((l) => l.includes(text)),
    { timeout }, waitFor).catch(() => {});
  return { page, errors, lines };
}

// The first start: the tutorial, a few seconds of scripted play, a screenshot.
{
  const { page, errors, lines } = await open('?script=scripts/tutorial.txt', 'web check: tutorial played', 180000);
  check(lines.some((l) => l.includes('web check: tutorial played')), 'the first start reaches the tutorial and plays the script');
  await page.screenshot({ path: `${shots}/tutorial-portrait.png` });
  check(errors.length === 0, `no console error${errors.length ? ': ' + errors.join(' | ') : ''}`);
  // A save: the preferences are written on the way; wait until they reached IndexedDB.
  await page.waitForFunction('window.zgSavesFlushed > 0', { timeout: 30000 }).catch(() => {});
  const files = await page.evaluate(() => FS.readdir('/save'));
  check(files.includes('prefs.json'), `the save folder holds the preferences (${files.join(' ')})`);
  await page.close();
}
// A reload: the save is there, and the game does not start the tutorial again from nothing.
{
  const { page, errors } = await open('', 'zoble-gixo: started', 60000);
  const files = await page.evaluate(() => FS.readdir('/save'));
  check(files.includes('prefs.json'), 'after a reload the save is there');
  await page.screenshot({ path: `${shots}/reload-portrait.png` });
  check(errors.length === 0, `no console error after the reload${errors.length ? ': ' + errors.join(' | ') : ''}`);
  await page.close();
}
await browser.close();
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
