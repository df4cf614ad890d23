#!/usr/bin/env node
// Checks the level texts, the picture manifest and the quest list that the
// game carries. Prints one line per problem, naming the file and the level,
// and exits non-zero when there is any.
//
// usage: node tools/validate-levels.mjs [repo-root]
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { PICTURE_SETS, pictureSetDir, pictureSetOf, pictureFilePath } from './lib/pictures.mjs';
import { CATEGORY_FILES, normalizeWord, leftToRight } from './lib/levels.mjs';

// Minimum number of levels per category, and the general category's shape.
export const MIN_LEVELS = { general: 400, kids: 104, logo: 49, daily: 250 };
export const GENERAL_PER_MAIN = 10;
export const GENERAL_MIN_MAINS = 40;
export const ROW_MAX = 10;
// How many levels of one general main level may share a word part.
export const PART_MAX = 2;

// The fourteen quests, in id order: coins, description, type, count.
export const QUESTS = [
  [15, 'Use Facebook share from settings', 0],
  [15, 'Use Twitter share from settings.', 1],
  [15, 'Send feedback email from settings.', 2],
  [5, 'Solve 5 quests in a row without using hint.', 3, 5],
  [15, 'Solve 10 quests in a row without using hint.', 3, 10],
  [20, 'Solve 15 quests in a row without using hint.', 3, 15],
  [10, "Spend coins to use Hint 'Remove Letters'", 4],
  [10, "Spend coins to use Hint 'Expose Letter'", 5],
  [20, "Spend coins to use Hint 'Solve This Question'", 6],
  [15, "Spend coins to Use Hint 'Show First Picture'", 7],
  [15, "Spend coins to Use Hint 'Show Second Picture'", 8],
  [5, 'Watch a video Ad to earn coins.', 9],
  [10, 'Claim Daily Reward', 10, 1],
  [30, 'Claim Daily Reward 5 consective days.', 11, 5],
];

// Pictures of a set that the game crops to a view box must lie inside it:
// renders each at one pixel a unit and looks for paint outside the box.
export async function croppedPictureProblems(root, manifest) {
  const problems = [];
  const wanted = Object.entries(manifest).filter(([, f]) => { const s = pictureSetOf(f); return s && PICTURE_SETS[s].viewBox; });
  if (!wanted.length) return problems;
  let Resvg;
  try { ({ Resvg } = await import('@resvg/resvg-js')); } catch { return ['@resvg/resvg-js is not installed (run "npm ci"): cannot check the cropped pictures']; }
  for (const [name, file] of wanted) {
    const full = pictureFilePath(root, file);
    if (!fs.existsSync(full)) continue;
    const [bx, by, bw, bh] = PICTURE_SETS[pictureSetOf(file)].viewBox.split(' ').map(Number);
    const text = fs.readFileSync(full, 'utf8');
    const vb = (text.match(/viewBox="([^"]+)"/) || [])[1];
    if (!vb) { problems.push(`data/pictures.json: "${name}" -> ${file} has no viewBox`); continue; }
    const [vx, vy, vw] = vb.split(/[\s,]+/).map(Number);
    let img;
    try { img = new Resvg(text, { fitTo: { mode: 'width', value: Math.round(vw) } }).render(); } catch (err) {
      problems.push(`data/pictures.json: "${name}" -> ${file} does not render: ${err.message}`);
      continue;
    }
    const { width: w, height: h } = img;
    const px = img.pixels;
    let spill = false;
    for (let y = 0; y < h && !spill; y++) {
      for (let x = 0; x < w; x++) {
        if (px[(y * w + x) * 4 + 3] <= 10) continue;
        const ux = vx + x, uy = vy + y;
        if (ux < bx - 0.5 || uy < by - 0.5 || ux + 1 > bx + bw + 0.5 || uy + 1 > by + bh + 0.5) { spill = true; break; }
      }
    }
    if (spill) problems.push(`data/pictures.json: "${name}" -> ${file} spills out of the view box ${bx} ${by} ${bw} ${bh} that the game shows`);
  }
  return problems;
}

const isObject = (v) => v !== null && typeof v === 'object' && !Array.isArray(v);

// Captions as letters only, the way they must add up to the answer.
const letters = (s) => s.toLowerCase().replace(/[^a-z]/g, '');


function permutations(list) {
  if (list.length <= 1) return [list];
  return list.flatMap((x, k) => permutations([...list.slice(0, k), ...list.slice(k + 1)]).map((rest) => [x, ...rest]));
}

// A level whose captions spell its answer must spell it as the pictures are
// shown; captions that name a group ("apple, banana, grapes" for "fruit")
// spell nothing and are free.
function captionOrderProblem(e) {
  if (!Array.isArray(e.n) || e.n.length < 2 || typeof e.w !== 'string') return null;
  const want = letters(e.w);
  const shown = leftToRight(e.n);
  if (shown.map(letters).join('') === want) return null;
  if (!permutations(e.n).some((p) => p.map(letters).join('') === want)) return null;
  return `captions read "${shown.join(' ')}" left to right, not "${e.w}"` +
    (e.n.length === 3 ? ' (the board shows picture 1 left, 0 in the middle, 2 right)' : '');
}

function checkEntry(e, where, problems, ctx) {
  const say = (msg) => problems.push(`${where}: ${msg}`);
  if (!isObject(e)) { say('entry is not an object'); return null; }
  for (const k of Object.keys(e)) if (!['l', 'w', 'i', 'n'].includes(k)) say(`unknown member "${k}"`);
  const { main, category, manifest, root } = ctx;
  if (typeof e.l !== 'string') say('"l" (level id) missing or not text');
  else {
    const m = /^([1-9][0-9]*)-([1-9][0-9]*)$/.exec(e.l);
    if (!m) say(`id "${e.l}" is not of the form M-S`);
    else if (m[1] !== main) say(`id "${e.l}" sits under main level ${main}`);
  }
  let pictures = 0;
  if (!Array.isArray(e.i)) say('"i" (pictures) missing or not a list');
  else {
    pictures = e.i.length;
    if (pictures < 1 || pictures > 3) say(`${pictures} pictures (1 to 3 allowed)`);
    const names = new Set();
    const sets = new Set();
    for (const p of e.i) {
      if (typeof p !== 'string' || !p) { say('picture name is not text'); continue; }
      const name = p.replace(/\.(jpg|png)$/, '');
      if (!manifest || !Object.hasOwn(manifest, name)) {
        if (names.has(name)) say(`picture "${name}" is shown twice`);
        names.add(name);
        if (manifest) say(`picture "${name}" is not in data/pictures.json`);
        continue;
      }
      // Two names of one file are one picture shown twice.
      const file = manifest[name];
      if (names.has(file)) say(`picture "${name}" (${file}) is shown twice`);
      names.add(file);
      const set = pictureSetOf(manifest[name]);
      if (set) sets.add(set);
      if (set && root && !fs.existsSync(pictureFilePath(root, manifest[name]))) say(`picture "${name}" -> ${manifest[name]} does not exist in ${PICTURE_SETS[set].label}`);
    }
    if (sets.size > 1) say(`pictures from more than one picture set (${[...sets].sort().join(', ')}); one level keeps one look`);
  }
  if (typeof e.w !== 'string') say('"w" (word) missing or not text');
  else if (!/^[a-z]+(-[a-z]+)?$/.test(e.w)) say(`word "${e.w}" must be lower-case letters with at most one "-" between two parts`);
  else {
    for (const row of e.w.split('-')) if (row.length > ROW_MAX) say(`word "${e.w}": row "${row}" is longer than ${ROW_MAX} letters`);
    // A two-row answer splits where two pictures meet; only a logo's name of
    // two words ("new-zealand") splits under one picture.
    if (e.w.includes('-') && pictures === 1 && category !== 'logo') say(`word "${e.w}" has two rows but only one picture`);
  }
  if (e.n !== undefined) {
    if (!Array.isArray(e.n) || !e.n.every((c) => typeof c === 'string' && c.length > 0)) say('"n" (captions) must be a list of texts');
    else if (Array.isArray(e.i) && e.n.length !== e.i.length) say(`${e.n.length} captions for ${e.i.length} pictures`);
    else {
      const order = captionOrderProblem(e);
      if (order) say(order);
    }
  } else {
    if (category === 'daily') say('daily entries need captions ("n")');
    // Without captions the second and third name labels would be blank or
    // wrong: a one-row word fills only the first label.
    else if (pictures === 3) say('three pictures need captions ("n")');
    else if (pictures === 2 && typeof e.w === 'string' && !e.w.includes('-')) say(`two pictures with one-row word "${e.w}" need captions ("n")`);
  }
  return typeof e.w === 'string' ? e.w : null;
}

// The parts a level's answer is made of: its captions, or the two rows of a
// two-picture answer; a one-picture answer has none.
function wordParts(e) {
  if (!isObject(e)) return [];
  if (Array.isArray(e.n) && e.n.length > 1) return e.n.filter((c) => typeof c === 'string').map(letters);
  if (typeof e.w === 'string' && e.w.includes('-') && Array.isArray(e.i) && e.i.length > 1) return e.w.toLowerCase().split('-');
  return [];
}

// checkFiles: whether the picture files must exist in the installed packages.
export function validateCategory(root, category, manifest, checkFiles) {
  const problems = [];
  const entries = [];
  const seenMains = new Set();
  const words = new Map();
  let count = 0;
  for (const rel of CATEGORY_FILES[category]) {
    const file = path.join(root, rel);
    if (!fs.existsSync(file)) { problems.push(`${rel}: file is missing`); continue; }
    let obj;
    try { obj = JSON.parse(fs.readFileSync(file, 'utf8')); } catch (err) {
      problems.push(`${rel}: does not parse: ${err.message}`);
      continue;
    }
    if (!isObject(obj)) { problems.push(`${rel}: top level must be an object`); continue; }
    for (const [main, list] of Object.entries(obj)) {
      const whereMain = `${rel} main level "${main}"`;
      if (!/^[1-9][0-9]*$/.test(main)) { problems.push(`${whereMain}: not a main level number`); continue; }
      if (seenMains.has(main)) {
        // The game keeps the first file's main level and drops this one.
        problems.push(`${whereMain}: main level already given by an earlier file, would be ignored`);
        continue;
      }
      seenMains.add(main);
      if (!Array.isArray(list)) { problems.push(`${whereMain}: value must be a list`); continue; }
      if (category === 'general' && list.length !== GENERAL_PER_MAIN) problems.push(`${whereMain}: ${list.length} levels, ${GENERAL_PER_MAIN} expected`);
      if (category === 'general') {
        // Four "key-" answers in one main level give each other away.
        const parts = new Map();
        for (const e of list) for (const part of new Set(wordParts(e))) parts.set(part, (parts.get(part) || 0) + 1);
        for (const [part, n] of parts) if (n > PART_MAX) problems.push(`${whereMain}: ${n} levels share the word part "${part}" (at most ${PART_MAX})`);
      }
      const ids = new Set();
      list.forEach((e, k) => {
        const id = isObject(e) && typeof e.l === 'string' ? e.l : `#${k + 1}`;
        const where = `${rel} ${category} level ${id}`;
        if (isObject(e) && typeof e.l === 'string') {
          if (ids.has(e.l)) problems.push(`${where}: id given twice`);
          ids.add(e.l);
          if (e.l !== `${main}-${k + 1}`) problems.push(`${where}: is entry ${k + 1} of main level ${main}, expected id ${main}-${k + 1}`);
        }
        const w = checkEntry(e, where, problems, { main, category, manifest, root: checkFiles ? root : null });
        count++;
        if (isObject(e)) entries.push({ ...e, id, rel, category });
        if (w) {
          const key = normalizeWord(w);
          if (words.has(key)) problems.push(`${where}: answer "${w}" already used by level ${words.get(key)}`);
          else words.set(key, id);
        }
      });
    }
  }
  const mains = [...seenMains].map(Number).sort((a, b) => a - b);
  mains.forEach((m, k) => { if (m !== k + 1) problems.push(`${category}: main levels must run 1, 2, 3, ... without gaps (found ${m} at place ${k + 1})`); });
  if (category === 'general' && mains.length < GENERAL_MIN_MAINS) problems.push(`general: ${mains.length} main levels, at least ${GENERAL_MIN_MAINS} expected`);
  if (count < MIN_LEVELS[category]) problems.push(`${category}: ${count} levels, at least ${MIN_LEVELS[category]} expected`);
  return { problems, count, entries };
}

// Two levels show the same pictures when their files are the same, whatever
// the pictures are called.
const pictureKey = (e, manifest) => (Array.isArray(e.i) && e.i.length > 1
  ? [...e.i].map((p) => String((manifest && manifest[p]) || p)).sort().join(' + ')
  : null);

// Rules between categories: a daily puzzle is the game's own, so its answer
// is no general or kids answer, and its pictures are no other level's.
export function validateDaily(byCategory, manifest) {
  const problems = [];
  const answers = new Map();
  for (const c of ['general', 'kids']) {
    for (const e of byCategory[c] || []) if (typeof e.w === 'string') answers.set(normalizeWord(e.w), e);
  }
  const pictures = new Map();
  for (const c of ['general', 'kids', 'logo']) {
    for (const e of byCategory[c] || []) { const k = pictureKey(e, manifest); if (k && !pictures.has(k)) pictures.set(k, e); }
  }
  let shared = 0;
  for (const e of byCategory.daily || []) {
    const where = `${e.rel} daily level ${e.id}`;
    const other = typeof e.w === 'string' && answers.get(normalizeWord(e.w));
    if (other) { shared++; problems.push(`${where}: answer "${e.w}" is also ${other.category} level ${other.id}`); }
    const k = pictureKey(e, manifest);
    if (!k) continue;
    const same = pictures.get(k);
    if (same) problems.push(`${where}: pictures ${e.i.join(' + ')} already make ${same.category} level ${same.id} "${same.w}"`);
    else pictures.set(k, e);
  }
  return { problems, shared };
}

export function validateQuests(root) {
  const rel = 'data/quests.json';
  const file = path.join(root, rel);
  if (!fs.existsSync(file)) return [`${rel}: file is missing`];
  let obj;
  try { obj = JSON.parse(fs.readFileSync(file, 'utf8')); } catch (err) { return [`${rel}: does not parse: ${err.message}`]; }
  const problems = [];
  const keys = Object.keys(obj);
  const expectedKeys = QUESTS.map((_, k) => String(k + 1));
  if (keys.join(',') !== expectedKeys.join(',')) problems.push(`${rel}: quest ids must be 1 to 14 in order, found ${keys.join(',')}`);
  QUESTS.forEach(([c, q, t, cn], k) => {
    const id = String(k + 1);
    const e = obj[id];
    if (!isObject(e)) { problems.push(`${rel} quest ${id}: missing`); return; }
    const want = cn === undefined ? { c, q, t } : { c, q, t, cn };
    const extra = Object.keys(e).filter((m) => !(m in want));
    if (extra.length) problems.push(`${rel} quest ${id}: unexpected member(s) ${extra.join(', ')}`);
    for (const [m, v] of Object.entries(want)) {
      if (e[m] !== v) problems.push(`${rel} quest ${id}: "${m}" is ${JSON.stringify(e[m])}, expected ${JSON.stringify(v)}`);
    }
  });
  return problems;
}

export async function validate(root) {
  const problems = [];
  const counts = {};
  const rel = 'data/pictures.json';
  let manifest = null;
  let installed = true;
  for (const [set, s] of Object.entries(PICTURE_SETS)) {
    const dir = pictureSetDir(root, set);
    if (!fs.existsSync(dir)) { installed = false; problems.push(`picture package ${s.label} not installed at ${dir} (run "npm ci")`); }
  }
  try {
    manifest = JSON.parse(fs.readFileSync(path.join(root, rel), 'utf8'));
    if (!isObject(manifest)) { problems.push(`${rel}: must be an object`); manifest = null; }
  } catch (err) { problems.push(`${rel}: ${err.message}`); }
  if (manifest) {
    for (const [name, file] of Object.entries(manifest)) {
      if (!pictureSetOf(file)) problems.push(`${rel}: "${name}" -> ${JSON.stringify(file)} is no file name of a picture set (${Object.keys(PICTURE_SETS).join(', ')})`);
    }
  }
  const byCategory = {};
  for (const category of Object.keys(CATEGORY_FILES)) {
    const r = validateCategory(root, category, manifest, installed);
    problems.push(...r.problems);
    counts[category] = r.count;
    byCategory[category] = r.entries;
  }
  const daily = validateDaily(byCategory, manifest);
  if (manifest && installed) problems.push(...await croppedPictureProblems(root, manifest));
  problems.push(...daily.problems);
  const all = Object.values(byCategory).flat();
  if (manifest) {
    const used = new Set(all.flatMap((e) => (Array.isArray(e.i) ? e.i.map((p) => String(p).replace(/\.(jpg|png)$/, '')) : [])));
    for (const name of Object.keys(manifest)) if (!used.has(name)) problems.push(`${rel}: "${name}" is used by no level`);
  }
  const sets = {};
  for (const e of all) {
    const set = manifest && Array.isArray(e.i) && Object.hasOwn(manifest, String(e.i[0])) ? pictureSetOf(manifest[e.i[0]]) : null;
    if (set) sets[set] = (sets[set] || 0) + 1;
  }
  const stats = {
    threePictures: all.filter((e) => Array.isArray(e.i) && e.i.length === 3).length,
    dailyShared: daily.shared,
    sets,
  };
  problems.push(...validateQuests(root));
  return { problems, counts, stats };
}

const isMain = process.argv[1] && pathToFileURL(path.resolve(process.argv[1])).href === import.meta.url;
if (isMain) {
  const root = path.resolve(process.argv[2] || path.join(path.dirname(fileURLToPath(import.meta.url)), '..'));
  const { problems, counts, stats } = await validate(root);
  for (const p of problems) console.error(p);
  const summary = Object.entries(counts).map(([c, n]) => `${c} ${n}`).join(', ') +
    `; ${stats.threePictures} with three pictures; levels by picture set: ${Object.entries(stats.sets).map(([s, n]) => `${s} ${n}`).join(', ')}` +
    `; daily answers shared with general or kids: ${stats.dailyShared}`;
  if (problems.length) {
    console.error(`level check FAILED: ${problems.length} problem(s) (${summary})`);
    process.exit(1);
  }
  console.log(`level check passed: ${summary}; 14 quests`);
}
