#!/usr/bin/env node
// Checks the level texts, the picture manifest and the quest list that the
// game carries. Prints one line per problem, naming the file and the level,
// and exits non-zero when there is any.
//
// usage: node tools/validate-levels.mjs [repo-root]
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { twemojiDir } from './lib/pictures.mjs';
import { CATEGORY_FILES, normalizeWord } from './lib/levels.mjs';

// Minimum number of levels per category, and the general category's shape.
export const MIN_LEVELS = { general: 400, kids: 104, logo: 49, daily: 366 };
export const GENERAL_PER_MAIN = 10;
export const GENERAL_MIN_MAINS = 40;
export const ROW_MAX = 10;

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

const isObject = (v) => v !== null && typeof v === 'object' && !Array.isArray(v);

function checkEntry(e, where, problems, ctx) {
  const say = (msg) => problems.push(`${where}: ${msg}`);
  if (!isObject(e)) { say('entry is not an object'); return null; }
  for (const k of Object.keys(e)) if (!['l', 'w', 'i', 'n'].includes(k)) say(`unknown member "${k}"`);
  const { main, category, manifest, svgDir } = ctx;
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
    for (const p of e.i) {
      if (typeof p !== 'string' || !p) { say('picture name is not text'); continue; }
      const name = p.replace(/\.(jpg|png)$/, '');
      if (!manifest) continue;
      if (!Object.hasOwn(manifest, name)) say(`picture "${name}" is not in data/pictures.json`);
      else if (svgDir && !fs.existsSync(path.join(svgDir, manifest[name]))) say(`picture "${name}" -> ${manifest[name]} does not exist in @twemoji/svg`);
    }
  }
  if (typeof e.w !== 'string') say('"w" (word) missing or not text');
  else if (!/^[A-Za-z]+(-[A-Za-z]+)?$/.test(e.w)) say(`word "${e.w}" must be letters with at most one "-" between two parts`);
  else {
    for (const row of e.w.split('-')) if (row.length > ROW_MAX) say(`word "${e.w}": row "${row}" is longer than ${ROW_MAX} letters`);
    if (e.w.includes('-') && pictures === 1) say(`word "${e.w}" has two rows but only one picture`);
  }
  if (e.n !== undefined) {
    if (!Array.isArray(e.n) || !e.n.every((c) => typeof c === 'string' && c.length > 0)) say('"n" (captions) must be a list of texts');
    else if (Array.isArray(e.i) && e.n.length !== e.i.length) say(`${e.n.length} captions for ${e.i.length} pictures`);
  } else {
    if (category === 'daily') say('daily entries need captions ("n")');
    // Without captions the second and third name labels would be blank or
    // wrong: a one-row word fills only the first label.
    else if (pictures === 3) say('three pictures need captions ("n")');
    else if (pictures === 2 && typeof e.w === 'string' && !e.w.includes('-')) say(`two pictures with one-row word "${e.w}" need captions ("n")`);
  }
  return typeof e.w === 'string' ? e.w : null;
}

export function validateCategory(root, category, manifest, svgDir) {
  const problems = [];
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
      const ids = new Set();
      list.forEach((e, k) => {
        const id = isObject(e) && typeof e.l === 'string' ? e.l : `#${k + 1}`;
        const where = `${rel} ${category} level ${id}`;
        if (isObject(e) && typeof e.l === 'string') {
          if (ids.has(e.l)) problems.push(`${where}: id given twice`);
          ids.add(e.l);
          if (e.l !== `${main}-${k + 1}`) problems.push(`${where}: is entry ${k + 1} of main level ${main}, expected id ${main}-${k + 1}`);
        }
        const w = checkEntry(e, where, problems, { main, category, manifest, svgDir });
        count++;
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
  return { problems, count };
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

export function validate(root) {
  const problems = [];
  const counts = {};
  const rel = 'data/pictures.json';
  let manifest = null;
  const svgDir = twemojiDir(root);
  if (!fs.existsSync(svgDir)) problems.push(`picture package not installed at ${svgDir} (run "npm ci")`);
  try {
    manifest = JSON.parse(fs.readFileSync(path.join(root, rel), 'utf8'));
    if (!isObject(manifest)) { problems.push(`${rel}: must be an object`); manifest = null; }
  } catch (err) { problems.push(`${rel}: ${err.message}`); }
  if (manifest) {
    for (const [name, file] of Object.entries(manifest)) {
      if (typeof file !== 'string' || !/^[0-9a-f]+(-[0-9a-f]+)*\.svg$/.test(file)) problems.push(`${rel}: "${name}" -> ${JSON.stringify(file)} is not a Twemoji file name`);
    }
  }
  for (const category of Object.keys(CATEGORY_FILES)) {
    const r = validateCategory(root, category, manifest, fs.existsSync(svgDir) ? svgDir : null);
    problems.push(...r.problems);
    counts[category] = r.count;
  }
  problems.push(...validateQuests(root));
  return { problems, counts };
}

const isMain = process.argv[1] && pathToFileURL(path.resolve(process.argv[1])).href === import.meta.url;
if (isMain) {
  const root = path.resolve(process.argv[2] || path.join(path.dirname(fileURLToPath(import.meta.url)), '..'));
  const { problems, counts } = validate(root);
  for (const p of problems) console.error(p);
  const summary = Object.entries(counts).map(([c, n]) => `${c} ${n}`).join(', ');
  if (problems.length) {
    console.error(`level check FAILED: ${problems.length} problem(s) (${summary})`);
    process.exit(1);
  }
  console.log(`level check passed: ${summary}; 14 quests`);
}
