// The browser tests: the web build in Debian's Chromium, driven by playwright-core.
//   node tests/web/run.mjs SITE_FOLDER [name-filter]
// SITE_FOLDER holds the page (index.html, ...) and the program (wordlume.js, wordlume.wasm).
// Everything is served from 127.0.0.1 by servers the tests start; Chromium is found on PATH
// (or set CHROMIUM=/path/to/chromium). Screenshots go to SITE_FOLDER/../web-test-screenshots
// (or WL_WEB_SHOTS), to be looked at. The last line says "N passed, N failed"; the exit code is 1
// when a test failed, 2 when the tests could not run.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync, copyFileSync, readdirSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { startServices, startSite } from './server.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const siteArg = process.argv[2];
const filter = process.argv[3] || '';
if (!siteArg || !existsSync(join(siteArg, 'index.html')) || !existsSync(join(siteArg, 'wordlume.wasm'))) {
  console.error('usage: node tests/web/run.mjs SITE_FOLDER [name-filter]  (a folder with index.html and wordlume.wasm)');
  process.exit(2);
}
const builtSite = resolve(siteArg);
const shots = process.env.WL_WEB_SHOTS || join(dirname(builtSite), 'web-test-screenshots');
mkdirSync(shots, { recursive: true });
const scratch = mkdtempSync(join(tmpdir(), 'wordlume-web-'));

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch { /* next */ }
  }
  console.error('web tests: no chromium on PATH (install Debian\'s chromium, or set CHROMIUM)');
  process.exit(2);
}
const executablePath = findChromium();

// The site the tests serve: a copy of the built one, with the offline copy's build id stamped
// in as the build does, so the tests see what a player gets.
const site = join(scratch, 'site');
function copyTree(from, to) {
  mkdirSync(to, { recursive: true });
  for (const name of readdirSync(from)) {
    const a = join(from, name), b = join(to, name);
    if (statSync(a).isDirectory()) copyTree(a, b);
    else copyFileSync(a, b);
  }
}
copyTree(builtSite, site);
execFileSync(process.execPath, [join(here, '../../web/stamp.mjs'), site], { stdio: 'ignore' });

// ---- the browser ------------------------------------------------------------------------------
const FLAGS = ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
  '--disable-features=Translate,MediaRouter'];
const PHONE = { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true, deviceScaleFactor: 1 };
const DESKTOP = { viewport: { width: 1000, height: 800 }, hasTouch: false, deviceScaleFactor: 1 };
let profiles = 0;

async function browser(kind = PHONE, profile = join(scratch, `profile-${++profiles}`)) {
  const context = await chromium.launchPersistentContext(profile, {
    executablePath,
    headless: true,
    args: FLAGS,
    // Playwright passes --no-sandbox unless the sandbox is asked for; as root it cannot work.
    chromiumSandbox: typeof process.getuid === 'function' && process.getuid() !== 0,
    acceptDownloads: true,
    ...kind,
  });
  context.profile = profile;
  return context;
}

async function open(context, url, states = ['running']) {
  const page = await context.newPage();
  page.consoleLines = [];
  page.on('console', (m) => page.consoleLines.push(m.text()));
  page.on('pageerror', (e) => page.consoleLines.push('page error: ' + e.message));
  await page.goto(url);
  await waitState(page, states);
  return page;
}

async function waitState(page, states, timeout = 30000) {
  await page.waitForFunction((want) => window.wordlumePageState && want.includes(window.wordlumePageState.state),
    states, { timeout, polling: 50 });
}

const command = (page, line) => page.evaluate((l) => window.wordlume.command(l), line);
const state = (page) => command(page, 'state');

async function until(what, fn, timeout = 15000) {
  const end = Date.now() + timeout;
  let last;
  for (;;) {
    last = await fn();
    if (last) return last;
    if (Date.now() > end) throw new Error('timed out waiting for ' + what);
    await new Promise((r) => setTimeout(r, 50));
  }
}

async function onBoard(page) {
  await until('the board', async () => (await command(page, 'dump')).screen === 'GameScene');
}

// A new player's first level opens with the tutorial's prompt: skipped, as the player may.
async function skipTutorial(page) {
  await onBoard(page);
  await until('the tutorial prompt', async () => (await command(page, 'press TutorialAlertUI.skipTutorial')).ok);
  await until('the skip question', async () => (await command(page, 'dialog 1')).ok);
}

const letters = (word) => word.replace(/-/g, '').split('');

// Taps (touch) or clicks (mouse) the pad tiles that spell the word, as a player would.
async function spellByPointer(page, how) {
  const s = await state(page);
  const used = new Set();
  for (const letter of letters(s.word)) {
    const tile = s.pad.find((t) => t.visible && !t.inSlot && !used.has(t.name) && t.letter.toLowerCase() === letter.toLowerCase());
    if (!tile) throw new Error('no pad tile for ' + letter + ' in ' + JSON.stringify(s.pad));
    used.add(tile.name);
    const at = await page.evaluate((n) => window.wordlume.where(n), tile.name);
    if (how === 'touch') await page.touchscreen.tap(at.x, at.y);
    else await page.mouse.click(at.x, at.y);
    await page.waitForTimeout(60);
  }
}

async function tapObject(page, name, how = 'mouse') {
  await until(name + ' on screen', async () => (await page.evaluate((n) => window.wordlume.where(n), name)).visible);
  const at = await page.evaluate((n) => window.wordlume.where(n), name);
  if (how === 'touch') await page.touchscreen.tap(at.x, at.y);
  else await page.mouse.click(at.x, at.y);
}

async function shot(page, name) {
  await page.waitForTimeout(400);   // the game's own animations settle
  await page.screenshot({ path: join(shots, name + '.png') });
}

const storedPrefs = (page) => page.evaluate(() => window.localStorage.getItem('wordlume.prefs'));

// ---- the tests --------------------------------------------------------------------------------
const tests = [];
const test = (name, fn) => tests.push({ name, fn });
let siteServer, services;
const DATETIME = '2026-12-24T10:00:00.000000+00:00';
const SETTINGS = { tId: '', adLevel: 0, useLocalTime: true, adLevelCount: 2 };
const gameUrl = (extra = '') => `${siteServer.url}?world-time-url=${encodeURIComponent(services.url)}` +
  `&remote-config=${encodeURIComponent(services.url + '/remote-config.json')}&seed=7${extra}`;

function check(ok, what) {
  if (!ok) throw new Error(what);
}

test('the loading screen shows a bar that follows the download, then the game', async () => {
  const context = await browser();
  try {
    siteServer.slowWasm = 3;
    const page = await context.newPage();
    await page.goto(gameUrl());
    const fill = page.locator('#loadingFill');
    await until('the bar to move', async () => {
      const w = await fill.evaluate((el) => parseFloat(el.style.width) || 0);
      return w > 5 && w < 95;
    });
    check(await page.locator('#loading').isVisible(), 'the loading screen is visible');
    const text = await page.locator('#loadingText').textContent();
    check(/MB/.test(text), 'the bar says how much is loaded: ' + text);
    await shot(page, 'loading');
    siteServer.slowWasm = 0;
    await waitState(page, ['running']);
    check(!(await page.locator('#loading').isVisible()), 'the loading screen is gone once the game runs');
    await until('the game\'s own first screen', async () => ['MainMenu', 'GameScene'].includes((await command(page, 'dump')).screen));
    await shot(page, 'first-screen');
  } finally {
    siteServer.slowWasm = 0;
    await context.close();
  }
});

test('a new player solves 1-1 by touch, and the progress is there after a reload and in a new tab', async () => {
  const context = await browser(PHONE);
  try {
    let page = await open(context, gameUrl());
    await skipTutorial(page);
    const before = await state(page);
    check(before.levels['0'] === '1-1' && before.word === 'arm-chair', 'a new player starts on 1-1: ' + JSON.stringify(before.levels));
    await shot(page, 'board-1-1');
    await spellByPointer(page, 'touch');
    // The game's sound plays once the player touched the page. (Headless Chromium lets a page
    // start sound without a touch, so this cannot show that it waited for one.)
    await until('the sound running', () =>
      page.evaluate(() => !!(window.Module.SDL2 && window.Module.SDL2.audioContext && window.Module.SDL2.audioContext.state === 'running')));
    const solved = await until('1-1 solved', async () => {
      const s = await state(page);
      return s.levels['0'] === '1-2' ? s : null;
    });
    check(solved.coins === before.coins + 20, `the first level pays 20 coins: ${before.coins} -> ${solved.coins}`);
    await shot(page, 'solved-1-1');

    await page.reload();
    await waitState(page, ['running']);
    await onBoard(page);
    let after = await state(page);
    check(after.levels['0'] === '1-2' && after.coins === solved.coins, 'after a reload: ' + JSON.stringify(after.levels) + ' ' + after.coins);

    // The tab closed, a new one opened in the same browser.
    await page.close();
    page = await open(context, gameUrl());
    await onBoard(page);
    after = await state(page);
    check(after.levels['0'] === '1-2' && after.coins === solved.coins, 'in a new tab: ' + JSON.stringify(after.levels) + ' ' + after.coins);
  } finally {
    await context.close();
  }
  // The whole browser closed and started again on the same profile: the progress is on its disk.
  const again = await browser(PHONE, context.profile);
  try {
    const page = await open(again, gameUrl());
    await onBoard(page);
    const s = await state(page);
    check(s.levels['0'] === '1-2', 'after the browser was closed: ' + JSON.stringify(s.levels));
  } finally {
    await again.close();
  }
});

test('a hint from the hint menu places a letter, and typing the rest solves the level', async () => {
  const context = await browser(DESKTOP);
  try {
    const page = await open(context, gameUrl());
    await skipTutorial(page);
    const s0 = await state(page);
    // The hint button and the first hint (free the first time), clicked with the mouse.
    await tapObject(page, 'btnHintUI');
    await until('the hint menu', async () => (await page.evaluate(() => window.wordlume.where('hintExposeBtn'))).visible);
    await shot(page, 'hint-menu');
    await tapObject(page, 'hintExposeBtn');
    const s1 = await until('a letter placed by the hint', async () => {
      const s = await state(page);
      return s.slots.some((x) => x.filled) ? s : null;
    });
    check(s1.coins === s0.coins, 'the first hint is free');
    await until('the hint menu closed', async () => !(await page.evaluate(() => window.wordlume.where('hintExposeBtn'))).visible);
    await shot(page, 'hint-used');
    // The keyboard: the letters of the slots still free, in order.
    const word = letters(s1.word);
    const missing = s1.slots.filter((x) => !x.filled).map((x) => word[x.index]).join('');
    await page.locator('#canvas').click({ position: { x: 5, y: 5 } });   // the keyboard goes to the game
    await page.keyboard.type(missing, { delay: 40 });
    await until('solved by typing', async () => (await state(page)).levels['0'] === '1-2');
    await shot(page, 'solved-by-typing');
  } finally {
    await context.close();
  }
});

test('a second tab says the game is open elsewhere, leaves the progress alone, and starts once the first is closed', async () => {
  const context = await browser(DESKTOP);
  try {
    const first = await open(context, gameUrl());
    await skipTutorial(first);
    const stored = await storedPrefs(first);
    check(stored !== null, 'the first tab has saved');
    const second = await open(context, gameUrl(), ['elsewhere']);
    const message = await second.locator('#message').textContent();
    check(/open in another tab/i.test(message), 'the second tab says so: ' + message);
    await shot(second, 'second-tab');
    await second.waitForTimeout(1500);
    check((await storedPrefs(second)) === stored, 'the second tab did not touch the store');
    check(!second.consoleLines.some((l) => l.includes('preference store')), 'the second tab did not open the store');
    await first.close();
    await waitState(second, ['running']);
    await onBoard(second);
    check(!(await second.locator('#message').isVisible()), 'the message went once the game started');
  } finally {
    await context.close();
  }
});

test('the world time and the remote settings come from the servers the page is pointed at', async () => {
  const context = await browser();
  try {
    services.requests.length = 0;
    const page = await open(context, gameUrl());
    await onBoard(page);
    await until('both requests', async () => services.requests.includes('/api/timezone/ETC/UTC') &&
      services.requests.includes('/remote-config.json'));
    await until('the world-time answer used', async () =>
      (await command(page, 'events')).events?.some?.((e) => e.name === 'STE_Success') ||
      page.consoleLines.some((l) => l.includes('Time on the server is now')));
    await until('the remote settings used', async () => page.consoleLines.some((l) => l.includes('New settings loaded this session')));
  } finally {
    await context.close();
  }
});

test('a remote-settings request that never answers is given up after its time-out, and the game goes on', async () => {
  const context = await browser();
  try {
    const url = `${siteServer.url}?world-time-url=${encodeURIComponent(services.url)}` +
      `&remote-config=${encodeURIComponent(services.url + '/never')}&seed=7`;
    const page = await open(context, url);
    const began = Date.now();
    await until('the board after the time-out', async () => (await command(page, 'dump')).screen === 'GameScene', 30000);
    const waited = (Date.now() - began) / 1000;
    check(page.consoleLines.some((l) => l.includes('remote config: no fresh settings (timed out)')), 'the request timed out');
    check(waited > 5, 'the loading screen waited for the answer: ' + waited + ' s');
  } finally {
    await context.close();
  }
});

test('a write the browser refuses is reported, kept, and saved once there is room again', async () => {
  const context = await browser(DESKTOP);
  try {
    const page = await open(context, gameUrl());
    await skipTutorial(page);
    // Fill the site's storage to the last byte.
    await page.evaluate(() => {
      let size = 1 << 20;
      for (let i = 0; size >= 1; i++) {
        try {
          window.localStorage.setItem('filler-' + i, 'x'.repeat(size));
        } catch {
          size = Math.floor(size / 2);
        }
      }
    });
    const s = await state(page);
    await page.locator('#canvas').click({ position: { x: 5, y: 5 } });
    await page.keyboard.type(letters(s.word)[0]);
    const dialog = await until('the game to say it could not save', async () => {
      const d = (await command(page, 'dump')).dialogs;
      return d.length ? d[0] : null;
    });
    check(/sav/i.test(dialog.title + ' ' + dialog.message), 'the dialog is about saving: ' + JSON.stringify(dialog));
    await shot(page, 'cannot-save');
    const stuck = await storedPrefs(page);
    await page.evaluate(() => {
      for (const k of Object.keys(window.localStorage)) if (k.startsWith('filler-')) window.localStorage.removeItem(k);
    });
    await until('the kept writes saved', async () => (await storedPrefs(page)) !== stuck, 10000);
    await command(page, 'dialog 2');   // keep playing
    const placed = (await state(page)).slots.filter((x) => x.filled).length;
    await page.reload();
    await waitState(page, ['running']);
    await onBoard(page);
    const after = (await state(page)).slots.filter((x) => x.filled).length;
    check(placed === 1 && after === 1, `the placed letter was saved: ${placed} then ${after}`);
  } finally {
    await context.close();
  }
});

test('progress exported from the page menu restores into another browser', async () => {
  const from = await browser(DESKTOP);
  let file;
  let coins;
  try {
    const page = await open(from, gameUrl());
    await skipTutorial(page);
    coins = (await state(page)).coins;
    await page.locator('#pageMenuButton').click();
    await shot(page, 'page-menu');
    const [download] = await Promise.all([page.waitForEvent('download'), page.locator('#exportButton').click()]);
    file = join(scratch, 'backup.json');
    await download.saveAs(file);
    const exported = JSON.parse(readFileSync(file, 'utf8'));
    check(JSON.stringify(exported) === JSON.stringify(await command(page, 'prefs')), 'the copy is what `prefs` prints');
  } finally {
    await from.close();
  }
  const to = await browser(DESKTOP);
  try {
    const page = await open(to, gameUrl());
    await skipTutorial(page);
    await command(page, 'press GameScene.hintButtonCallback');
    await page.locator('#pageMenuButton').click();
    await page.locator('#importFile').setInputFiles(file);
    await until('the question', async () => page.locator('#message').isVisible());
    await page.locator('#messageButtons button', { hasText: 'Restore' }).click();
    await waitState(page, ['running']);
    await onBoard(page);
    const s = await state(page);
    check(s.coins === coins && s.levels['0'] === '1-1', 'the copy was restored: ' + s.coins);
    check(await page.locator('#notice').isVisible(), 'the page says it was restored');
    // A file that is no copy changes nothing and says why.
    const bad = join(scratch, 'bad.json');
    writeFileSync(bad, '{"coins": 5}');
    await page.locator('#pageMenuButton').click();
    await page.locator('#importFile').setInputFiles(bad);
    await page.locator('#messageButtons button', { hasText: 'Restore' }).click();
    await waitState(page, ['stopped']);
    const text = await page.locator('#message').textContent();
    check(/could not be restored/.test(text) && /coins/.test(text), 'the fault is shown: ' + text);
    check(!('coins' in JSON.parse(await storedPrefs(page)).entries), 'nothing of the bad file was stored');
    await shot(page, 'import-refused');
    await page.locator('#messageButtons button', { hasText: 'Play' }).click();
    await waitState(page, ['running']);
    await onBoard(page);
    check((await state(page)).coins === coins, 'the game goes on with the progress it had');
  } finally {
    await to.close();
  }
});

test('the share button hands the screenshot over as a download, and a hidden tab shows the reminders it was allowed', async () => {
  const context = await browser(DESKTOP);
  try {
    await context.grantPermissions(['notifications'], { origin: siteServer.url.replace(/\/$/, '') });
    // The browser's notifications, as the page hands them over (headless shows none on a screen).
    await context.addInitScript(() => {
      window.shownNotifications = [];
      const Real = window.Notification;
      const Recorded = function (title, options) {
        window.shownNotifications.push({ title, body: options && options.body });
        return { close() {}, set onclick(f) { this.clicked = f; } };
      };
      Recorded.permission = 'granted';
      Recorded.requestPermission = () => Promise.resolve('granted');
      window.Notification = Real ? Recorded : Recorded;
      Object.defineProperty(navigator, 'serviceWorker', { value: undefined });
    });
    // The device clock three hours behind, less five seconds: the coin-wallet reminder (due three
    // hours after the game goes to the background) falls due about then.
    const clock = new Date(Date.now() - 3 * 3600 * 1000 + 5000).toISOString();
    const page = await open(context, gameUrl('&clock=' + encodeURIComponent(clock)));
    await skipTutorial(page);
    const [download] = await Promise.all([page.waitForEvent('download'), tapObject(page, 'shareBtn')]);
    check(/^wordlume-1-1\.png$/.test(download.suggestedFilename()), 'the screenshot is named after the level: ' + download.suggestedFilename());
    const png = readFileSync(await download.path());
    check(png.subarray(1, 4).toString() === 'PNG' && png.length > 10000, 'a real picture: ' + png.length + ' bytes');

    // The tab goes to the background: the game schedules its reminders and the page shows the due one.
    await page.evaluate(() => {
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    const scheduled = (await command(page, 'notifications')).notifications;
    check(scheduled.length >= 1, 'reminders scheduled when the tab was hidden: ' + JSON.stringify(scheduled));
    const shown = await until('a reminder shown', () => page.evaluate(() => window.shownNotifications.length && window.shownNotifications));
    check(shown.some((n) => /Free Coins/.test(n.title)), 'the coin wallet reminder: ' + JSON.stringify(shown));
  } finally {
    await context.close();
  }
});

test('a reminder the player clicked after the tab had gone opens the game with its reward', async () => {
  const context = await browser();
  try {
    let page = await open(context, gameUrl());
    await skipTutorial(page);
    const before = (await state(page)).coins;
    await page.close();
    // What the service worker opens for a clicked come-back reminder.
    const data = JSON.stringify({ title: 'Notification', data: '1' });
    page = await open(context, gameUrl('&from-notification=' + encodeURIComponent(data)));
    await onBoard(page);
    const after = await until('the come-back coins', async () => {
      const c = (await state(page)).coins;
      return c !== before ? c : null;
    });
    check(after === before + 30, `the come-back reminder pays 30 coins: ${before} -> ${after}`);
  } finally {
    await context.close();
  }
});

test('the page is installable (manifest, icons) and minds a phone: the board a centred 9:16 box, pinch zoom, 44 px buttons', async () => {
  const context = await browser();
  try {
    const page = await open(context, gameUrl());
    await skipTutorial(page);
    const manifest = await page.evaluate(async () => {
      const href = document.querySelector('link[rel=manifest]').href;
      const m = await (await fetch(href)).json();
      const icons = [];
      for (const icon of m.icons) {
        const img = new Image();
        img.src = new URL(icon.src, href).href;
        await img.decode();
        icons.push({ sizes: icon.sizes, width: img.naturalWidth, height: img.naturalHeight });
      }
      return { name: m.name, display: m.display, orientation: m.orientation, icons };
    });
    check(manifest.name === 'Wordlume' && manifest.display === 'standalone' && manifest.orientation === 'portrait',
      'the manifest: ' + JSON.stringify(manifest));
    for (const size of [192, 512])
      check(manifest.icons.some((i) => i.sizes === `${size}x${size}` && i.width === size && i.height === size), `a ${size} px icon`);
    // Phone manners: no pull-to-refresh, no double-tap zoom on the board, pinch zoom left alone,
    // the page's own buttons at least 44 CSS px.
    const manners = await page.evaluate(() => ({
      overscroll: getComputedStyle(document.body).overscrollBehaviorY,
      touch: getComputedStyle(document.getElementById('canvas')).touchAction,
      viewport: document.querySelector('meta[name=viewport]').content,
    }));
    check(manners.overscroll === 'none' && manners.touch === 'manipulation' && !/user-scalable|maximum-scale/.test(manners.viewport),
      'phone manners: ' + JSON.stringify(manners));
    // The board is the largest portrait 9:16 box the window holds, centred, drawn at the
    // screen's own pixels, also after the window turned wide.
    const box = () => page.evaluate(() => {
      const c = document.getElementById('canvas');
      const r = c.getBoundingClientRect();
      return { w: r.width, h: r.height, left: r.left, top: r.top, vw: innerWidth, vh: innerHeight, bw: c.width, bh: c.height, dpr: devicePixelRatio };
    });
    for (const viewport of [null, { width: 1200, height: 700 }]) {
      if (viewport) await page.setViewportSize(viewport);
      const fits = (b) => Math.abs(b.w - b.vw) <= 3 || Math.abs(b.h - b.vh) <= 3;
      const b = await until('the board fitted', async () => {
        const b = await box();
        return Math.abs(b.bw - b.w * b.dpr) <= 2 && fits(b) ? b : null;
      }).catch(async (e) => { throw new Error(e.message + ': ' + JSON.stringify(await box())); });
      check(Math.abs(b.w / b.h - 9 / 16) < 0.01,
        'a 9:16 box: ' + JSON.stringify(b));
      check(Math.abs(b.left * 2 + b.w - b.vw) <= 2 && Math.abs(b.top * 2 + b.h - b.vh) <= 2, 'centred: ' + JSON.stringify(b));
    }
    await shot(page, 'wide-window');
    // One finger on the board is the game's; a second one is left to the browser (pinch zoom).
    const touches = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      const touch = (id, x) => new Touch({ identifier: id, target: c, clientX: x, clientY: 300 });
      const send = (list) => {
        const e = new TouchEvent('touchstart', { bubbles: true, cancelable: true, touches: list, targetTouches: list, changedTouches: [list[list.length - 1]] });
        c.dispatchEvent(e);
        return e.defaultPrevented;
      };
      const one = send([touch(1, 100)]);
      const two = send([touch(1, 100), touch(2, 200)]);
      c.dispatchEvent(new TouchEvent('touchend', { bubbles: true, cancelable: true, touches: [], changedTouches: [touch(1, 100), touch(2, 200)] }));
      return { one, two };
    });
    check(touches.two === false, 'a second finger is not held back from the browser: ' + JSON.stringify(touches));
    await page.locator('#pageMenuButton').click();
    // Keys typed while the menu is open are the menu's, not the board's.
    const word = letters((await state(page)).word);
    await page.keyboard.type(word.join(''));
    await page.waitForTimeout(700);   // frames enough for the board to take them, were they its
    check((await state(page)).slots.every((x) => !x.filled), 'the board took no letters while the menu was open');
    for (const b of await page.locator('#pageMenuButton, #pageMenu button').all()) {
      const box = await b.boundingBox();
      check(box && box.width >= 44 && box.height >= 44, 'a button of at least 44 px: ' + JSON.stringify(box));
    }
  } finally {
    await context.close();
  }
});

// The page's "⋯" button covers no part of the board: in the bar the board leaves free where
// there is one a finger fits in, else on the pad panel's free corner, clear of everything there is
// to tap. Each row: a window, and where the button is expected.
test('the page\'s menu button keeps off the board wherever the window leaves room, and off its buttons where not', async () => {
  const context = await browser(PHONE);
  try {
    const page = await open(context, gameUrl());
    await skipTutorial(page);
    await page.locator('#pageMenuButton').waitFor({ state: 'visible' });
    const sizes = [
      { width: 390, height: 844, where: 'top' },      // a tall phone: bars above and below
      { width: 360, height: 740, where: 'top' },      // bars just big enough
      { width: 1280, height: 800, where: 'side' },    // a wide window: bars beside
      { width: 600, height: 800, where: 'side' },
      { width: 360, height: 640, where: 'board' },    // exactly 9:16: no bars
      { width: 450, height: 800, where: 'board' },
      { width: 400, height: 700, where: 'board' },    // bars too thin for a finger
    ];
    for (const size of sizes) {
      await page.setViewportSize({ width: size.width, height: size.height });
      // The window's resize events are dispatched before a frame's animation callbacks.
      await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
      const name = `${size.width}x${size.height}`;
      const got = await until('the layout at ' + name, async () => {
        const g = await page.evaluate(() => {
          const b = document.getElementById('pageMenuButton');
          const r = b.getBoundingClientRect(), c = document.getElementById('canvas').getBoundingClientRect();
          const hit = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
          return { where: b.dataset.where, b: { left: r.left, top: r.top, right: r.right, bottom: r.bottom, w: r.width, h: r.height },
            c: { left: c.left, top: c.top, right: c.right, bottom: c.bottom, w: c.width }, vw: innerWidth, vh: innerHeight,
            reachable: !!hit && b.contains(hit) };
        });
        const fitted = Math.abs(g.c.w - Math.floor(Math.min(g.vw, (g.vh * 9) / 16))) <= 1 &&
          Math.abs(g.c.left * 2 + g.c.w - g.vw) <= 2;
        return g.vw === size.width && g.vh === size.height && fitted ? g : null;
      });
      const { b, c } = got;
      const what = name + ': ' + JSON.stringify(got);
      check(got.where === size.where, 'the button is in the expected place at ' + what);
      check(b.w >= 44 && b.h >= 44, 'a 44 px target at ' + what);
      check(b.left >= 0 && b.top >= 0 && b.right <= got.vw && b.bottom <= got.vh, 'inside the window at ' + what);
      check(got.reachable, 'nothing covers the button at ' + what);
      const overlaps = (r) => b.left < r.right && r.left < b.right && b.top < r.bottom && r.top < b.bottom;
      if (size.where !== 'board') {
        check(!overlaps(c), 'the button is off the board at ' + what);
      } else {
        // On the board: clear of the hint button (with its ring) and of the pad's lowest row.
        const scale = c.w / 720;
        for (const [object, half] of [['btnHintUI', 56], ['alpha11', 31], ['alpha12', 31]]) {
          const at = await page.evaluate((n) => window.wordlume.where(n), object);
          const box = { left: at.x - half * scale, right: at.x + half * scale, top: at.y - half * scale, bottom: at.y + half * scale };
          check(!overlaps(box), `the button is clear of ${object} at ${what} (${JSON.stringify(box)})`);
        }
      }
      await shot(page, 'menu-button-' + name);
    }
    // Touch and the keyboard both reach it, on the board and beside it.
    await page.locator('#pageMenuButton').tap();
    check(await page.locator('#pageMenu').isVisible(), 'a tap opens the page menu');
    await page.locator('#closeMenuButton').click();
    // Tab on the board is the game's; from the rest of the page it reaches the button.
    await page.setViewportSize({ width: 390, height: 844 });
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    await page.mouse.click(5, 5);   // beside the board, in the bar above it
    await page.keyboard.press('Tab');
    check(await page.evaluate(() => document.activeElement && document.activeElement.id) === 'pageMenuButton',
      'Tab from beside the board reaches the button');
    await page.keyboard.press('Enter');
    check(await page.locator('#pageMenu').isVisible(), 'Enter on the focused button opens the page menu');
    // The menu's words are in the game's fonts, served beside the page (for a browser that does
    // not have them installed, as this machine does).
    const faces = await page.evaluate(async () => {
      await document.fonts.ready;
      const inUse = [...document.fonts].filter((f) => f.status === 'loaded').map((f) => f.family.replace(/"/g, ''));
      const served = [];
      for (const file of ['fonts/Quicksand-Bold.ttf', 'fonts/Lato-Regular.ttf']) {
        try { await new FontFace('served', `url("${file}")`).load(); served.push(file); } catch { /* missing */ }
      }
      return { inUse, served };
    });
    check(faces.inUse.includes('Wordlume Title') && faces.inUse.includes('Wordlume Text') && faces.served.length === 2,
      'the page\'s fonts are in use and served: ' + JSON.stringify(faces));
    await shot(page, 'menu-button-menu-open');
  } finally {
    await context.close();
  }
});

test('without WebAssembly or without storage the page says so plainly', async () => {
  const context = await browser(DESKTOP);
  try {
    const noWasm = await context.newPage();
    await noWasm.addInitScript(() => { delete window.WebAssembly; });
    await noWasm.goto(gameUrl());
    await waitState(noWasm, ['failed']);
    const text = await noWasm.locator('#message').textContent();
    check(/cannot run Wordlume/.test(text) && /WebAssembly/.test(text), 'the page says why: ' + text);
    check(!siteServer.requests.slice(-3).includes('/wordlume.wasm'), 'nothing more is downloaded');
    await shot(noWasm, 'no-webassembly');
    await noWasm.close();

    const noStorage = await context.newPage();
    await noStorage.addInitScript(() => {
      Object.defineProperty(window, 'localStorage', {
        configurable: true,
        get() { throw new DOMException('The page may not keep data.', 'SecurityError'); },
      });
    });
    await noStorage.goto(gameUrl());
    await waitState(noStorage, ['running']);
    const dialog = await until('the game to say it cannot save', async () => {
      const d = (await command(noStorage, 'dump')).dialogs;
      return d.length ? d[0] : null;
    });
    check(/cannot be saved/.test(dialog.title) && /SecurityError/.test(dialog.message) && /this browser/.test(dialog.message),
      'the game says what and where: ' + JSON.stringify(dialog));
    check(/not letting Wordlume keep your progress/.test(await noStorage.locator('#notice').textContent()), 'and so does the page');
    await shot(noStorage, 'no-storage');
  } finally {
    await context.close();
  }
});

test('after the first visit the game starts without a network', async () => {
  const context = await browser();
  const own = await startSite(site);   // its own server, to be shut down
  try {
    const url = own.url + '?seed=7';
    let page = await open(context, url);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await until('the offline copy', async () => page.evaluate(async () => {
      const names = await caches.keys();
      for (const n of names) {
        const c = await caches.open(n);
        if (await c.match('wordlume.wasm')) return true;
      }
      return false;
    }));
    await page.close();
    await own.close();
    page = await open(context, url);
    await onBoard(page);
    await shot(page, 'offline');
  } finally {
    await context.close();
  }
});

// ---- running them -------------------------------------------------------------------------------
let passed = 0, failed = 0;
try {
  siteServer = await startSite(site);
  services = await startServices({ datetime: DATETIME, settings: SETTINGS });
  for (const t of tests) {
    if (filter && !t.name.includes(filter)) continue;
    const began = Date.now();
    try {
      await t.fn();
      passed++;
      console.log(`ok - ${t.name} (${((Date.now() - began) / 1000).toFixed(1)} s)`);
    } catch (e) {
      failed++;
      console.log(`not ok - ${t.name}\n  ${String(e && e.stack ? e.stack : e).split('\n').slice(0, 4).join('\n  ')}`);
    }
  }
} finally {
  await siteServer?.close();
  await services?.close();
  rmSync(scratch, { recursive: true, force: true });
}
console.log(`screenshots: ${shots}`);
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
