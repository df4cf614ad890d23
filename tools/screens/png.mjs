#!/usr/bin/env node
// Looks closely at the game's screenshots, with Node alone.
//
//   node tools/screens/png.mjs crop SHOT.png X Y W H OUT.png [ZOOM]
//       a part of a screenshot, blown up ZOOM times (default 3), to look at an edge or a glyph
//   node tools/screens/png.mjs contrast SHOT.png X Y W H
//       the darkest and the lightest colour inside the box and their contrast ratio (WCAG 2):
//       put the box over a piece of text and its background, and it gives the text's contrast
//   node tools/screens/png.mjs pixel SHOT.png X Y [X Y]
//       the colour at a point, and the contrast between two points
//
// Reads 8-bit RGB and RGBA PNGs without interlacing (what the game's `screenshot` writes).

import fs from 'node:fs';
import zlib from 'node:zlib';

export function readPng(file) {
  const buf = fs.readFileSync(file);
  if (buf.readUInt32BE(0) !== 0x89504e47) throw new Error(`${file}: not a PNG`);
  let off = 8, w = 0, h = 0, type = 0;
  const idat = [];
  while (off < buf.length) {
    const len = buf.readUInt32BE(off);
    const kind = buf.toString('latin1', off + 4, off + 8);
    const data = buf.subarray(off + 8, off + 8 + len);
    if (kind === 'IHDR') {
      w = data.readUInt32BE(0);
      h = data.readUInt32BE(4);
      type = data[9];
      if (data[8] !== 8 || (type !== 2 && type !== 6) || data[12] !== 0) throw new Error(`${file}: only 8-bit RGB or RGBA, not interlaced`);
    } else if (kind === 'IDAT') idat.push(data);
    off += 12 + len;
  }
  const bpp = type === 6 ? 4 : 3, stride = w * bpp;
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const px = Buffer.alloc(w * h * 3);
  let prev = Buffer.alloc(stride), line = Buffer.alloc(stride);
  for (let y = 0; y < h; y++) {
    const f = raw[y * (stride + 1)];
    const src = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; i++) {
      const a = i >= bpp ? line[i - bpp] : 0, b = prev[i], c = i >= bpp ? prev[i - bpp] : 0;
      let v = src[i];
      if (f === 1) v += a;
      else if (f === 2) v += b;
      else if (f === 3) v += (a + b) >> 1;
      else if (f === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = v & 255;
    }
    for (let x = 0; x < w; x++) line.copy(px, (y * w + x) * 3, x * bpp, x * bpp + 3);
    [prev, line] = [line, prev];
  }
  return { w, h, px };
}

function crc32(bytes) {
  let c = ~0;
  for (const b of bytes) {
    c ^= b;
    for (let k = 0; k < 8; k++) c = c & 1 ? (c >>> 1) ^ 0xedb88320 : c >>> 1;
  }
  return ~c >>> 0;
}

export function writePng(file, { w, h, px }) {
  const chunk = (kind, data) => {
    const head = Buffer.alloc(8);
    head.writeUInt32BE(data.length, 0);
    head.write(kind, 4, 'latin1');
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
    return Buffer.concat([head, data, crc]);
  };
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(w, 0);
  ihdr.writeUInt32BE(h, 4);
  ihdr[8] = 8;
  ihdr[9] = 2;
  const raw = Buffer.alloc(h * (w * 3 + 1));
  for (let y = 0; y < h; y++) px.copy(raw, y * (w * 3 + 1) + 1, y * w * 3, (y + 1) * w * 3);
  fs.writeFileSync(file, Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', ihdr), chunk('IDAT', zlib.deflateSync(raw)), chunk('IEND', Buffer.alloc(0))]));
}

const at = (img, x, y) => [...img.px.subarray((y * img.w + x) * 3, (y * img.w + x) * 3 + 3)];
const hex = (c) => '#' + c.map((v) => v.toString(16).padStart(2, '0')).join('');
export function luminance([r, g, b]) {
  const lin = (v) => (v / 255 <= 0.03928 ? v / 255 / 12.92 : ((v / 255 + 0.055) / 1.055) ** 2.4);
  return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}
export const contrast = (a, b) => {
  const [hi, lo] = [luminance(a), luminance(b)].sort((p, q) => q - p);
  return (hi + 0.05) / (lo + 0.05);
};

function main([cmd, file, ...args]) {
  const img = readPng(file);
  const nums = args.map(Number);
  if (cmd === 'crop') {
    const [x0, y0, w, h] = nums, out = args[4], zoom = Number(args[5] || 3);
    const px = Buffer.alloc(w * zoom * h * zoom * 3);
    for (let y = 0; y < h * zoom; y++)
      for (let x = 0; x < w * zoom; x++) {
        const sx = Math.min(img.w - 1, x0 + Math.floor(x / zoom)), sy = Math.min(img.h - 1, y0 + Math.floor(y / zoom));
        img.px.copy(px, (y * w * zoom + x) * 3, (sy * img.w + sx) * 3, (sy * img.w + sx) * 3 + 3);
      }
    writePng(out, { w: w * zoom, h: h * zoom, px });
    console.log(`wrote ${out}`);
  } else if (cmd === 'contrast') {
    const [x0, y0, w, h] = nums;
    let dark = null, light = null;
    for (let y = y0; y < y0 + h; y++)
      for (let x = x0; x < x0 + w; x++) {
        const c = at(img, x, y), l = luminance(c);
        if (!dark || l < luminance(dark)) dark = c;
        if (!light || l > luminance(light)) light = c;
      }
    console.log(`darkest ${hex(dark)}, lightest ${hex(light)}: ${contrast(dark, light).toFixed(2)} : 1`);
  } else if (cmd === 'pixel') {
    const a = at(img, nums[0], nums[1]);
    if (nums.length >= 4) {
      const b = at(img, nums[2], nums[3]);
      console.log(`${hex(a)} and ${hex(b)}: ${contrast(a, b).toFixed(2)} : 1`);
    } else console.log(hex(a));
  } else {
    console.error('usage: png.mjs crop|contrast|pixel SHOT.png ...');
    process.exit(2);
  }
}

if (import.meta.url === `file://${process.argv[1]}`) main(process.argv.slice(2));
