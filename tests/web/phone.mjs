// The phone in the browser, in headless Chromium (Debian's) with a phone's screen, touch and a
// Spanish browser, and the browsers' autoplay rule in force:
//   - a level: the canvas fills the screen and follows a rotation; sound waits for the first
//     touch; a finger on the on-screen joystick moves the dog; the back gesture pauses and
//     resumes; after the rotation the keyboard, the on-screen jump button and a game controller
//     drive the dog; the browser's language reached the game;
//   - the home: the privacy address opens in a new tab; the back gesture asks whether to close
//     the game, and a yes leaves the page for the one before.
// The game's input scripts (written here into BUILD/scripts) say where the game is, and log the
// dog's position every few frames for the page to read. Screenshots go to BUILD/shots/phone-*.
// Usage: node phone.mjs BASE_URL BUILD_DIR
import fs from 'node:fs';
import { createRequire } from 'node:module';

const puppeteer = createRequire(`${process.env.ZG_NODE_MODULES}/`)('puppeteer-core');
const [base, build] = process.argv.slice(2);
const shots = `${build}/shots`;
fs.mkdirSync(shots, { recursive: true });
fs.mkdirSync(`${build}/scripts`, { recursive: true });

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
let failed = 0, passed = 0;
const check = (ok, what) => { console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`); ok ? passed++ : failed++; };

// The dog's position, logged every three frames from the moment the script's `after` line is
// reached, for as long as the page needs it.
const positions = (after) => [after, ...Array.from({ length: 4000 }, () => 'wait 3\nlog_position Dog')].join('\n');
fs.writeFileSync(`${build}/scripts/phone_level.txt`, `wait_scene Brazil_Pre_01 3000
wait_object Dog 3000
wait 30
log_position Dog
log phone check: level ready
wait_object "Pause Resume" 3000
${positions('log phone check: paused')}
`);
fs.writeFileSync(`${build}/scripts/phone_home.txt`, `wait_scene country 3000
wait 60
click "Menu Button"
wait_object "Main Privacy" 300
wait 30
click "Main Privacy"
wait 10
click "Main Close"
wait 30
log phone check: home ready
wait_object "Confirm Button" 3000
wait 30
log phone check: asked to close
click "Confirm Button"
wait 300
log phone check: still open after the yes
`);

const browser = await puppeteer.launch({
  executablePath: '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
  protocolTimeout: 120000,
});

// A page as a phone shows it; the browser speaks Spanish, records the addresses the page opens
// in new tabs, and has a game controller that the checks plug in later (window.zgFakePad).
async function open(query, width, height) {
  const page = await browser.newPage();
  await page.setViewport({ width, height, isMobile: true, hasTouch: true, deviceScaleFactor: 2 });
  await page.evaluateOnNewDocument(() => {
    Object.defineProperty(navigator, 'language', { get: () => 'es-ES' });
    Object.defineProperty(navigator, 'languages', { get: () => ['es-ES', 'es'] });
    // The player's activation, as a phone's browser gives it: a touch's end, a pointer's or
    // mouse button's press, a key (not a touch's start). Chromium's own would also count the
    // checks' page.evaluate calls, which run as if the player had done something.
    let activated = false;
    for (const type of ['touchend', 'pointerup', 'mousedown', 'keydown']) {
      window.addEventListener(type, (e) => { if (e.isTrusted) activated = true; }, true);
    }
    Object.defineProperty(navigator, 'userActivation',
      { get: () => ({ hasBeenActive: activated, isActive: activated }) });
    // Headless Chromium lets Web Audio play at once, whatever its autoplay flag says: a phone's
    // browser does not. Here, as there, a context starts suspended and resumes only once the
    // player has done something.
    const Real = window.AudioContext;
    window.AudioContext = function (options) {
      const context = options === undefined ? new Real() : new Real(options);
      context.suspend();
      const resume = context.resume.bind(context);
      context.resume = () => (activated ? resume() : Promise.resolve());
      return context;
    };
    // The page hidden and shown again (another tab, the phone's home screen), by zgSetHidden.
    let hidden = false;
    Object.defineProperty(document, 'hidden', { get: () => hidden });
    Object.defineProperty(document, 'visibilityState', { get: () => (hidden ? 'hidden' : 'visible') });
    window.zgSetHidden = (h) => { hidden = h; document.dispatchEvent(new Event('visibilitychange')); };
    window.AudioContext.prototype = Real.prototype;
    window.zgOpened = [];
    window.open = (...args) => { window.zgOpened.push(args); return null; };
    const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
    window.zgFakePad = { id: 'Phone check pad', index: 0, connected: false, mapping: 'standard',
                         timestamp: 0, axes: [0, 0, 0, 0], buttons };
    navigator.getGamepads = () => [window.zgFakePad.connected ? window.zgFakePad : null];
  });
  const errors = [];
  page.on('console', (m) => {
    if (m.type() === 'error') errors.push(m.text());
    if (process.env.ZG_WEB_VERBOSE) console.log(`  page: ${m.text()}`);
  });
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.goto(`${base}/zoble-gixo.html${query}`);
  await page.waitForFunction('window.zgStarted === true', { timeout: 120000 });
  return { page, errors, touch: await page.createCDPSession() };
}

const seen = (page, text, timeout) => page.waitForFunction(
  (t) => (window.zgLines || []).some((l) => l.includes(t)), { timeout, polling: 200 }, text)
  .then(() => true, () => false);
// The dog's last logged position, [x, y].
const dog = (page) => page.evaluate(() => {
  const lines = (window.zgLines || []).filter((l) => l.includes("position 'Dog'"));
  const m = lines.length ? lines[lines.length - 1].match(/position 'Dog' (\S+) (\S+)/) : null;
  return m ? [Number(m[1]), Number(m[2])] : null;
});
// The highest y the dog reaches in the next `ms` milliseconds.
async function highest(page, ms) {
  let top = -Infinity;
  for (const end = Date.now() + ms; Date.now() < end; await sleep(100)) {
    const p = await dog(page);
    if (p) top = Math.max(top, p[1]);
  }
  return top;
}
const finger = (session, type, x, y) => session.send('Input.dispatchTouchEvent',
  { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1 }] });
async function tap(session, x, y, holdMs = 150) {
  await finger(session, 'touchStart', x, y);
  await sleep(holdMs);
  await finger(session, 'touchEnd');
}
const canvasFills = (page) => page.evaluate(() => {
  const c = document.getElementById('canvas');
  const ratio = window.devicePixelRatio;
  return { ok: c.clientWidth === innerWidth && c.clientHeight === innerHeight &&
    c.width === Math.round(innerWidth * ratio) && c.height === Math.round(innerHeight * ratio),
  what: `canvas ${c.width}x${c.height} for ${innerWidth}x${innerHeight} at ${ratio}` };
});
const audioStates = (page) => page.evaluate(() => Module.zgPhone.audioContexts.map((c) => c.state));

// Each part on a page of its own; a part that stops (the page gone, a timeout) is a failure
// and the next part still runs.
async function part(name, body) {
  try {
    await body();
  } catch (e) {
    check(false, `${name} stopped: ${e.message.split('\n')[0]}`);
  }
}

// --- A level, portrait then landscape ---------------------------------------------------------
await part('the level', async () => {
  const { page, errors, touch } = await open('?scene=Brazil_Pre_01&script=scripts/phone_level.txt', 390, 844);
  const ready = await seen(page, 'phone check: level ready', 240000);
  check(ready, 'the level starts in the browser');
  const fills = await canvasFills(page);
  check(fills.ok, `the canvas fills the portrait screen (${fills.what})`);
  const before = await audioStates(page);
  check(before.length > 0 && before.every((s) => s === 'suspended'),
    `sound waits for the first touch (audio: ${before.join(' ') || 'none'})`);
  const prefs = await page.evaluate(() => { try { return FS.readFile('/save/prefs.json', { encoding: 'utf8' }); } catch (e) { return ''; } });
  check(/"lang": *"es"/.test(prefs), 'a Spanish browser gives the game Spanish');

  // The joystick sits at the lower left: a finger pushes it right for two seconds.
  const start = await dog(page);
  const jx = 390 * 0.2, jy = 844 * 0.91;
  await finger(touch, 'touchStart', jx, jy);
  for (let i = 1; i <= 5; i++) { await finger(touch, 'touchMove', jx + 12 * i, jy); await sleep(30); }
  await sleep(500);
  await page.screenshot({ path: `${shots}/phone-level-portrait.png` });
  await sleep(1500);
  await finger(touch, 'touchEnd');
  await page.waitForFunction(() => Module.zgPhone.audioContexts.every((c) => c.state === 'running'),
    { timeout: 5000 }).catch(() => {});
  const after = await audioStates(page);
  check(after.every((s) => s === 'running'), `the first touch starts the sound (audio: ${after.join(' ')})`);
  // The back gesture: the pause menu opens, and the dog's position is logged from then on.
  await page.evaluate(() => history.back());
  check(await seen(page, 'phone check: paused', 30000), 'the back gesture pauses the level');
  await sleep(500);
  const paused = await dog(page);
  check(start && paused && paused[0] > start[0] + 0.5,
    `a finger on the joystick walks the dog (x ${start && start[0]} → ${paused && paused[0]})`);
  await page.screenshot({ path: `${shots}/phone-pause-portrait.png` });

  // A rotation: the canvas and the game's picture follow.
  await page.setViewport({ width: 844, height: 390, isMobile: true, hasTouch: true, deviceScaleFactor: 2 });
  await sleep(1500);
  const turned = await canvasFills(page);
  check(turned.ok, `the canvas follows the rotation (${turned.what})`);
  await page.screenshot({ path: `${shots}/phone-pause-landscape.png` });
  // The back gesture again resumes; the keyboard's right arrow walks.
  await page.evaluate(() => history.back());
  await sleep(1500);
  const resumed = await dog(page);
  await page.keyboard.down('ArrowRight');
  await sleep(1500);
  await page.keyboard.up('ArrowRight');
  await sleep(300);
  const walked = await dog(page);
  check(resumed && paused && Math.abs(resumed[0] - paused[0]) < 0.01, 'the dog stood still while paused');
  check(resumed && walked && walked[0] > resumed[0] + 0.5,
    `after the back gesture resumed, the keyboard's arrow walks the dog (x ${resumed && resumed[0]} → ${walked && walked[0]})`);
  await page.screenshot({ path: `${shots}/phone-level-landscape.png` });
  // Two fingers, as a player holds a phone sideways: the left one on the joystick at the lower
  // left pushes right, the right one taps the jump button at the lower right meanwhile.
  const [gx, ground] = await dog(page);
  const left = { x: 844 * 0.096, y: 390 * 0.805, id: 1 };
  const right = { x: 844 * 0.925, y: 390 * 0.845, id: 2 };
  const fingers = (...points) => touch.send('Input.dispatchTouchEvent', {
    type: points.length ? 'touchMove' : 'touchEnd', touchPoints: points });
  await touch.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [left] });
  for (let i = 1; i <= 4; i++) { await fingers({ ...left, x: left.x + 10 * i }); await sleep(30); }
  const pushed = { ...left, x: left.x + 40 };
  await touch.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [pushed, right] });
  await sleep(300);
  await touch.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [pushed] });
  const top = await highest(page, 1200);
  await fingers();
  await sleep(300);
  const gx1 = (await dog(page))[0];
  check(top > ground + 0.5 && gx1 > gx + 0.5,
    `one finger on the joystick and one on the jump button: the dog runs and jumps (x ${gx} → ${gx1}, y ${ground} → ${top})`);
  // A game controller: plugged in, its d-pad walks right.
  const x0 = (await dog(page))[0];
  await page.evaluate(() => {
    const pad = window.zgFakePad;
    pad.connected = true;
    window.dispatchEvent(Object.assign(new Event('gamepadconnected'), { gamepad: pad }));
  });
  await sleep(500);
  await page.evaluate(() => {
    const b = window.zgFakePad.buttons[15];
    b.pressed = true; b.value = 1; window.zgFakePad.timestamp++;
  });
  await sleep(1500);
  await page.evaluate(() => {
    const b = window.zgFakePad.buttons[15];
    b.pressed = false; b.value = 0; window.zgFakePad.timestamp++;
  });
  await sleep(300);
  const x1 = (await dog(page))[0];
  check(x1 > x0 + 0.5, `a game controller's d-pad walks (x ${x0} → ${x1})`);
  // Hidden, the page is silent and the game hears it has gone to the background; shown, both
  // come back.
  await page.evaluate(() => window.zgSetHidden(true));
  await sleep(300);
  const silent = await audioStates(page);
  await page.evaluate(() => window.zgSetHidden(false));
  await page.waitForFunction(() => Module.zgPhone.audioContexts.every((c) => c.state === 'running'),
    { timeout: 5000 }).catch(() => {});
  const back = await audioStates(page);
  check(silent.every((st) => st === 'suspended') && back.every((st) => st === 'running'),
    `a hidden page is silent until it is shown again (audio: ${silent.join(' ')}, then ${back.join(' ')})`);
  check(await seen(page, 'Application paused', 1000) && await seen(page, 'Application resumed', 5000),
    'the game hears that the page went to the background and came back');
  check(errors.length === 0, `no console error in the level${errors.length ? ': ' + errors.join(' | ') : ''}`);
  await page.close();
});

// --- The home, landscape: an address in a new tab, the close question, leaving ----------------
await part('the home', async () => {
  const { page, errors, touch } = await open('?scene=country&script=scripts/phone_home.txt', 844, 390);
  check(await seen(page, 'phone check: home ready', 240000), 'the home opens in the browser');
  const opened = await page.evaluate(() => window.zgOpened);
  check(opened.length === 1 && /^https:\/\//.test(opened[0][0]) && opened[0][1] === '_blank' &&
    opened[0][2] === 'noopener', `the privacy address opens in a new tab (${JSON.stringify(opened)})`);
  await page.screenshot({ path: `${shots}/phone-home-landscape.png` });
  await page.setViewport({ width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 2 });
  await sleep(1500);
  await page.screenshot({ path: `${shots}/phone-home-portrait.png` });
  await page.setViewport({ width: 844, height: 390, isMobile: true, hasTouch: true, deviceScaleFactor: 2 });
  await sleep(1000);
  // A touch on the sky arms the back gesture; the first back may close the day's prize first.
  await tap(touch, 844 / 2, 40);
  let asked = false;
  for (let i = 0; i < 3 && !asked; i++) {
    await page.evaluate(() => history.back());
    asked = await seen(page, 'phone check: asked to close', 8000);
  }
  check(asked, 'the back gesture on the home asks whether to close the game');
  // The script answers yes: the game closes and the page goes back to the one before.
  let gone = false;
  for (const end = Date.now() + 30000; !gone && Date.now() < end; await sleep(200)) {
    gone = page.url() === 'about:blank';
  }
  check(asked && gone, `the yes closes the game and leaves the page for the one before (${page.url()})`);
  check(errors.length === 0, `no console error on the home${errors.length ? ': ' + errors.join(' | ') : ''}`);
  await page.close();
});

await browser.close();
console.log(`phone: ${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
