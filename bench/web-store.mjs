// What saving costs in a browser: the game's preference store writes its whole text to
// localStorage at every commit. Plays a new player's first level in headless Chromium and times
// (1) a placed letter and its take-back, each one player action and one commit, through the
// automation, and (2) the bare localStorage.setItem of the store's text as it stands.
//   node bench/web-store.mjs SITE_FOLDER [ROUNDS]
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { execFileSync } from 'node:child_process';
import { chromium } from 'playwright-core';
import { startSite } from '../tests/web/server.mjs';

const site = process.argv[2];
const rounds = Number(process.argv[3] || 200);
if (!site) {
  console.error('usage: node bench/web-store.mjs SITE_FOLDER [ROUNDS]');
  process.exit(2);
}
const executablePath = process.env.CHROMIUM || execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
const profile = mkdtempSync(join(tmpdir(), 'wordlume-bench-'));
const server = await startSite(site);
const context = await chromium.launchPersistentContext(profile, {
  executablePath, headless: true,
  args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'],
  chromiumSandbox: typeof process.getuid === 'function' && process.getuid() !== 0,
});
try {
  const page = await context.newPage();
  await page.goto(server.url + '?seed=7');
  await page.waitForFunction(() => window.wordlumePageState && window.wordlumePageState.state === 'running', null, { timeout: 60000 });
  await page.waitForFunction(() => window.wordlume.command('dump').screen === 'GameScene', null, { timeout: 60000, polling: 100 });
  await page.waitForFunction(() => window.wordlume.command('press TutorialAlertUI.skipTutorial').ok, null, { timeout: 30000, polling: 100 });
  await page.evaluate(() => window.wordlume.command('dialog 1'));
  const figures = await page.evaluate((n) => {
    const word = window.wordlume.command('state').word.replace(/-/g, '');
    const median = (xs) => xs.sort((a, b) => a - b)[Math.floor(xs.length / 2)];
    const action = [];
    for (let i = 0; i < n; i++) {
      let t = performance.now();
      window.wordlume.command('key ' + word[0]);
      action.push(performance.now() - t);
      t = performance.now();
      window.wordlume.command('key backspace');
      action.push(performance.now() - t);
    }
    const text = window.localStorage.getItem('wordlume.prefs');
    const write = [];
    for (let i = 0; i < n; i++) {
      const t = performance.now();
      window.localStorage.setItem('wordlume.prefs', text);
      write.push(performance.now() - t);
    }
    return { storeBytes: text.length, actionMedianMs: median(action), actionP99Ms: action.sort((a, b) => a - b)[Math.floor(action.length * 0.99)],
      setItemMedianMs: median(write) };
  }, rounds);
  console.log(JSON.stringify(figures));
} finally {
  await context.close();
  await server.close();
  rmSync(profile, { recursive: true, force: true });
}
