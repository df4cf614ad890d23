// Shared helpers for the content tools: where the picture package lives,
// how an emoji's code points map to a Twemoji SVG file name, and a word
// index over the emoji annotations used by the candidate finder.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

// How the game shows each picture set (data/picture-sets.json, which the build reads too).
const SHOWN = JSON.parse(
  fs.readFileSync(path.join(path.dirname(fileURLToPath(import.meta.url)), '..', '..', 'data', 'picture-sets.json'), 'utf8'),
);

export function twemojiDir(root) {
  return path.join(root, 'node_modules', '@twemoji', 'svg');
}

// The picture sets a manifest entry can come from. A Twemoji file is named
// plainly ("1f34e.svg"); a file of another set carries the set's folder in
// front ("openmoji/1F9F0.svg"). Each set has its own look, so a level takes
// all its pictures from one set.
export const PICTURE_SETS = {
  twemoji: { prefix: '', dir: ['@twemoji', 'svg'], file: /^[0-9a-f]+(-[0-9a-f]+)*\.svg$/, label: '@twemoji/svg' },
  // OpenMoji keeps a wide margin in its 72-unit square; the game's build crops
  // it to the view box of data/picture-sets.json, and so do the tools.
  openmoji: { prefix: 'openmoji/', dir: ['openmoji', 'color', 'svg'], file: /^[0-9A-F]+(-[0-9A-F]+)*\.svg$/, label: 'openmoji', viewBox: SHOWN.openmoji.viewBox },
};

export function pictureSetDir(root, set) {
  return path.join(root, 'node_modules', ...PICTURE_SETS[set].dir);
}

// The set a manifest file name belongs to, or null when it fits none.
export function pictureSetOf(file) {
  if (typeof file !== 'string') return null;
  for (const [set, s] of Object.entries(PICTURE_SETS)) {
    if (s.prefix && !file.startsWith(s.prefix)) continue;
    if (s.file.test(file.slice(s.prefix.length))) return set;
  }
  return null;
}

// A manifest picture's SVG text as the game draws it (with its set's view box).
export function pictureSvg(root, file) {
  const set = pictureSetOf(file);
  const full = set && pictureFilePath(root, file);
  if (!full || !fs.existsSync(full)) return null;
  const text = fs.readFileSync(full, 'utf8');
  const box = PICTURE_SETS[set].viewBox;
  return box ? text.replace(/viewBox="[^"]*"/, `viewBox="${box}"`) : text;
}

// Where a manifest file name lies in the installed packages.
export function pictureFilePath(root, file) {
  const set = pictureSetOf(file);
  return set && path.join(pictureSetDir(root, set), file.slice(PICTURE_SETS[set].prefix.length));
}

export function emojibaseFile(root) {
  return path.join(root, 'node_modules', 'emojibase-data', 'en', 'data.json');
}

// Twemoji names its files by lower-case code points joined with "-".
// Most files drop the FE0F variation selector, a few keep it; try both.
export function svgFileFor(root, hexcode) {
  const dir = twemojiDir(root);
  const full = hexcode.toLowerCase();
  const stripped = full.split('-').filter((c) => c !== 'fe0f').join('-');
  for (const name of [full + '.svg', stripped + '.svg']) {
    if (fs.existsSync(path.join(dir, name))) return name;
  }
  return null;
}

export function loadEmoji(root) {
  const file = emojibaseFile(root);
  if (!fs.existsSync(file)) {
    throw new Error(`emoji annotations not found at ${file} (run "npm ci")`);
  }
  const data = JSON.parse(fs.readFileSync(file, 'utf8'));
  const out = [];
  for (const e of data) {
    if (!e.label || e.label.startsWith('regional indicator')) continue;
    const svg = svgFileFor(root, e.hexcode);
    if (!svg) continue;
    out.push({ label: e.label, hexcode: e.hexcode, emoji: e.emoji, tags: e.tags || [], svg, group: e.group });
  }
  return out;
}

// word -> list of { label, svg, how } where how is
//   "label" the whole label is this word (strongest),
//   "head"  the last word of a longer label ("soccer ball" -> ball),
//   "tag"   one of the emoji's tags (weakest).
export function buildWordIndex(emoji) {
  const index = new Map();
  const add = (word, entry, how) => {
    if (!/^[a-z]+$/.test(word)) return;
    if (!index.has(word)) index.set(word, []);
    const list = index.get(word);
    if (!list.some((x) => x.svg === entry.svg && x.how === how)) {
      list.push({ label: entry.label, svg: entry.svg, emoji: entry.emoji, how });
    }
  };
  for (const e of emoji) {
    const label = e.label.toLowerCase();
    const words = label.split(/[^a-z]+/).filter(Boolean);
    if (words.length === 1) add(words[0], e, 'label');
    else if (!label.includes(':')) add(words[words.length - 1], e, 'head');
    for (const t of e.tags) {
      const tw = t.toLowerCase();
      if (/^[a-z]+$/.test(tw)) add(tw, e, 'tag');
    }
  }
  const rank = { label: 0, head: 1, tag: 2 };
  for (const list of index.values()) list.sort((a, b) => rank[a.how] - rank[b.how]);
  return index;
}

export function readJson(file) {
  return JSON.parse(fs.readFileSync(file, 'utf8'));
}
