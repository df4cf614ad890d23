// Small helpers for writing the game's SVG art.
//
// Everything here produces plain SVG that the game's renderer (NanoSVG inside
// SDL_image) understands: paths, basic shapes, linear and radial gradients in
// percent units, fill/stroke opacity and transforms. No <text>, filters,
// masks, patterns, <use>, CSS classes or rgba() colours: words are glyph
// outlines turned into <path> data, shadows are semi-transparent shapes.

import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import opentype from 'opentype.js';

export const here = path.dirname(fileURLToPath(import.meta.url));
export const repoRoot = path.resolve(here, '..', '..');
export const palette = JSON.parse(fs.readFileSync(path.join(here, 'palette.json'), 'utf8'));

const FONT_FILES = {
  title: ['/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf'],
  text: ['/usr/share/fonts/truetype/lato/Lato-Black.ttf', '/usr/share/fonts/truetype/lato/Lato-Bold.ttf'],
};

const fontCache = new Map();

/** Loads one of the game's fonts: "title" (Quicksand Bold) or "text" (Lato Black). */
export function font(kind) {
  if (fontCache.has(kind)) return fontCache.get(kind);
  const file = FONT_FILES[kind].find((f) => fs.existsSync(f));
  if (!file) {
    throw new Error(`font for "${kind}" not found; install the Debian packages fonts-quicksand and fonts-lato`);
  }
  const buf = fs.readFileSync(file);
  const f = opentype.parse(buf.buffer.slice(buf.byteOffset, buf.byteOffset + buf.byteLength));
  fontCache.set(kind, f);
  return f;
}

export const n = (v) => {
  const r = Math.round(v * 100) / 100;
  return Object.is(r, -0) ? 0 : r;
};

/**
 * Outline of a text as SVG path data, placed so that its ink box is centred on
 * (cx, cy) (vertical: 'box'), or so that the baseline sits at cy with the
 * text's cap height centred ('cap'). Returns { d, box }.
 */
export function textPath(str, { kind = 'title', size = 48, cx = 0, cy = 0, align = 'box', letterSpacing = 0 } = {}) {
  const f = font(kind);
  const p = f.getPath(str, 0, 0, size, { kerning: true, letterSpacing });
  const bb = p.getBoundingBox();
  let dx = cx - (bb.x1 + bb.x2) / 2;
  let dy;
  if (align === 'cap') {
    const cap = (f.tables.os2.sCapHeight || f.unitsPerEm * 0.7) / f.unitsPerEm * size;
    dy = cy + cap / 2;
  } else {
    dy = cy - (bb.y1 + bb.y2) / 2;
  }
  const moved = f.getPath(str, dx, dy, size, { kerning: true, letterSpacing });
  const b2 = moved.getBoundingBox();
  return { d: pathData(moved.commands), box: { x1: b2.x1, y1: b2.y1, x2: b2.x2, y2: b2.y2, w: b2.x2 - b2.x1, h: b2.y2 - b2.y1 } };
}

/** SVG path data of opentype.js path commands (its own serializer misprints some numbers). */
export function pathData(commands) {
  const f = (v) => String(n(v));
  let out = '';
  let open = false; // glyph contours come unclosed; close each one so strokes join
  for (const c of commands) {
    if (c.type === 'M' && open) out += 'Z';
    open = c.type !== 'Z';
    if (c.type === 'M' || c.type === 'L') out += `${c.type}${f(c.x)} ${f(c.y)}`;
    else if (c.type === 'Q') out += `Q${f(c.x1)} ${f(c.y1)} ${f(c.x)} ${f(c.y)}`;
    else if (c.type === 'C') out += `C${f(c.x1)} ${f(c.y1)} ${f(c.x2)} ${f(c.y2)} ${f(c.x)} ${f(c.y)}`;
    else if (c.type === 'Z') out += 'Z';
  }
  return open ? out + 'Z' : out;
}

/** Text outline scaled down if needed so that it fits into maxW x maxH. */
export function fitText(str, { maxW = Infinity, maxH = Infinity, size = 48, ...rest } = {}) {
  let t = textPath(str, { size, ...rest });
  const s = Math.min(1, maxW / t.box.w, maxH / t.box.h);
  if (s < 1) t = textPath(str, { size: size * s, ...rest });
  return t;
}

/** One SVG document with its own gradient ids. */
export class Doc {
  constructor(w, h) {
    this.w = w;
    this.h = h;
    this.defs = [];
    this.body = [];
    this.count = 0;
  }

  id(prefix = 'g') {
    return `${prefix}${this.count++}`;
  }

  /** Linear gradient in the shape's own box, from (x1,y1) to (x2,y2) in percent. */
  lin(stops, { x1 = 0, y1 = 0, x2 = 0, y2 = 100 } = {}) {
    const id = this.id('l');
    this.defs.push(
      `<linearGradient id="${id}" x1="${x1}%" y1="${y1}%" x2="${x2}%" y2="${y2}%">${stopList(stops)}</linearGradient>`,
    );
    return `url(#${id})`;
  }

  /** Radial gradient in the shape's own box, centre and radius in percent. */
  rad(stops, { cx = 50, cy = 50, r = 50 } = {}) {
    const id = this.id('r');
    this.defs.push(`<radialGradient id="${id}" cx="${cx}%" cy="${cy}%" r="${r}%">${stopList(stops)}</radialGradient>`);
    return `url(#${id})`;
  }

  /** Radial gradient in document coordinates (for glows around a point). */
  radAt(stops, cx, cy, r) {
    const id = this.id('r');
    this.defs.push(
      `<radialGradient id="${id}" gradientUnits="userSpaceOnUse" cx="${n(cx)}" cy="${n(cy)}" r="${n(r)}">${stopList(stops)}</radialGradient>`,
    );
    return `url(#${id})`;
  }

  add(...parts) {
    for (const p of parts.flat()) if (p) this.body.push(p);
    return this;
  }

  toString() {
    const defs = this.defs.length ? `<defs>\n${this.defs.join('\n')}\n</defs>\n` : '';
    return `<svg xmlns="http://www.w3.org/2000/svg" width="${this.w}" height="${this.h}" viewBox="0 0 ${this.w} ${this.h}">\n${defs}${this.body.join('\n')}\n</svg>\n`;
  }
}

function stopList(stops) {
  return stops
    .map(([o, c, a = 1]) => `<stop offset="${o}%" stop-color="${c}"${a !== 1 ? ` stop-opacity="${a}"` : ''}/>`)
    .join('');
}

const attrs = (o) =>
  Object.entries(o)
    .filter(([, v]) => v !== undefined && v !== null && v !== false)
    .map(([k, v]) => `${k}="${typeof v === 'number' ? n(v) : v}"`)
    .join(' ');

export const rect = (x, y, w, h, r, a = {}) =>
  `<rect ${attrs({ x, y, width: w, height: h, rx: r, ry: r, ...a })}/>`;
export const circle = (cx, cy, r, a = {}) => `<circle ${attrs({ cx, cy, r, ...a })}/>`;
export const ellipse = (cx, cy, rx, ry, a = {}) => `<ellipse ${attrs({ cx, cy, rx, ry, ...a })}/>`;
export const pathEl = (d, a = {}) => `<path ${attrs({ d, ...a })}/>`;
export const group = (transform, ...children) => `<g transform="${transform}">\n${children.flat().filter(Boolean).join('\n')}\n</g>`;

/**
 * A soft shadow under a rounded rectangle: a few stacked, growing,
 * semi-transparent copies (a blur that needs no filter).
 */
export function softShadow(x, y, w, h, r, { dy = 6, spread = 6, steps = 4, opacity = 0.22, color = palette.shadow } = {}) {
  const out = [];
  for (let i = steps; i >= 1; i--) {
    const g = (spread * i) / steps;
    out.push(rect(x - g / 2, y + dy - g / 2 + g / 3, w + g, h + g, r + g / 2, { fill: color, 'fill-opacity': n(opacity / steps) }));
  }
  return out;
}

/** The same soft shadow for a circle. */
export function softShadowCircle(cx, cy, r, { dy = 5, spread = 6, steps = 4, opacity = 0.22, color = palette.shadow } = {}) {
  const out = [];
  for (let i = steps; i >= 1; i--) {
    const g = (spread * i) / steps;
    out.push(circle(cx, cy + dy, r + g / 2, { fill: color, 'fill-opacity': n(opacity / steps) }));
  }
  return out;
}

/** Points of a star with `points` tips, as path data. */
export function starPath(cx, cy, outer, inner, points = 5, rot = -90) {
  let d = '';
  for (let i = 0; i < points * 2; i++) {
    const r = i % 2 === 0 ? outer : inner;
    const a = ((rot + (i * 180) / points) * Math.PI) / 180;
    d += `${i === 0 ? 'M' : 'L'}${n(cx + r * Math.cos(a))} ${n(cy + r * Math.sin(a))}`;
  }
  return d + 'Z';
}

/** A rounded star: each corner softened with a quadratic curve. */
export function roundStarPath(cx, cy, outer, inner, points = 5, rot = -90, round = 0.18) {
  const pts = [];
  for (let i = 0; i < points * 2; i++) {
    const r = i % 2 === 0 ? outer : inner;
    const a = ((rot + (i * 180) / points) * Math.PI) / 180;
    pts.push([cx + r * Math.cos(a), cy + r * Math.sin(a)]);
  }
  const lerp = (p, q, t) => [p[0] + (q[0] - p[0]) * t, p[1] + (q[1] - p[1]) * t];
  let d = '';
  for (let i = 0; i < pts.length; i++) {
    const prev = pts[(i + pts.length - 1) % pts.length];
    const cur = pts[i];
    const next = pts[(i + 1) % pts.length];
    const a = lerp(cur, prev, round);
    const b = lerp(cur, next, round);
    d += `${i === 0 ? 'M' : 'L'}${n(a[0])} ${n(a[1])}Q${n(cur[0])} ${n(cur[1])} ${n(b[0])} ${n(b[1])}`;
  }
  return d + 'Z';
}

/** Writes one SVG into data/art/<name>.svg. */
export function writeArt(outDir, name, doc) {
  fs.mkdirSync(outDir, { recursive: true });
  fs.writeFileSync(path.join(outDir, `${name}.svg`), String(doc));
}
