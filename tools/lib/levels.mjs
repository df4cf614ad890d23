// Where the level texts live and small helpers shared by the tools.
import fs from 'node:fs';
import path from 'node:path';

// Category -> level files, in the order the game merges them.
export const CATEGORY_FILES = {
  general: ['data/levels/general.json', 'data/levels/general31to40.json'],
  kids: ['data/levels/kids.json'],
  logo: ['data/levels/logo.json'],
  daily: ['data/levels/daily.json'],
};

export function loadCategory(root, category) {
  return CATEGORY_FILES[category].map((rel) => {
    const file = path.join(root, rel);
    return { rel, text: fs.existsSync(file) ? fs.readFileSync(file, 'utf8') : null };
  });
}

// The answer as the board compares it: no "-", no case.
export function normalizeWord(w) {
  return w.replace('-', '').toLowerCase();
}

// The order in which the board shows a level's pictures from left to
// right: two side by side; of three, picture 0 sits in the middle.
export function leftToRight(list) {
  return list.length === 3 ? [list[1], list[0], list[2]] : [...list];
}

// Entries of a category in play order, the way the game would see them:
// the first file that brings a main level wins.
export function categoryEntries(root, category) {
  const seen = new Set();
  const out = [];
  for (const { rel, text } of loadCategory(root, category)) {
    if (text == null) continue;
    let obj;
    try { obj = JSON.parse(text); } catch { continue; }
    const mains = Object.keys(obj).sort((a, b) => Number(a) - Number(b));
    for (const m of mains) {
      if (seen.has(m)) continue;
      seen.add(m);
      for (const e of obj[m]) out.push({ ...e, main: m, file: rel });
    }
  }
  return out;
}
