// Makes the web page's icons (web/icons/icon-192.png, icon-512.png) from the game's own art: the
// letter tile "W" on the loading screen's violet, inside the safe zone of a maskable icon.
//   node tools/web-icons.mjs
import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { Resvg } from '@resvg/resvg-js';

const root = join(dirname(fileURLToPath(import.meta.url)), '..');
const palette = JSON.parse(readFileSync(join(root, 'tools/art/palette.json'), 'utf8'));
const tile = readFileSync(join(root, 'data/art/W_upper.svg'), 'utf8');
// The tile's own drawing, nested as an inner <svg> of its own view box (its ids are its own).
const inner = tile.replace(/^[\s\S]*?<svg[^>]*>/, '').replace(/<\/svg>\s*$/, '');
const violetTop = palette.violetDeep;
const violetBottom = palette.violetLight;

function icon(size) {
  const t = size * 0.6;           // well inside the 80 % circle a maskable icon keeps
  const at = (size - t) / 2;
  return `<svg xmlns="http://www.w3.org/2000/svg" width="${size}" height="${size}" viewBox="0 0 ${size} ${size}">
<defs><linearGradient id="iconBackground" x1="0%" y1="0%" x2="0%" y2="100%">
<stop offset="0%" stop-color="${violetTop}"/><stop offset="100%" stop-color="${violetBottom}"/></linearGradient></defs>
<rect width="${size}" height="${size}" fill="url(#iconBackground)"/>
<svg x="${at}" y="${at + t * 0.02}" width="${t}" height="${t}" viewBox="0 0 64 64">${inner}</svg>
</svg>`;
}

for (const size of [192, 512]) {
  const png = new Resvg(icon(size), { fitTo: { mode: 'width', value: size } }).render().asPng();
  writeFileSync(join(root, `web/icons/icon-${size}.png`), png);
  console.log(`web/icons/icon-${size}.png: ${png.length} bytes`);
}
