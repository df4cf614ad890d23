#!/usr/bin/env node
// The web build's figures in headless Chromium (Debian's chromium, driven by playwright-core):
// the time to the first frame and to the board's first frame, what a frame costs while tiles fly
// (typing the answer of a new player's first level), and what an idle page costs.
//   node bench/web-figures.mjs [SITE_FOLDER] [--runs N] [--shot FILE.png]
// SITE_FOLDER defaults to build/web/site (scripts/web/build.sh makes it). The page is served by
// scripts/web/serve.mjs on 127.0.0.1, so the download takes no time here: the start-up figures
// are compiling the wasm and starting the game, not the network (see the compressed sizes for that).
// How it measures: the game sets the performance marks "wordlume-first-frame" and
// "wordlume-playable" (times since the navigation began), and wl_web_frame_stats() gives the
// main-thread time of each animation callback that ran a frame, and of those that had nothing to
// do. The idle page's CPU is Chromium's own count of the main thread's task time (DevTools
// Performance.getMetrics "TaskDuration") over 10 s, beside the same for an empty page whose
// script only asks for every animation frame (what any page that animates costs at the least).
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { chromium } from 'playwright-core';
import { createServer } from '../scripts/web/serve.mjs';

const args = process.argv.slice(2);
const opt = (name, dflt) => (args.includes(name) ? args[args.indexOf(name) + 1] : dflt);
const site = args.find((a, i) => !a.startsWith('--') && !['--runs', '--shot'].includes(args[i - 1])) ?? 'build/web/site';
const runs = Number(opt('--runs', '5'));
const shot = opt('--shot', '');
if (!fs.existsSync(path.join(site, 'wordlume.wasm'))) {
  console.error(`web-figures: no wordlume.wasm in ${site} (build it with scripts/web/build.sh)`);
  process.exit(2);
}

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const round = (x, d = 1) => Number(x.toFixed(d));

// The first download: every file the page fetches before the board is playable.
function downloadSizes(files) {
  let raw = 0, gz = 0, br = 0;
  for (const f of files) {
    const bytes = fs.readFileSync(path.join(site, f));
    raw += bytes.length;
    gz += zlib.gzipSync(bytes, { level: 9 }).length;
    br += zlib.brotliCompressSync(bytes, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
  }
  return { files, rawMB: round(raw / 1e6, 2), gzipMB: round(gz / 1e6, 2), brotliMB: round(br / 1e6, 2) };
}

const server = createServer(site);
await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
  args: ['--no-sandbox', '--autoplay-policy=no-user-gesture-required'],
});

const stats = async (page) => JSON.parse(await page.evaluate(() => Module.ccall('wl_web_frame_stats', 'string')));
const resetStats = (page) => page.evaluate(() => Module.ccall('wl_web_reset_frame_stats', null));

try {
  const starts = [];
  let page, fetched, saveProblem;
  for (let run = 0; run < runs; run++) {
    if (page) await page.context().close();
    const context = await browser.newContext({ viewport: { width: 450, height: 800 } });   // nothing cached
    page = await context.newPage();
    fetched = new Set();
    saveProblem = false;
    page.on('request', (r) => fetched.add(new URL(r.url()).pathname.replace(/^\//, '') || 'index.html'));
    page.on('console', (m) => { if (m.text().includes('Progress cannot be saved')) saveProblem = true; });
    page.on('pageerror', (e) => console.error(`page error: ${e.message}`));
    await page.goto(url);
    await page.waitForFunction(() => performance.getEntriesByName('wordlume-playable').length > 0, null, { timeout: 60000 });
    const marks = await page.evaluate(() => Object.fromEntries(performance.getEntriesByType('mark').map((m) => [m.name, m.startTime])));
    starts.push({ firstFrameMs: marks['wordlume-first-frame'], playableMs: marks['wordlume-playable'] });
  }

  await page.waitForTimeout(1500);
  if (saveProblem) {
    await page.keyboard.press('Escape');   // "play without saving"
    await page.waitForTimeout(500);
  }

  // Idle: the board of the first level, left alone for 10 s once everything settled.
  await page.waitForTimeout(4000);
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  const task = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  await resetStats(page);
  const t0 = await task();
  await page.waitForTimeout(10000);
  const idleCpu = (await task()) - t0;
  const idle = await stats(page);

  // The least a page costs that is called back every display frame.
  const empty = await browser.newPage({ viewport: { width: 450, height: 800 } });
  await empty.setContent('<canvas width="450" height="800"></canvas><script>const t = () => requestAnimationFrame(t); t();</script>');
  await empty.waitForTimeout(3000);
  const emptyCdp = await empty.context().newCDPSession(empty);
  await emptyCdp.send('Performance.enable');
  const emptyTask = async () => (await emptyCdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const e0 = await emptyTask();
  await empty.waitForTimeout(10000);
  const emptyCpu = (await emptyTask()) - e0;
  await empty.close();

  // Play: type the first level's answer, a letter every quarter second, then the level-complete flow.
  await resetStats(page);
  const rafStart = await page.evaluate(() => {
    window.wlRaf = 0;
    const tick = () => { window.wlRaf++; requestAnimationFrame(tick); };
    requestAnimationFrame(tick);
    return performance.now();
  });
  for (const letter of 'armchair') {
    await page.keyboard.press(letter);
    await page.waitForTimeout(250);
  }
  await page.waitForTimeout(3000);
  const [raf, rafEnd] = await page.evaluate(() => [window.wlRaf, performance.now()]);
  const play = await stats(page);
  const playSeconds = (rafEnd - rafStart) / 1000;
  if (shot) await page.screenshot({ path: shot });

  const result = {
    download: downloadSizes([...fetched].filter((f) => fs.existsSync(path.join(site, f))).sort()),
    start: {
      runs,
      firstFrameMs: round(median(starts.map((s) => s.firstFrameMs))),
      playableMs: round(median(starts.map((s) => s.playableMs))),
      each: starts.map((s) => round(s.playableMs)),
    },
    play: {
      seconds: round(playSeconds), displayFrames: raf, gameFrames: play.frames,
      gameFps: round(play.frames / playSeconds), p50Ms: round(play.p50Ms, 2), p95Ms: round(play.p95Ms, 2),
      p99Ms: round(play.p99Ms, 2), maxMs: round(play.maxMs, 2),
    },
    idle: {
      seconds: 10, framesRun: idle.frames, callbacksSkipped: idle.skipped,
      skippedMeanMs: round(idle.skippedMeanMs, 3), mainThreadCpuPercent: round((idleCpu / 10) * 100, 2),
      emptyPageCpuPercent: round((emptyCpu / 10) * 100, 2),
    },
  };
  console.log(JSON.stringify(result, null, 2));
} finally {
  await browser.close();
  server.close();
}
