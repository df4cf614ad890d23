#!/usr/bin/env node
// Renders the UI art for review.
//
//   node tools/art/render-sheet.mjs                 contact sheet of every picture:
//                                                  out/art-sheet.png and pages out/art-sheet-<n>.png
//   node tools/art/render-sheet.mjs coin hand ...   single pictures at 2x: out/art/<name>.png
//   node tools/art/render-sheet.mjs --nanosvg        the same sheet from out/nanosvg/<name>.png, the
//                                                  renders of tools/art/nanosvg-render.cpp (see README):
//                                                  out/art-sheet-nanosvg.png and its pages
//
// Needs the dev dependency @resvg/resvg-js (npm ci).

import fs from 'node:fs';
import path from 'node:path';
import { Resvg } from '@resvg/resvg-js';
import { repoRoot } from './lib.mjs';

const ART = path.join(repoRoot, 'data', 'art');
const OUT = path.join(repoRoot, 'out');
const LABEL_FONT = '/usr/share/fonts/truetype/lato/Lato-Bold.ttf';

const index = JSON.parse(fs.readFileSync(path.join(ART, 'art.json'), 'utf8'));

function render(svgText, opts = {}) {
  const r = new Resvg(svgText, {
    font: { fontFiles: fs.existsSync(LABEL_FONT) ? [LABEL_FONT] : [], loadSystemFonts: false, defaultFontFamily: 'Lato' },
    ...opts,
  });
  return r.render().asPng();
}

const esc = (s) => s.replace(/&/g, '&amp;').replace(/</g, '&lt;');

function picture(name) {
  if (source === 'nanosvg') {
    return `data:image/png;base64,${fs.readFileSync(path.join(OUT, 'nanosvg', `${name}.png`)).toString('base64')}`;
  }
  return `data:image/svg+xml;base64,${fs.readFileSync(path.join(ART, `${name}.svg`)).toString('base64')}`;
}

function sheet(names, file, { cols = 8, cell = 190 } = {}) {
  const labelH = 28;
  const rows = Math.ceil(names.length / cols);
  const W = cols * cell, H = rows * (cell + labelH);
  const parts = [];
  names.forEach((name, i) => {
    const x = (i % cols) * cell, y = Math.floor(i / cols) * (cell + labelH);
    const { w, h } = index[name];
    const s = Math.min((cell - 16) / w, (cell - 16) / h);
    const iw = w * s, ih = h * s;
    // checkerboard-ish backdrop so that light and transparent art both show
    parts.push(`<rect x="${x + 4}" y="${y + 4}" width="${cell - 8}" height="${cell - 8}" rx="10" fill="${i % 2 ? '#5E5A70' : '#8B879C'}"/>`);
    parts.push(`<image x="${x + (cell - iw) / 2}" y="${y + (cell - ih) / 2}" width="${iw}" height="${ih}" href="${picture(name)}"/>`);
    parts.push(`<text x="${x + cell / 2}" y="${y + cell + 18}" font-family="Lato" font-size="15" text-anchor="middle" fill="#222">${esc(name)}</text>`);
  });
  const svg = `<svg xmlns="http://www.w3.org/2000/svg" width="${W}" height="${H}" viewBox="0 0 ${W} ${H}"><rect width="${W}" height="${H}" fill="#EDEBF2"/>${parts.join('')}</svg>`;
  fs.writeFileSync(file, render(svg));
  console.log(`wrote ${path.relative(repoRoot, file)} (${names.length} pictures)`);
}

fs.mkdirSync(OUT, { recursive: true });
let args = process.argv.slice(2);
const source = args.includes('--nanosvg') ? 'nanosvg' : 'svg';
args = args.filter((a) => a !== '--nanosvg');
const tag = source === 'nanosvg' ? '-nanosvg' : '';
if (args.length) {
  fs.mkdirSync(path.join(OUT, 'art'), { recursive: true });
  for (const name of args) {
    const svg = fs.readFileSync(path.join(ART, `${name}.svg`), 'utf8');
    const file = path.join(OUT, 'art', `${name}.png`);
    fs.writeFileSync(file, render(svg, { fitTo: { mode: 'zoom', value: 2 } }));
    console.log(`wrote ${path.relative(repoRoot, file)}`);
  }
} else {
  const names = Object.keys(index);
  sheet(names, path.join(OUT, `art-sheet${tag}.png`), { cols: 16, cell: 150 });
  const pageSize = 48;
  for (let p = 0; p * pageSize < names.length; p++) {
    sheet(names.slice(p * pageSize, (p + 1) * pageSize), path.join(OUT, `art-sheet${tag}-${p + 1}.png`));
  }
}
