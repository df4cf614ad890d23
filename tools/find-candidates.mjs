#!/usr/bin/env node
// Proposes compound words for two-picture levels: dictionary words that
// split into two parts which each name an emoji. The list is raw material
// for a person to curate; nothing here writes level files.
//
// usage: node tools/find-candidates.mjs [options]
//   --root DIR        repository root (default: the folder above tools/)
//   --dict FILE       word list (default /usr/share/dict/words, Debian "wamerican")
//   --min N --max N   length of the whole word (default 6..14)
//   --part N          shortest part (default 3)
//   --strict          only parts that are a whole emoji label or its last word
//   --manifest        only parts already named in data/pictures.json
//   --unused CAT      leave out words already used in that category
//   --json            print JSON instead of tab-separated lines
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { loadEmoji, buildWordIndex, readJson } from './lib/pictures.mjs';
import { CATEGORY_FILES, loadCategory, normalizeWord } from './lib/levels.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const opts = { root: path.resolve(here, '..'), dict: '/usr/share/dict/words', min: 6, max: 14, part: 3, strict: false, manifest: false, unused: null, json: false };
const argv = process.argv.slice(2);
for (let i = 0; i < argv.length; i++) {
  const a = argv[i];
  const next = () => {
    if (i + 1 >= argv.length) { console.error(`${a} needs a value`); process.exit(2); }
    return argv[++i];
  };
  if (a === '--root') opts.root = path.resolve(next());
  else if (a === '--dict') opts.dict = next();
  else if (a === '--min') opts.min = Number(next());
  else if (a === '--max') opts.max = Number(next());
  else if (a === '--part') opts.part = Number(next());
  else if (a === '--strict') opts.strict = true;
  else if (a === '--manifest') opts.manifest = true;
  else if (a === '--unused') opts.unused = next();
  else if (a === '--json') opts.json = true;
  else if (a === '-h' || a === '--help') {
    console.log(fs.readFileSync(fileURLToPath(import.meta.url), 'utf8').split('\n').filter((l) => l.startsWith('//')).map((l) => l.slice(3)).join('\n'));
    process.exit(0);
  } else { console.error(`unknown option ${a}`); process.exit(2); }
}

if (!fs.existsSync(opts.dict)) {
  console.error(`word list ${opts.dict} is missing.\n` +
    'Install the Debian package "wamerican" (apt-get install wamerican) or pass --dict FILE.');
  process.exit(1);
}

let index;
try {
  index = buildWordIndex(loadEmoji(opts.root));
} catch (err) {
  console.error(err.message);
  process.exit(1);
}

let manifest = null;
if (opts.manifest) {
  manifest = readJson(path.join(opts.root, 'data', 'pictures.json'));
}
const used = new Set();
if (opts.unused) {
  if (!CATEGORY_FILES[opts.unused]) { console.error(`unknown category ${opts.unused}`); process.exit(2); }
  for (const { text } of loadCategory(opts.root, opts.unused)) {
    let obj;
    try { obj = JSON.parse(text); } catch { continue; }
    for (const list of Object.values(obj)) {
      for (const e of Array.isArray(list) ? list : []) if (e && typeof e.w === 'string') used.add(normalizeWord(e.w));
    }
  }
}

function picturesFor(part) {
  if (manifest) return Object.hasOwn(manifest, part) ? [{ label: part, svg: manifest[part], how: 'manifest' }] : [];
  const list = index.get(part) || [];
  return opts.strict ? list.filter((x) => x.how !== 'tag') : list;
}

const words = new Set(fs.readFileSync(opts.dict, 'utf8').split('\n')
  .map((w) => w.trim())
  .filter((w) => /^[a-z]+$/.test(w) && w.length >= opts.min && w.length <= opts.max));

const rank = { manifest: 0, label: 0, head: 1, tag: 2 };
const found = [];
for (const word of words) {
  if (used.has(word)) continue;
  for (let cut = opts.part; cut <= word.length - opts.part; cut++) {
    const a = word.slice(0, cut), b = word.slice(cut);
    if (a.length > 10 || b.length > 10) continue;
    const pa = picturesFor(a), pb = picturesFor(b);
    if (!pa.length || !pb.length) continue;
    // Both parts should be words of their own; plurals like "pans" only
    // count when the dictionary knows them.
    const score = rank[pa[0].how] + rank[pb[0].how];
    found.push({ word, parts: [a, b], pictures: [pa[0], pb[0]], score });
  }
}
found.sort((x, y) => x.score - y.score || x.word.localeCompare(y.word));

if (opts.json) {
  console.log(JSON.stringify(found.map((f) => ({ w: f.word, i: f.parts, svg: f.pictures.map((p) => p.svg), via: f.pictures.map((p) => `${p.how}:${p.label}`) })), null, 1));
} else {
  for (const f of found) {
    console.log([f.word, `${f.parts[0]}-${f.parts[1]}`, ...f.pictures.map((p) => `${p.emoji || ''} ${p.svg} (${p.how}: ${p.label})`)].join('\t'));
  }
  console.error(`${found.length} candidates from ${words.size} dictionary words`);
}
