#!/usr/bin/env node
// Renders a category's levels into PNG pages for review by eye: every
// level's id, its pictures as the manifest names them, its captions and
// its answer. "pictures" renders the manifest itself, one picture a cell.
//
// usage: node tools/contact-sheet.mjs general|kids|logo|daily|pictures [outdir]
//        (default outdir: out/contact-sheets/, relative to the repository)
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { Resvg } from '@resvg/resvg-js';
import { pictureSvg, readJson } from './lib/pictures.mjs';
import { CATEGORY_FILES, categoryEntries, leftToRight } from './lib/levels.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '..');
const what = process.argv[2];
if (!what || !(what in CATEGORY_FILES || what === 'pictures')) {
  console.error('usage: node tools/contact-sheet.mjs general|kids|logo|daily|pictures [outdir]');
  process.exit(2);
}
const outDir = path.resolve(process.argv[3] || path.join(root, 'out', 'contact-sheets'));
const manifest = readJson(path.join(root, 'data', 'pictures.json'));

const COLS = 4, ROWS = 6, CELL_W = 300, CELL_H = 230, PIC = 96, MARGIN = 20, HEADER = 50;

const esc = (s) => String(s).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');

let uid = 0;
// One emoji as a nested <svg>, its ids made unique on the page.
function emoji(name, x, y, size) {
  const file = manifest[name];
  let body = file && pictureSvg(root, file);
  if (!body) {
    return `<rect x="${x}" y="${y}" width="${size}" height="${size}" fill="#fdd" stroke="#c00" stroke-width="3"/>` +
      `<text x="${x + size / 2}" y="${y + size / 2}" font-size="14" text-anchor="middle" fill="#c00">missing</text>`;
  }
  const p = `e${uid++}_`;
  body = body.replace(/\sid="([^"]+)"/g, ` id="${p}$1"`)
    .replace(/url\(#([^)]+)\)/g, `url(#${p}$1)`)
    .replace(/href="#([^"]+)"/g, `href="#${p}$1"`);
  const vb = (body.match(/viewBox="([^"]+)"/) || [, '0 0 36 36'])[1];
  const inner = body.replace(/^[\s\S]*?<svg[^>]*>/, '').replace(/<\/svg>\s*$/, '');
  return `<svg x="${x}" y="${y}" width="${size}" height="${size}" viewBox="${vb}">${inner}</svg>`;
}

function levelCell(e, x, y) {
  const pics = Array.isArray(e.i) ? e.i : [];
  const n = Math.max(1, pics.length);
  const gap = 8;
  const size = n === 3 ? 84 : PIC;
  const total = n * size + (n - 1) * gap;
  let s = `<rect x="${x + 4}" y="${y + 4}" width="${CELL_W - 8}" height="${CELL_H - 8}" rx="14" fill="#ffffff" stroke="#d5dbe5"/>`;
  s += `<text x="${x + 14}" y="${y + 26}" font-size="16" fill="#667">${esc(e.l)}</text>`;
  // As the board shows them, left to right.
  const caps = pics.map((name, k) => (Array.isArray(e.n) && e.n[k] != null ? e.n[k] : name));
  const shownCaps = leftToRight(caps);
  leftToRight(pics).forEach((name, k) => {
    const px = x + (CELL_W - total) / 2 + k * (size + gap);
    s += emoji(name, px, y + 36, size);
    const cap = shownCaps[k];
    s += `<text x="${px + size / 2}" y="${y + 36 + size + 18}" font-size="13" text-anchor="middle" fill="${Array.isArray(e.n) ? '#2a6' : '#999'}">${esc(cap)}</text>`;
  });
  const word = String(e.w).split('-');
  s += `<text x="${x + CELL_W / 2}" y="${y + CELL_H - 22 - (word.length - 1) * 12}" font-size="24" font-weight="bold" text-anchor="middle" fill="#223">${esc(word[0])}</text>`;
  if (word.length > 1) s += `<text x="${x + CELL_W / 2}" y="${y + CELL_H - 10}" font-size="24" font-weight="bold" text-anchor="middle" fill="#223">${esc(word.slice(1).join('-'))}</text>`;
  return s;
}

function pictureCell(name, x, y) {
  let s = `<rect x="${x + 4}" y="${y + 4}" width="${CELL_W - 8}" height="${CELL_H - 8}" rx="14" fill="#ffffff" stroke="#d5dbe5"/>`;
  s += emoji(name, x + (CELL_W - 130) / 2, y + 20, 130);
  s += `<text x="${x + CELL_W / 2}" y="${y + 185}" font-size="22" font-weight="bold" text-anchor="middle" fill="#223">${esc(name)}</text>`;
  s += `<text x="${x + CELL_W / 2}" y="${y + 210}" font-size="13" text-anchor="middle" fill="#889">${esc(manifest[name] || '')}</text>`;
  return s;
}

const items = what === 'pictures'
  ? Object.keys(manifest).sort()
  : categoryEntries(root, what);
if (!items.length) {
  console.error(`nothing to render for ${what}`);
  process.exit(1);
}

fs.mkdirSync(outDir, { recursive: true });
const perPage = COLS * ROWS;
const pages = Math.ceil(items.length / perPage);
const W = COLS * CELL_W + 2 * MARGIN;
for (let p = 0; p < pages; p++) {
  const slice = items.slice(p * perPage, (p + 1) * perPage);
  const rows = Math.ceil(slice.length / COLS);
  const H = HEADER + rows * CELL_H + 2 * MARGIN;
  let svg = `<svg xmlns="http://www.w3.org/2000/svg" width="${W}" height="${H}" viewBox="0 0 ${W} ${H}">`;
  svg += `<rect width="${W}" height="${H}" fill="#eef2f7"/>`;
  svg += `<text x="${MARGIN}" y="${MARGIN + 24}" font-size="24" font-weight="bold" fill="#334">${esc(what)} — page ${p + 1} of ${pages} (${items.length} in all)</text>`;
  slice.forEach((item, k) => {
    const x = MARGIN + (k % COLS) * CELL_W;
    const y = MARGIN + HEADER + Math.floor(k / COLS) * CELL_H;
    svg += what === 'pictures' ? pictureCell(item, x, y) : levelCell(item, x, y);
  });
  svg += '</svg>';
  const png = new Resvg(svg, {
    font: { loadSystemFonts: true, defaultFontFamily: 'Lato' },
    background: '#eef2f7',
  }).render().asPng();
  const file = path.join(outDir, `${what}-${String(p + 1).padStart(2, '0')}.png`);
  fs.writeFileSync(file, png);
}
console.log(`${items.length} ${what === 'pictures' ? 'pictures' : 'levels'} on ${pages} page(s) in ${outDir}`);
