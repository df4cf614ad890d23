#!/usr/bin/env node
// Compares every picture as NanoSVG draws it (the game's renderer, through
// tools/art/nanosvg-render.cpp) with a full SVG renderer (resvg). A picture
// that uses something NanoSVG ignores shows up as a large difference.
//
//   node tools/art/check-nanosvg.mjs           (after nanosvg-render has written out/nanosvg/)
//
// For each picture it counts the pixels whose colour or alpha differs strongly
// (more than STRONG of 255, premultiplied); edge anti-aliasing and rounding
// stay below that, a missing shape or gradient does not. Prints the worst
// pictures and fails when one has more than LIMIT of its pixels differing.

import fs from 'node:fs';
import path from 'node:path';
import { Resvg } from '@resvg/resvg-js';
import { repoRoot } from './lib.mjs';

const ART = path.join(repoRoot, 'data', 'art');
const RAW = path.join(repoRoot, 'out', 'nanosvg');
const STRONG = 40;
const LIMIT = 0.01;

// Things NanoSVG does not draw; none of them may appear in the art.
const FORBIDDEN = [/<text\b/, /<filter\b/, /\bfilter=/, /<mask\b/, /\bmask=/, /<pattern\b/, /<use\b/, /<style\b/, /<image\b/, /rgba\(/, /<clipPath\b/];

const rows = [];
const forbidden = [];
for (const file of fs.readdirSync(ART).filter((f) => f.endsWith('.svg')).sort()) {
  const name = file.slice(0, -4);
  const text = fs.readFileSync(path.join(ART, file), 'utf8');
  for (const re of FORBIDDEN) if (re.test(text)) forbidden.push(`${file}: ${re.source}`);
  const rawFile = path.join(RAW, `${name}.rgba`);
  if (!fs.existsSync(rawFile)) {
    rows.push({ name, diff: Infinity, note: 'no NanoSVG render' });
    continue;
  }
  const raw = fs.readFileSync(rawFile);
  const w = raw.readUInt32LE(0), h = raw.readUInt32LE(4);
  const nano = raw.subarray(8);
  const img = new Resvg(text).render();
  if (img.width !== w || img.height !== h) {
    rows.push({ name, diff: Infinity, note: `size ${w}x${h} vs ${img.width}x${img.height}` });
    continue;
  }
  const ref = img.pixels; // RGBA, premultiplied by resvg
  let strong = 0;
  for (let i = 0; i < w * h * 4; i += 4) {
    const an = nano[i + 3];
    // colours compared premultiplied, so that fully transparent pixels count as equal
    let worst = Math.abs(an - ref[i + 3]);
    for (let c = 0; c < 3; c++) worst = Math.max(worst, Math.abs((nano[i + c] * an) / 255 - ref[i + c]));
    if (worst > STRONG) strong++;
  }
  rows.push({ name, diff: strong / (w * h) });
}
rows.sort((a, b) => b.diff - a.diff);
for (const r of rows.slice(0, 15)) console.log(`${(r.diff * 100).toFixed(3).padStart(8)} %  ${r.name}${r.note ? `  (${r.note})` : ''}`);
const bad = rows.filter((r) => !(r.diff <= LIMIT));
console.log(`${rows.length} pictures compared, ${bad.length} with more than ${LIMIT * 100} % of pixels differing`);
for (const f of forbidden) console.log(`not drawn by NanoSVG: ${f}`);
process.exit(bad.length || forbidden.length ? 1 : 0);
