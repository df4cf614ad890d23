#!/usr/bin/env node
// Lays the UI art out as a rough game screen, to judge how the pieces look
// together: out/mock-screen.png (general) and out/mock-screen-<variant>.png.
//
//   node tools/art/mock-screen.mjs
//
// The layout here is only a review aid; the game's own layout lives with the game.

import fs from 'node:fs';
import path from 'node:path';
import { Resvg } from '@resvg/resvg-js';
import { repoRoot } from './lib.mjs';

const ART = path.join(repoRoot, 'data', 'art');
const OUT = path.join(repoRoot, 'out');
const TWEMOJI = path.join(repoRoot, 'node_modules', '@twemoji', 'svg');

const art = (name) => `data:image/svg+xml;base64,${fs.readFileSync(path.join(ART, `${name}.svg`)).toString('base64')}`;
const img = (name, x, y, w, h) => `<image x="${x}" y="${y}" width="${w}" height="${h}" href="${art(name)}"/>`;
const emoji = (code, x, y, s) => {
  const f = path.join(TWEMOJI, `${code}.svg`);
  if (!fs.existsSync(f)) return '';
  return `<image x="${x}" y="${y}" width="${s}" height="${s}" href="data:image/svg+xml;base64,${fs.readFileSync(f).toString('base64')}"/>`;
};
const letter = (c, prefix = '', suffix = '') => `${prefix}${c === c.toUpperCase() ? `${c}_upper` : c}${suffix}`;

function screen({ cat = '', theme = '', status = '', overlay = '' }) {
  const p = [];
  p.push(img(theme ? `${theme}-background` : `${cat}background`, 0, 0, 720, 1280));
  // top bar
  p.push(img('settings', 16, 24, 80, 80), img('menu', 104, 24, 80, 80));
  p.push(img('coin', 470, 30, 68, 68), img('store', 624, 24, 80, 80));
  p.push(img('teasureIcon', 540, 120, 80, 80), img('daily-icon', 624, 120, 80, 80));
  // pictures
  p.push(img(`${cat}hintAreaBg`, 20, 200, 680, 540));
  p.push(emoji('1f4aa', 90, 270, 230), emoji('1fa91', 400, 270, 230));
  p.push(img('label', 85, 540, 240, 56), img('label', 395, 540, 240, 56));
  // answer + pad
  p.push(img(status || `${cat}playAreaBg`, 10, 660, 700, 600));
  const tilePrefix = theme ? `${theme}-` : '';
  const word = ['arm', 'chair'];
  word.forEach((w, row) => {
    const x0 = 360 - (w.length * 68) / 2;
    [...w].forEach((c, i) => {
      p.push(img('slot', x0 + i * 68, 750 + row * 76, 64, 64));
      if (row === 0 || i < 2) p.push(img(letter(c, tilePrefix), x0 + i * 68, 750 + row * 76, 64, 64));
    });
  });
  const pad = 'xrtqhapiwmoeliubkdsc';
  [...pad].forEach((c, i) => {
    const x = 22 + (i % 10) * 68, y = 930 + Math.floor(i / 10) * 76;
    if ('armch'.includes(c) && i < 12) return; // those sit in the slots
    p.push(img(letter(c, tilePrefix), x, y, 64, 64));
  });
  // toolbar
  const tools = ['hint', 'reset', 'share', 'video'];
  tools.forEach((t, i) => p.push(img(theme ? `${theme}-${t}` : t, 120 + i * 130, 1110, 96, 96)));
  if (overlay) p.push(`<rect width="720" height="1280" fill="#1A1233" fill-opacity="0.55"/>`, overlay);
  return `<svg xmlns="http://www.w3.org/2000/svg" width="720" height="1280" viewBox="0 0 720 1280">${p.join('')}</svg>`;
}

function write(file, svg) {
  fs.writeFileSync(path.join(OUT, file), new Resvg(svg).render().asPng());
  console.log(`wrote out/${file}`);
}

fs.mkdirSync(OUT, { recursive: true });
write('mock-screen.png', screen({}));
write('mock-screen-kid.png', screen({ cat: 'kid-' }));
write('mock-screen-sunset.png', screen({ theme: 'sunset' }));
write('mock-screen-tryagain.png', screen({ status: 'tryAgain' }));
write('mock-screen-panel.png', screen({
  cat: 'daily-',
  overlay: [img('daily-inAppBg', 40, 200, 640, 820), img('treasure--box-open', 232, 360, 256, 256), img('button-green', 210, 700, 300, 96),
    img('bonus-x10', 210, 820, 300, 110), img('close', 580, 180, 96, 96)].join(''),
}));
