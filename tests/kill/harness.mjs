#!/usr/bin/env node
// Kills the game in the middle of a scripted play-through and checks what a restart finds.
//
// The play-through is a new player's first eleven levels: typed answers, a wrong letter taken
// back, every hint (free and paid), the solve hint paid and made free by both picture names, the
// level rewards claimed, and the step from main level 1 to 2. It is first played once without a
// kill, through the automation interface, and the state of the store is noted after every
// command. Then, for a kill point K, the same commands run again until the game ends itself
// right after its K-th commit (WORDLUME_EXIT_AFTER_COMMIT), or until it is killed at a random
// moment; a new start must then find:
//   - progress the uninterrupted play had at some moment: the coins with exactly the levels,
//     hints and marks they paid for (never more coins, no level skipped, no hint lost or free);
//   - a board that typing solves: placed letters taken back with Backspace, the empty slots
//     typed, and the level moves on with its reward.
//
//   node tests/kill/harness.mjs --game build/test/wordlume             every commit of the play
//   node tests/kill/harness.mjs --game ... --soak 1000 [--seed N]      random kills (bench/)
// Options: --work DIR (scratch folder), --jobs N (runs at once), --max-points N (a spread of at
// most N commit points). Prints one JSON line of figures; exits 1 when anything was wrong.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import readline from 'node:readline';

const EXIT_AFTER_COMMIT = 86;   // SqlitePreferenceStore::kExitCodeAfterCommit
const RUN_TIMEOUT_MS = 120000;

// ---- options
const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
};
const game = option('--game');
if (!game) {
  console.error('usage: harness.mjs --game PATH [--soak N] [--seed N] [--work DIR] [--jobs N] [--max-points N]');
  process.exit(2);
}
const soak = Number(option('--soak', 0));
const jobs = Math.max(1, Number(option('--jobs', 2)));
const maxPoints = Number(option('--max-points', 0));
let seed = Number(option('--seed', Date.now() % 100000));
const work = path.resolve(option('--work', path.join(os.tmpdir(), `wordlume-kill-${process.pid}`)));
fs.rmSync(work, { recursive: true, force: true });
fs.mkdirSync(work, { recursive: true });

const gameArgs = (dataDir, script) => ['--headless', '--data-dir', dataDir, '--seed', '7', '--clock',
  '2026-12-22T10:00:00+00:00', '--world-time-url', 'http://127.0.0.1:9', '--script', script];
const gameEnv = (extra = {}) => ({ ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy', ...extra });

// A random number generator of our own, so a soak can be repeated with its seed.
function random() {
  seed = (seed * 1103515245 + 12345) % 2147483648;
  return seed / 2147483648;
}

// ---- a game driven line by line: every command answers one JSON line
class Session {
  constructor(dataDir) {
    this.proc = spawn(game, gameArgs(dataDir, '-'), { env: gameEnv(), stdio: ['pipe', 'pipe', 'pipe'] });
    this.proc.stderr.on('data', (d) => { this.log = (this.log + d).slice(-4000); });
    this.log = '';
    this.lines = [];
    this.waiting = null;
    readline.createInterface({ input: this.proc.stdout }).on('line', (line) => {
      if (this.waiting) { const w = this.waiting; this.waiting = null; w(line); } else this.lines.push(line);
    });
    this.ended = new Promise((resolve) => this.proc.on('close', (code, signal) => resolve({ code, signal })));
  }
  async send(command) {
    this.proc.stdin.write(command + '\n');
    const line = this.lines.length ? this.lines.shift() : await Promise.race([
      new Promise((resolve) => { this.waiting = resolve; }),
      this.ended.then(() => null)]);
    if (line === null) throw new Error(`the game ended at "${command}": ${this.log}`);
    const answer = JSON.parse(line);
    if (answer && answer.error) throw new Error(`"${command}" failed: ${answer.error}`);
    return answer;
  }
  async quit() {
    this.proc.stdin.end('quit\n');
    return this.ended;
  }
}

// ---- what must survive: the progress keys, decoded
const PROGRESS_KEYS = ['value', 'mlvalue', 'slvalue', 'catZOQ', 'svlZOQCat', 'mvlZOQCat',
  'freeExpose', 'freeRemove', 'freeSolve', 'free1stPic', 'free2ndPic', 'scvalue',
  'hfpiccc0', 'hspiccc0', 'hexpoo0', 'hremvoo0', 'hsolvee0', 'ellisttt0', 'othrlisttt0', 'rndllisttt0'];
function progressOf(prefs) {
  const out = {};
  for (const k of PROGRESS_KEYS) {
    const v = prefs[k];
    out[k] = v === undefined ? null : v.decoded !== undefined ? v.decoded : v.int !== undefined ? v.int : v.text;
  }
  return JSON.stringify(out);
}

// Takes back every letter the player placed, then types the empty slots; the level must move on
// and pay its reward. Returns a text saying what went wrong, or ''.
async function solveByTyping(s) {
  let st = await s.send('state');
  const word = (st.word || '').replace('-', '');
  if (!word) return '';                       // nothing left to play
  const category = String(st.category);
  const level = st.levels[category];
  const coins = st.coins;
  const placed = st.pad.filter((t) => t.inSlot && !t.fixed).length;
  for (let i = 0; i < placed; ++i) await s.send('key backspace');
  st = await s.send('state');
  if (st.pad.some((t) => t.inSlot && !t.fixed)) return 'placed letters could not be taken back';
  for (const slot of [...st.slots].sort((a, b) => a.index - b.index)) {
    if (slot.filled) {
      if (slot.letter.toLowerCase() !== word[slot.index].toLowerCase())
        return `slot ${slot.index} holds a fixed "${slot.letter}" where "${word[slot.index]}" belongs`;
      continue;
    }
    await s.send(`key ${word[slot.index].toLowerCase()}`);
  }
  st = await s.send('state');
  if (st.levels[category] === level) return `typing "${word}" did not solve level ${level}`;
  const paid = st.coins - coins;
  if (paid !== 2 && paid !== 20) return `level ${level} paid ${paid} coins`;
  return '';
}

// ---- the play-through, played once through the automation interface
async function referenceRun() {
  const dir = path.join(work, 'reference');
  const s = new Session(dir);
  const commands = [];
  const states = new Set();
  const note = async () => states.add(progressOf(await s.send('prefs')));
  await note();   // the first frame has run the start-up
  const run = async (command) => {
    commands.push(command);
    const answer = await s.send(command);
    await note();
    return answer;
  };
  const hint = async (choice) => {
    await run('press GameScene.hintButtonCallback');
    await run('wait 0.6');
    await run(`press HintMenu.${choice}`);
    await run('wait 1');
  };
  const typeRest = async () => {
    const st = await s.send('state');
    const word = st.word.replace('-', '');
    for (const slot of [...st.slots].sort((a, b) => a.index - b.index))
      if (!slot.filled) await run(`key ${word[slot.index]}`);
  };
  const claim = async () => {
    await run('wait 2');
    await run('press QuestCompleteUI.claimButtonClicked');
    // In small steps, so that every state between the next level's set-up and the decision
    // after the coin clip (the level-up screen pays its coins there) is noted.
    for (let i = 0; i < 20; ++i) await run('wait 0.2');
  };
  const expectLevel = async (id) => {
    const st = await s.send('state');
    if (st.levels['0'] !== id) throw new Error(`the play-through reached ${st.levels['0']}, not ${id}`);
  };

  // No adverts in this play-through: the network has none to give.
  await run('ads interstitial nofill');
  await run('ads rewarded nofill');
  await run('wait 3');
  // 1-1: a wrong letter taken back, then the word
  const pad = (await s.send('state')).pad;
  const decoy = pad.find((t) => !'armchair'.includes(t.letter)).letter;
  await run(`key ${decoy}`);
  await run('key backspace');
  await typeRest();
  await claim();
  // 1-2: the free expose and the free decoy removal
  await expectLevel('1-2');
  await hint('ExporeButtonCallBack');
  await hint('removeButtonCallBack');
  await typeRest();
  await claim();
  // 1-3: the free solve
  await hint('solveButtonCallBack');
  await claim();
  // 1-4: both picture names free, which makes the solve free too
  await hint('showFirstPictureCallBack');
  await hint('showSecondPictureCallBack');
  await hint('solveButtonCallBack');
  await claim();
  // 1-5: a paid solve
  await hint('solveButtonCallBack');
  await claim();
  // 1-6: a paid expose and a paid removal
  await hint('ExporeButtonCallBack');
  await hint('removeButtonCallBack');
  await typeRest();
  await claim();
  // 1-7 .. 2-1 typed, across the main level
  for (let i = 0; i < 5; ++i) {
    await typeRest();
    await claim();
  }
  await expectLevel('2-2');
  const final = await s.send('state');
  // (the level-up screen of main level 2 pays its 10)
  if (final.coins !== 40) throw new Error(`the play-through ends with ${final.coins} coins, not 40`);
  const end = await s.quit();
  if (end.code !== 0) throw new Error(`the reference run ended with ${end.code}: ${s.log}`);
  return { commands, states };
}

// ---- one kill and its check
function runToKill(dataDir, scriptFile, { afterCommit, afterMs }) {
  return new Promise((resolve) => {
    const env = afterCommit ? gameEnv({ WORDLUME_EXIT_AFTER_COMMIT: String(afterCommit) }) : gameEnv();
    const proc = spawn(game, gameArgs(dataDir, scriptFile), { env, stdio: ['ignore', 'ignore', 'pipe'] });
    let log = '';
    proc.stderr.on('data', (d) => { log = (log + d).slice(-4000); });
    const guard = setTimeout(() => proc.kill('SIGKILL'), afterMs !== undefined ? afterMs : RUN_TIMEOUT_MS);
    proc.on('close', (code, signal) => { clearTimeout(guard); resolve({ code, signal, log }); });
  });
}

async function check(dataDir, states) {
  const s = new Session(dataDir);
  try {
    const found = progressOf(await s.send('prefs'));
    if (!states.has(found)) return `the store holds progress the play never had: ${found}`;
    await s.send('ads interstitial nofill');
    await s.send('ads rewarded nofill');
    await s.send('wait 3');
    const why = await solveByTyping(s);
    if (why) return why;
    const end = await s.quit();
    if (end.code !== 0) return `the restarted game ended with ${end.code}`;
    return '';
  } catch (e) {
    return String(e.message || e);
  } finally {
    s.proc.kill('SIGKILL');
  }
}

async function killAndCheck(label, how, reference, scriptFile) {
  const dataDir = path.join(work, label);
  let end = await runToKill(dataDir, scriptFile, how);
  // A kill at a random moment that came after the run had ended is tried again, earlier.
  for (let tries = 0; how.afterMs !== undefined && end.code === 0 && tries < 10; ++tries) {
    fs.rmSync(dataDir, { recursive: true, force: true });
    how = { afterMs: Math.floor(how.afterMs * random()) };
    end = await runToKill(dataDir, scriptFile, how);
  }
  let result;
  if (how.afterCommit && end.code === 0) result = { finished: true };
  else if (how.afterCommit && end.code !== EXIT_AFTER_COMMIT)
    result = { anomaly: `${label}: the game ended with ${end.code ?? end.signal} before its kill: ${end.log}` };
  else if (how.afterMs !== undefined && end.code === 0) result = { finished: true };
  else {
    const why = await check(dataDir, reference.states);
    result = why ? { anomaly: `${label}: ${why}` } : {};
  }
  if (!result.anomaly) fs.rmSync(dataDir, { recursive: true, force: true });
  return result;
}

// Runs tasks with a few at a time.
async function pool(tasks) {
  const results = new Array(tasks.length);
  let next = 0;
  await Promise.all(Array.from({ length: Math.min(jobs, tasks.length) }, async () => {
    while (next < tasks.length) {
      const i = next++;
      results[i] = await tasks[i]();
    }
  }));
  return results;
}

// The number of commits of the whole play-through: the first K after which it ends by itself.
async function countCommits(reference, scriptFile) {
  let lo = 0, hi = 64;   // lo: a kill point reached; hi: not known to be reached
  for (;;) {
    const r = await runToKill(path.join(work, `count-${hi}`), scriptFile, { afterCommit: hi });
    fs.rmSync(path.join(work, `count-${hi}`), { recursive: true, force: true });
    if (r.code !== EXIT_AFTER_COMMIT) break;
    lo = hi;
    hi *= 2;
  }
  while (hi - lo > 1) {
    const mid = Math.floor((lo + hi) / 2);
    const r = await runToKill(path.join(work, `count-${mid}`), scriptFile, { afterCommit: mid });
    fs.rmSync(path.join(work, `count-${mid}`), { recursive: true, force: true });
    if (r.code === EXIT_AFTER_COMMIT) lo = mid; else hi = mid;
  }
  return lo;
}

async function main() {
  const started = Date.now();
  const reference = await referenceRun();
  const scriptFile = path.join(work, 'playthrough.wls');
  fs.writeFileSync(scriptFile, reference.commands.join('\n') + '\nquit\n');
  const commits = await countCommits(reference, scriptFile);

  let tasks;
  if (soak > 0) {
    // Half at a random commit, half at a random moment of the run (inside a commit too).
    const t0 = Date.now();
    await runToKill(path.join(work, 'timing'), scriptFile, {});
    const runMs = Date.now() - t0;
    tasks = Array.from({ length: soak }, (_, i) => {
      const how = i % 2 ? { afterCommit: 1 + Math.floor(random() * commits) } : { afterMs: Math.floor(random() * runMs) };
      return () => killAndCheck(`soak-${i}`, how, reference, scriptFile);
    });
  } else {
    let points = Array.from({ length: commits }, (_, i) => i + 1);
    if (maxPoints > 0 && points.length > maxPoints)
      points = Array.from({ length: maxPoints }, (_, i) => points[Math.floor(i * points.length / maxPoints)]);
    tasks = points.map((k) => () => killAndCheck(`commit-${k}`, { afterCommit: k }, reference, scriptFile));
  }
  const results = await pool(tasks);
  const anomalies = results.filter((r) => r.anomaly).map((r) => r.anomaly);
  const kills = results.filter((r) => !r.finished).length;
  for (const a of anomalies) console.error(a);
  console.log(JSON.stringify({
    mode: soak > 0 ? 'soak' : 'every commit', commitsInPlayThrough: commits, commands: reference.commands.length,
    kills, ranToTheEnd: results.length - kills, anomalies: anomalies.length,
    seconds: Math.round((Date.now() - started) / 100) / 10, ...(soak > 0 ? { seed: Number(option('--seed', 0)) || undefined } : {}),
  }));
  if (!anomalies.length) fs.rmSync(work, { recursive: true, force: true });
  process.exit(anomalies.length ? 1 : 0);
}

main().catch((e) => {
  console.error(String(e.stack || e));
  process.exit(1);
});
