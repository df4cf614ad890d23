#!/usr/bin/env node
// Generates every piece of the game's UI art as SVG into data/art/.
//
//   node tools/art/make-art.mjs            (writes data/art/*.svg and data/art/art.json)
//
// The colours come from tools/art/palette.json; words are outlines of
// Quicksand Bold (titles, tiles) and Lato Black (small text).

import fs from 'node:fs';
import path from 'node:path';
import {
  Doc, palette as P, repoRoot, n, rect, circle, ellipse, pathEl, group, textPath, fitText,
  softShadow, softShadowCircle, starPath, roundStarPath, writeArt,
} from './lib.mjs';

const OUT = path.join(repoRoot, 'data', 'art');
const made = new Map(); // name -> { w, h }

function emit(name, doc) {
  writeArt(OUT, name, doc);
  made.set(name, { w: doc.w, h: doc.h });
}

// Deterministic random numbers, so that a rerun writes the same files.
function rng(seed) {
  let s = seed >>> 0;
  return () => {
    s = (s + 0x6d2b79f5) >>> 0;
    let t = s;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// ---------------------------------------------------------------------------
// Building blocks

/** A raised, rounded slab: soft shadow, darker lip below, gradient face, shine. */
function slab(doc, x, y, w, h, r, { face, faceLight, lip, lipDepth = 6, shine = 0.35, shadow = 0.25 }) {
  return [
    ...softShadow(x, y + lipDepth, w, h - lipDepth, r, { dy: 4, spread: 8, opacity: shadow }),
    rect(x, y + lipDepth, w, h - lipDepth, r, { fill: lip }),
    rect(x, y, w, h - lipDepth, r, { fill: doc.lin([[0, faceLight], [100, face]]) }),
    shine > 0
      ? rect(x + r * 0.6, y + 4, w - r * 1.2, Math.min((h - lipDepth) * 0.38, 34), Math.min(r, (h - lipDepth) * 0.19), {
          fill: '#FFFFFF', 'fill-opacity': shine,
        })
      : '',
  ];
}

/** A raised disc: the round version of slab. */
function disc(doc, cx, cy, r, { face, faceLight, lip, lipDepth = 5, shine = 0.3, shadow = 0.25 }) {
  return [
    ...softShadowCircle(cx, cy + lipDepth, r, { dy: 3, spread: 7, opacity: shadow }),
    circle(cx, cy + lipDepth, r, { fill: lip }),
    circle(cx, cy, r, { fill: doc.lin([[0, faceLight], [100, face]]) }),
    shine > 0 ? ellipse(cx, cy - r * 0.52, r * 0.62, r * 0.3, { fill: '#FFFFFF', 'fill-opacity': shine }) : '',
  ];
}

const COLORS = {
  green: { face: P.green, faceLight: P.greenLight, lip: P.greenDeep },
  blue: { face: P.blue, faceLight: P.blueLight, lip: P.blueDeep },
  orange: { face: P.orange, faceLight: P.orangeLight, lip: P.orangeDeep },
  grey: { face: P.grey, faceLight: P.greyLight, lip: P.greyDeep },
  violet: { face: P.violet, faceLight: P.violetLight, lip: P.violetDeep },
  pink: { face: P.pink, faceLight: P.pinkLight, lip: P.pinkDeep },
  yellow: { face: P.yellow, faceLight: P.yellowLight, lip: P.yellowDeep },
  teal: { face: P.teal, faceLight: P.tealLight, lip: P.tealDeep },
  white: { face: '#F4F1FF', faceLight: '#FFFFFF', lip: '#C9C2EA' },
};
const SUNSET = P.themes.sunset;
const SUNSET_BTN = { face: SUNSET.button, faceLight: SUNSET.buttonLight, lip: SUNSET.buttonDeep };

const strokeIcon = (color, w = 7) => ({
  fill: 'none', stroke: color, 'stroke-width': w, 'stroke-linecap': 'round', 'stroke-linejoin': 'round',
});

// --- icon glyphs, drawn for a 96x96 button whose face centre is (48, 45) ---

function glyphBulb(doc, color, glow = false) {
  const out = [];
  if (glow) {
    for (let i = 0; i < 8; i++) {
      const a = (i * Math.PI) / 4 - Math.PI / 2;
      if (Math.abs(Math.sin(a) - 1) < 0.01) continue; // no ray straight down
      const x1 = 48 + Math.cos(a) * 27, y1 = 40 + Math.sin(a) * 27;
      const x2 = 48 + Math.cos(a) * 35, y2 = 40 + Math.sin(a) * 35;
      out.push(pathEl(`M${n(x1)} ${n(y1)}L${n(x2)} ${n(y2)}`, strokeIcon('#FFFFFF', 5)));
    }
  }
  out.push(
    pathEl('M48 22C37 22 30 30 30 39C30 46 34 50 37 54C39 56 40 58 40 61H56C56 58 57 56 59 54C62 50 66 46 66 39C66 30 59 22 48 22Z', { fill: color }),
    rect(40, 63, 16, 5, 2.5, { fill: color }),
    rect(42, 70, 12, 5, 2.5, { fill: color }),
    pathEl('M40 36C40 32 43 29 47 29', strokeIcon(glow ? P.yellowDeep : P.blueDeep, 4)),
  );
  return out;
}

function gearPath(cx, cy, rOut, rIn, teeth) {
  let d = '';
  const step = (Math.PI * 2) / teeth;
  for (let i = 0; i < teeth; i++) {
    const a = i * step - Math.PI / 2;
    const pts = [
      [a - step * 0.3, rIn], [a - step * 0.17, rOut], [a + step * 0.17, rOut], [a + step * 0.3, rIn], [a + step * 0.5, rIn],
    ];
    for (const [ang, r] of pts) {
      d += `${d ? 'L' : 'M'}${n(cx + Math.cos(ang) * r)} ${n(cy + Math.sin(ang) * r)}`;
    }
  }
  return d + 'Z';
}

function glyphGear(color, holeColor) {
  return [pathEl(gearPath(48, 45, 27, 20, 8), { fill: color, 'stroke-linejoin': 'round', stroke: color, 'stroke-width': 3 }), circle(48, 45, 9, { fill: holeColor })];
}

function glyphSpeaker(color, on) {
  const out = [pathEl('M24 37H33L45 27V63L33 53H24Z', { fill: color, stroke: color, 'stroke-width': 4, 'stroke-linejoin': 'round' })];
  if (on) {
    out.push(pathEl('M53 37C56 40 56 50 53 53', strokeIcon(color, 5)));
    out.push(pathEl('M60 30C67 37 67 53 60 60', strokeIcon(color, 5)));
  } else {
    out.push(pathEl('M54 36L70 54M70 36L54 54', strokeIcon(color, 6)));
  }
  return out;
}

const glyphClose = (color) => [pathEl('M33 30L63 60M63 30L33 60', strokeIcon(color, 9))];

function glyphChest(doc, s = 1, ox = 48, oy = 47) {
  const t = (x, y) => `${n(ox + (x - 48) * s)} ${n(oy + (y - 47) * s)}`;
  const lidD = `M${t(24, 42)}L${t(24, 36)}C${t(24, 27)} ${t(32, 24)} ${t(40, 24)}L${t(56, 24)}C${t(64, 24)} ${t(72, 27)} ${t(72, 36)}L${t(72, 42)}Z`;
  return [
    rect(ox - 24 * s, oy - 5 * s, 48 * s, 27 * s, 5 * s, { fill: P.woodDeep }),
    rect(ox - 22 * s, oy - 5 * s, 44 * s, 23 * s, 4 * s, { fill: P.wood }),
    pathEl(lidD, { fill: P.woodLight, stroke: P.woodDeep, 'stroke-width': 3 * s, 'stroke-linejoin': 'round' }),
    rect(ox - 26 * s, oy - 7 * s, 52 * s, 7 * s, 3.5 * s, { fill: P.gold }),
    rect(ox - 6 * s, oy - 11 * s, 12 * s, 15 * s, 3 * s, { fill: P.gold, stroke: P.goldDeep, 'stroke-width': 2 * s }),
    circle(ox, oy - 4 * s, 2.2 * s, { fill: P.woodDeep }),
  ];
}

function glyphChecklist(color, accent) {
  return [
    rect(27, 22, 42, 50, 8, { fill: color }),
    rect(39, 17, 18, 10, 4, { fill: accent, stroke: color, 'stroke-width': 3 }),
    pathEl('M34 39L38 43L45 35', strokeIcon(accent, 4)),
    pathEl('M49 40H61', strokeIcon(accent, 4)),
    pathEl('M34 55L38 59L45 51', strokeIcon(accent, 4)),
    pathEl('M49 56H61', strokeIcon(accent, 4)),
  ];
}

function glyphGrid(color) {
  return [rect(25, 22, 20, 20, 6, { fill: color }), rect(51, 22, 20, 20, 6, { fill: color }), rect(25, 48, 20, 20, 6, { fill: color }), rect(51, 48, 20, 20, 6, { fill: color })];
}

function glyphReset(color) {
  // a clockwise circular arrow round the button's centre
  const cx = 48, cy = 45, r = 17;
  const a0 = (-50 * Math.PI) / 180, a1 = (235 * Math.PI) / 180;
  const p0 = [cx + r * Math.cos(a0), cy + r * Math.sin(a0)];
  const p1 = [cx + r * Math.cos(a1), cy + r * Math.sin(a1)];
  const dir = [-Math.sin(a1), Math.cos(a1)];
  const nor = [Math.cos(a1), Math.sin(a1)];
  const tip = [p1[0] + dir[0] * 9, p1[1] + dir[1] * 9];
  const b1 = [p1[0] + nor[0] * 9 - dir[0] * 2, p1[1] + nor[1] * 9 - dir[1] * 2];
  const b2 = [p1[0] - nor[0] * 9 - dir[0] * 2, p1[1] - nor[1] * 9 - dir[1] * 2];
  return [
    pathEl(`M${n(p0[0])} ${n(p0[1])}A${r} ${r} 0 1 1 ${n(p1[0])} ${n(p1[1])}`, strokeIcon(color, 7)),
    pathEl(`M${n(tip[0])} ${n(tip[1])}L${n(b1[0])} ${n(b1[1])}L${n(b2[0])} ${n(b2[1])}Z`, { fill: color, stroke: color, 'stroke-width': 4, 'stroke-linejoin': 'round' }),
  ];
}

const glyphShare = (color) => [
  pathEl('M35 46L60 32M35 46L60 60', strokeIcon(color, 5)),
  circle(33, 46, 8, { fill: color }), circle(61, 31, 8, { fill: color }), circle(61, 61, 8, { fill: color }),
];

function glyphVideo(color, holeColor) {
  return [
    rect(22, 30, 38, 31, 7, { fill: color }),
    pathEl('M62 40L74 32V59L62 51Z', { fill: color, stroke: color, 'stroke-width': 3, 'stroke-linejoin': 'round' }),
    pathEl('M36 38L47 45.5L36 53Z', { fill: holeColor, stroke: holeColor, 'stroke-width': 2, 'stroke-linejoin': 'round' }),
  ];
}

function glyphStore(doc) {
  return [
    ...coinShape(doc, 44, 46, 21),
    circle(64, 62, 11, { fill: P.green, stroke: '#FFFFFF', 'stroke-width': 3 }),
    pathEl('M64 56V68M58 62H70', strokeIcon('#FFFFFF', 4)),
  ];
}

const glyphMenu = (color) => [pathEl('M28 32H68M28 45H68M28 58H68', strokeIcon(color, 7))];

function glyphCalendar(color, accent) {
  return [
    rect(24, 27, 48, 44, 8, { fill: color }),
    rect(24, 27, 48, 13, 6, { fill: accent }),
    rect(24, 34, 48, 6, 0, { fill: accent }),
    rect(34, 20, 6, 14, 3, { fill: color, stroke: accent, 'stroke-width': 2 }),
    rect(56, 20, 6, 14, 3, { fill: color, stroke: accent, 'stroke-width': 2 }),
    pathEl(roundStarPath(48, 56, 11, 5, 5, -90, 0.2), { fill: accent }),
  ];
}

const glyphCheck = (color, w = 9) => [pathEl('M30 46L43 58L66 34', strokeIcon(color, w))];

function glyphLock(color, holeColor) {
  return [
    pathEl('M37 44V36C37 29 42 25 48 25C54 25 59 29 59 36V44', strokeIcon(color, 6)),
    rect(30, 42, 36, 28, 7, { fill: color }),
    circle(48, 53, 4, { fill: holeColor }),
    rect(46.5, 54, 3, 8, 1.5, { fill: holeColor }),
  ];
}

/** A gold coin with an embossed star. */
function coinShape(doc, cx, cy, r) {
  return [
    circle(cx, cy + r * 0.1, r, { fill: P.goldDeep }),
    circle(cx, cy, r, { fill: doc.lin([[0, P.goldLight], [100, P.gold]]) }),
    circle(cx, cy, r * 0.76, { fill: 'none', stroke: P.goldDeep, 'stroke-width': Math.max(1.5, r * 0.07), 'stroke-opacity': 0.55 }),
    pathEl(roundStarPath(cx, cy + r * 0.03, r * 0.5, r * 0.22, 5, -90, 0.2), { fill: P.goldDeep, 'fill-opacity': 0.85 }),
    pathEl(roundStarPath(cx, cy - r * 0.02, r * 0.46, r * 0.2, 5, -90, 0.2), { fill: '#FFF3B8' }),
    ellipse(cx - r * 0.35, cy - r * 0.5, r * 0.28, r * 0.14, { fill: '#FFFFFF', 'fill-opacity': 0.6, transform: `rotate(-30 ${n(cx - r * 0.35)} ${n(cy - r * 0.5)})` }),
  ];
}

/** A round icon button of 96x96 with a glyph on it. */
function iconButton(name, colors, glyph, { glowColor } = {}) {
  const d = new Doc(96, 96);
  if (glowColor) d.add(circle(48, 47, 47, { fill: d.radAt([[60, glowColor, 0.9], [100, glowColor, 0]], 48, 47, 47) }));
  d.add(disc(d, 48, 45, glowColor ? 36 : 40, colors));
  d.add(typeof glyph === 'function' ? glyph(d) : glyph);
  emit(name, d);
}

// ---------------------------------------------------------------------------
// Letter tiles

const TILE_SCHEMES = {
  '': P.tileSchemes.default,
  dark: P.tileSchemes.dark,
  light: P.tileSchemes.light,
};

function tileDoc(scheme, glyph) {
  const d = new Doc(64, 64);
  d.add(...softShadow(4, 8, 56, 52, 13, { dy: 2, spread: 5, opacity: 0.28 }));
  d.add(rect(4, 6, 56, 54, 13, { fill: scheme.lip }));
  d.add(rect(4, 3, 56, 52, 13, { fill: d.lin([[0, scheme.face], [100, scheme.faceDeep]]) }));
  d.add(rect(10, 6, 44, 12, 6, { fill: '#FFFFFF', 'fill-opacity': scheme === P.tileSchemes.dark ? 0.12 : 0.55 }));
  if (glyph) {
    const upper = glyph === glyph.toUpperCase();
    const t = textPath(glyph, { kind: 'title', size: upper ? 42 : 46, cx: 32, cy: 29.5 });
    d.add(pathEl(t.d, { fill: scheme.ink }));
  }
  return d;
}

/** File name of a letter picture: "a" for a, "A_upper" for A. */
const letterFile = (c) => (c === c.toUpperCase() ? `${c}_upper` : c);

function makeTiles() {
  const lower = 'abcdefghijklmnopqrstuvwxyz'.split('');
  const letters = [...lower, ...lower.map((c) => c.toUpperCase())];
  for (const [suffix, scheme] of Object.entries(TILE_SCHEMES)) {
    for (const c of letters) emit(letterFile(c) + (suffix ? `-${suffix}` : ''), tileDoc(scheme, c));
  }
  const sunset = { face: SUNSET.tileFace, faceDeep: SUNSET.tileFaceDeep, lip: SUNSET.tileLip, ink: SUNSET.tileInk };
  for (const c of letters) emit(`sunset-${letterFile(c)}`, tileDoc(sunset, c));
  emit('tile', tileDoc(P.tileSchemes.default, ''));
  emit('sunset-tile', tileDoc(sunset, ''));

  // The answer slot: a deep hollow the tile drops into, dark enough to stand out from every
  // play area (at least 3:1), with a light rim.
  const s = new Doc(64, 64);
  s.add(rect(4, 4, 56, 56, 13, { fill: P.shadow, 'fill-opacity': 0.86 }));
  s.add(rect(5, 5, 54, 54, 12, { fill: 'none', stroke: '#FFFFFF', 'stroke-opacity': 0.7, 'stroke-width': 2.5 }));
  emit('slot', s);
  const sf = new Doc(64, 64);
  sf.add(rect(4, 4, 56, 56, 13, { fill: P.shadow, 'fill-opacity': 0.22 }));
  sf.add(rect(5, 5, 54, 54, 12, { fill: 'none', stroke: P.yellow, 'stroke-opacity': 0.9, 'stroke-width': 3 }));
  emit('slot-filled', sf);
}

// ---------------------------------------------------------------------------
// Backgrounds, areas and panels

function sparkle(cx, cy, r, a = {}) {
  const k = r * 0.22;
  return pathEl(`M${n(cx)} ${n(cy - r)}Q${n(cx + k)} ${n(cy - k)} ${n(cx + r)} ${n(cy)}Q${n(cx + k)} ${n(cy + k)} ${n(cx)} ${n(cy + r)}Q${n(cx - k)} ${n(cy + k)} ${n(cx - r)} ${n(cy)}Q${n(cx - k)} ${n(cy - k)} ${n(cx)} ${n(cy - r)}Z`, a);
}

function cloud(cx, cy, s, a) {
  return pathEl(
    `M${n(cx - 60 * s)} ${n(cy + 20 * s)}C${n(cx - 90 * s)} ${n(cy + 20 * s)} ${n(cx - 90 * s)} ${n(cy - 20 * s)} ${n(cx - 58 * s)} ${n(cy - 18 * s)}` +
      `C${n(cx - 55 * s)} ${n(cy - 50 * s)} ${n(cx - 10 * s)} ${n(cy - 55 * s)} ${n(cx)} ${n(cy - 30 * s)}` +
      `C${n(cx + 15 * s)} ${n(cy - 50 * s)} ${n(cx + 55 * s)} ${n(cy - 40 * s)} ${n(cx + 52 * s)} ${n(cy - 12 * s)}` +
      `C${n(cx + 85 * s)} ${n(cy - 12 * s)} ${n(cx + 85 * s)} ${n(cy + 20 * s)} ${n(cx + 58 * s)} ${n(cy + 20 * s)}Z`,
    a,
  );
}

function bgBase(d, top, bottom, mid) {
  const stops = mid ? [[0, top], [55, mid], [100, bottom]] : [[0, top], [100, bottom]];
  d.add(rect(0, 0, 720, 1280, 0, { fill: d.lin(stops) }));
}

function background(name, kind, seed) {
  const d = new Doc(720, 1280);
  const r = rng(seed);
  const c = P.categories[kind];
  bgBase(d, c.top, c.bottom);
  // a soft light from the top
  d.add(ellipse(360, 80, 620, 460, { fill: d.radAt([[0, '#FFFFFF', 0.22], [100, '#FFFFFF', 0]], 360, 80, 620) }));
  if (kind === 'general') {
    const blobs = [[80, 260, 190], [650, 520, 230], [120, 980, 260], [620, 1180, 200], [380, 700, 120]];
    for (const [x, y, rr] of blobs) d.add(circle(x, y, rr, { fill: '#FFFFFF', 'fill-opacity': 0.06 }));
    for (const [x, y, rr] of blobs.slice(0, 3)) d.add(circle(x, y, rr * 0.6, { fill: '#FFFFFF', 'fill-opacity': 0.05 }));
  } else if (kind === 'kid') {
    d.add(cloud(150, 200, 1.3, { fill: '#FFFFFF', 'fill-opacity': 0.22 }));
    d.add(cloud(590, 430, 1.0, { fill: '#FFFFFF', 'fill-opacity': 0.18 }));
    d.add(cloud(470, 90, 0.8, { fill: '#FFFFFF', 'fill-opacity': 0.16 }));
    d.add(pathEl('M0 1090C160 1020 300 1060 420 1110C540 1160 640 1130 720 1080V1280H0Z', { fill: '#FFFFFF', 'fill-opacity': 0.14 }));
    d.add(pathEl('M0 1180C140 1130 280 1150 400 1190C520 1230 640 1210 720 1170V1280H0Z', { fill: '#FFFFFF', 'fill-opacity': 0.14 }));
    const dots = ['#FFD43B', '#FF6B81', '#3D9BF0', '#FFFFFF'];
    for (let i = 0; i < 18; i++) {
      d.add(circle(r() * 720, 300 + r() * 760, 6 + r() * 12, { fill: dots[i % dots.length], 'fill-opacity': 0.28 }));
    }
  } else if (kind === 'logo') {
    for (let i = 0; i < 12; i++) {
      const x = r() * 720, y = r() * 1280, s = 60 + r() * 110, a = r() * 40 - 20;
      d.add(rect(x - s / 2, y - s / 2, s, s, s * 0.24, { fill: '#FFFFFF', 'fill-opacity': 0.07, transform: `rotate(${n(a)} ${n(x)} ${n(y)})` }));
    }
    d.add(circle(620, 180, 120, { fill: 'none', stroke: '#FFFFFF', 'stroke-opacity': 0.12, 'stroke-width': 18 }));
    d.add(circle(90, 1100, 150, { fill: 'none', stroke: '#FFFFFF', 'stroke-opacity': 0.1, 'stroke-width': 18 }));
  } else if (kind === 'daily') {
    for (let i = 0; i < 14; i++) {
      const a0 = (i / 14) * Math.PI * 2, a1 = a0 + Math.PI / 28;
      const R = 1600;
      d.add(pathEl(`M360 150L${n(360 + Math.cos(a0) * R)} ${n(150 + Math.sin(a0) * R)}L${n(360 + Math.cos(a1) * R)} ${n(150 + Math.sin(a1) * R)}Z`, { fill: '#FFFFFF', 'fill-opacity': 0.07 }));
    }
    d.add(circle(360, 150, 150, { fill: d.radAt([[0, '#FFF6C8', 0.55], [100, '#FFF6C8', 0]], 360, 150, 150) }));
  }
  for (let i = 0; i < 16; i++) {
    d.add(sparkle(r() * 720, r() * 1280, 5 + r() * 9, { fill: '#FFFFFF', 'fill-opacity': n(0.18 + r() * 0.3) }));
  }
  emit(name, d);
}

function sunsetBackground() {
  const d = new Doc(720, 1280);
  const r = rng(77);
  bgBase(d, SUNSET.top, SUNSET.bottom, SUNSET.middle);
  for (let i = 0; i < 40; i++) {
    d.add(circle(r() * 720, r() * 520, 1.5 + r() * 2.5, { fill: '#FFFFFF', 'fill-opacity': n(0.3 + r() * 0.5) }));
  }
  for (let i = 0; i < 6; i++) d.add(sparkle(r() * 720, r() * 480, 7 + r() * 8, { fill: '#FFFFFF', 'fill-opacity': 0.55 }));
  d.add(circle(360, 1010, 330, { fill: d.radAt([[0, '#FFE3A3', 0.6], [100, '#FFE3A3', 0]], 360, 1010, 330) }));
  d.add(circle(360, 1010, 190, { fill: d.lin([[0, '#FFF1B0'], [100, '#FF9F6B']]) }));
  for (let i = 0; i < 4; i++) d.add(rect(150, 1000 + i * 26, 420, 7 + i * 2, 0, { fill: SUNSET.middle, 'fill-opacity': 0.35 }));
  d.add(pathEl('M0 1060C140 980 260 1010 380 1070C500 1130 620 1080 720 1030V1280H0Z', { fill: '#8E3B78', 'fill-opacity': 0.8 }));
  d.add(pathEl('M0 1150C120 1110 260 1120 390 1170C520 1220 630 1190 720 1150V1280H0Z', { fill: '#5B2A6E' }));
  emit('sunset-background', d);
}

/** The card behind the level's pictures. */
function hintArea(name, c) {
  const W = 680, H = 540;
  const d = new Doc(W, H);
  d.add(...softShadow(10, 10, W - 20, H - 28, 40, { dy: 8, spread: 12, opacity: 0.3 }));
  d.add(rect(10, 10, W - 20, H - 28, 40, { fill: c.accentDeep }));
  d.add(rect(10, 6, W - 20, H - 28, 40, { fill: d.lin([[0, '#FFFFFF'], [100, c.tint]]) }));
  d.add(rect(22, 18, W - 44, H - 52, 30, { fill: 'none', stroke: c.accent, 'stroke-opacity': 0.22, 'stroke-width': 4, 'stroke-dasharray': '2 14', 'stroke-linecap': 'round' }));
  for (const [x, y] of [[44, 40], [W - 44, 40], [44, H - 62], [W - 44, H - 62]]) d.add(circle(x, y, 6, { fill: c.accent, 'fill-opacity': 0.35 }));
  emit(name, d);
}

/** The play area behind the answer slots and the letter pad; status pictures tint it. */
function playArea(name, c, status) {
  const W = 700, H = 600;
  const d = new Doc(W, H);
  const tints = { tryAgain: P.pink, weldone: P.green };
  d.add(...softShadow(6, 6, W - 12, H - 12, 44, { dy: 4, spread: 10, opacity: 0.18 }));
  d.add(rect(6, 6, W - 12, H - 12, 44, { fill: c ? c.accentDeep : P.violetDeep, 'fill-opacity': 0.35 }));
  d.add(rect(6, 6, W - 12, H - 12, 44, { fill: d.lin([[0, '#FFFFFF', 0.24], [100, '#FFFFFF', 0.1]]) }));
  if (status) {
    d.add(rect(6, 6, W - 12, H - 12, 44, { fill: tints[status], 'fill-opacity': 0.42 }));
    d.add(rect(9, 9, W - 18, H - 18, 41, { fill: 'none', stroke: tints[status], 'stroke-width': 6 }));
  }
  d.add(rect(8, 8, W - 16, H - 16, 42, { fill: 'none', stroke: '#FFFFFF', 'stroke-opacity': status ? 0.5 : 0.35, 'stroke-width': 3 }));
  if (status) {
    // status pill in the top band of the area
    const word = status === 'tryAgain' ? 'Try again' : 'Well done!';
    const col = status === 'tryAgain' ? COLORS.pink : COLORS.green;
    const t = textPath(word, { kind: 'title', size: 34, cx: W / 2, cy: 0, align: 'cap' });
    const pw = t.box.w + 96;
    d.add(slab(d, W / 2 - pw / 2, 12, pw, 58, 26, { ...col, lipDepth: 5, shine: 0.3 }));
    const icon = status === 'tryAgain'
      ? pathEl(`M${n(W / 2 - pw / 2 + 28)} 26L${n(W / 2 - pw / 2 + 46)} 44M${n(W / 2 - pw / 2 + 46)} 26L${n(W / 2 - pw / 2 + 28)} 44`, strokeIcon('#FFFFFF', 6))
      : pathEl(`M${n(W / 2 - pw / 2 + 25)} 36L${n(W / 2 - pw / 2 + 33)} 44L${n(W / 2 - pw / 2 + 48)} 28`, strokeIcon('#FFFFFF', 6));
    const tt = textPath(word, { kind: 'title', size: 34, cx: W / 2 + 14, cy: 36.5, align: 'cap' });
    // the white word and its mark edged in the pill's deep colour, so they read on its light face
    const edge = { fill: 'none', stroke: col.lip, 'stroke-width': 5, 'stroke-linejoin': 'round', 'stroke-linecap': 'round' };
    const iconEdge = icon.replace(/stroke="#FFFFFF"/, `stroke="${col.lip}"`).replace(/stroke-width="6"/, 'stroke-width="10"');
    d.add(iconEdge, pathEl(tt.d, edge), icon, pathEl(tt.d, { fill: '#FFFFFF' }));
  }
  emit(name, d);
}

/** A window panel: a header band and a cream body. */
function panelDoc(W, H, headColors, { header = 104, coins = false } = {}) {
  const d = new Doc(W, H);
  d.add(...softShadow(10, 10, W - 20, H - 24, 44, { dy: 8, spread: 14, opacity: 0.32 }));
  d.add(rect(10, 16, W - 20, H - 26, 44, { fill: '#E2D6BE' }));
  d.add(rect(10, 10, W - 20, H - 26, 44, { fill: d.lin([[0, P.cream], [100, P.creamDeep]]) }));
  // header: rounded top, straight bottom edge
  const hx = 10, hw = W - 20, r = 44;
  const hd = `M${hx} ${10 + r}A${r} ${r} 0 0 1 ${hx + r} 10H${hx + hw - r}A${r} ${r} 0 0 1 ${hx + hw} ${10 + r}V${10 + header}H${hx}Z`;
  d.add(pathEl(`M${hx} ${10 + header}H${hx + hw}V${10 + header + 8}H${hx}Z`, { fill: headColors.lip, 'fill-opacity': 0.45 }));
  d.add(pathEl(hd, { fill: d.lin([[0, headColors.faceLight], [100, headColors.face]]) }));
  d.add(rect(hx + 40, 18, hw - 80, 26, 13, { fill: '#FFFFFF', 'fill-opacity': 0.22 }));
  if (coins) {
    for (const [x, y, rr] of [[70, 62, 20], [112, 40, 13], [W - 70, 60, 20], [W - 112, 38, 13]]) d.add(coinShape(d, x, y, rr));
  }
  d.add(rect(14, 14, W - 28, H - 34, 40, { fill: 'none', stroke: '#FFFFFF', 'stroke-opacity': 0.5, 'stroke-width': 2 }));
  return d;
}

/** Path of a rectangle with only its top corners rounded. */
const topRounded = (x, y, w, h, r) =>
  `M${n(x)} ${n(y + h)}V${n(y + r)}A${r} ${r} 0 0 1 ${n(x + r)} ${n(y)}H${n(x + w - r)}A${r} ${r} 0 0 1 ${n(x + w)} ${n(y + r)}V${n(y + h)}Z`;

function questAlert(name, leftSelected) {
  // Two sub-tabs on top of a list panel: the chosen tab is white and joins the
  // panel (its caption is drawn blue), the other one is violet (white caption).
  const W = 600, H = 760, top = 84;
  const d = new Doc(W, H);
  const tabW = (W - 20) / 2 - 4;
  const tabX = (left) => (left ? 10 : W - 10 - tabW);
  const other = tabX(!leftSelected), chosen = tabX(leftSelected);
  d.add(pathEl(topRounded(other + 6, 16, tabW - 12, top - 10, 26), { fill: P.violetDeep }));
  d.add(pathEl(topRounded(other + 6, 12, tabW - 12, top - 14, 26), { fill: d.lin([[0, P.violetLight], [100, P.violet]]) }));
  d.add(...softShadow(10, top, W - 20, H - top - 14, 36, { dy: 6, spread: 12, opacity: 0.26 }));
  d.add(rect(10, top + 6, W - 20, H - top - 14, 36, { fill: '#E2D6BE' }));
  d.add(rect(10, top, W - 20, H - top - 14, 36, { fill: d.lin([[0, '#FFFFFF'], [100, P.creamDeep]]) }));
  d.add(pathEl(topRounded(chosen, 4, tabW, top + 30, 30), { fill: '#FFFFFF' }));
  d.add(rect(chosen + 40, top - 14, tabW - 80, 6, 3, { fill: P.blue }));
  d.add(rect(34, top + 36, W - 68, H - top - 74, 24, { fill: P.ink, 'fill-opacity': 0.05 }));
  emit(name, d);
}

function row(name, light) {
  const d = new Doc(600, 100);
  d.add(rect(4, 6, 592, 88, 22, { fill: P.shadow, 'fill-opacity': 0.12 }));
  d.add(rect(4, 4, 592, 86, 22, { fill: light ? '#FFFFFF' : '#F1ECFF' }));
  d.add(rect(4, 4, 592, 86, 22, { fill: 'none', stroke: light ? '#EAE3D3' : '#DCD3F7', 'stroke-width': 2 }));
  emit(name, d);
}

// ---------------------------------------------------------------------------
// Buttons, bonus pictures, category cards

function wideButton(name, colors) {
  const d = new Doc(300, 96);
  d.add(slab(d, 6, 6, 288, 84, 30, { ...colors, lipDepth: 8 }));
  emit(name, d);
}

function roundButton(name, colors) {
  const d = new Doc(96, 96);
  d.add(disc(d, 48, 45, 40, colors));
  emit(name, d);
}

function bonusPicture(mult) {
  const d = new Doc(300, 110);
  d.add(slab(d, 6, 8, 288, 94, 32, { ...COLORS.orange, lipDepth: 8 }));
  d.add(group('translate(10 12) scale(0.9)', glyphVideo('#FFFFFF', P.orange)));
  const label = `×${mult}`;
  const t = textPath(label, { kind: 'title', size: 58, cx: 190, cy: 51 });
  d.add(pathEl(t.d, { fill: 'none', stroke: P.orangeDeep, 'stroke-width': 8, 'stroke-linejoin': 'round', transform: 'translate(0 3)' }));
  d.add(pathEl(t.d, { fill: '#FFFFFF' }));
  d.add(circle(262, 28, 14, { fill: P.gold, stroke: '#FFFFFF', 'stroke-width': 3 }));
  d.add(pathEl(roundStarPath(262, 28.5, 8, 3.5, 5, -90, 0.2), { fill: '#FFFFFF' }));
  emit(`bonus-x${mult}`, d);
}

function categoryCard(name, label, art, selected) {
  const W = 220, H = 240;
  const d = new Doc(W, H);
  const col = selected
    ? { face: P.greenLight, faceLight: '#EFFFF4', lip: P.greenDeep }
    : { face: '#F4F1FF', faceLight: '#FFFFFF', lip: '#C9C2EA' };
  d.add(slab(d, 8, 8, W - 16, H - 16, 36, { ...col, lipDepth: 10, shine: 0.5 }));
  if (selected) d.add(rect(11, 11, W - 22, H - 32, 33, { fill: 'none', stroke: P.green, 'stroke-width': 6 }));
  d.add(art(d));
  const t = fitText(label, { kind: 'title', size: 34, maxW: W - 50, cx: W / 2, cy: 186, align: 'cap' });
  d.add(pathEl(t.d, { fill: selected ? P.greenDeep : P.ink }));
  if (selected) {
    d.add(...softShadowCircle(W - 30, 30, 22, { dy: 2, spread: 4, opacity: 0.2 }));
    d.add(circle(W - 30, 30, 22, { fill: P.green, stroke: '#FFFFFF', 'stroke-width': 4 }));
    d.add(group(`translate(${W - 30 - 48 * 0.45} ${30 - 46 * 0.45}) scale(0.45)`, glyphCheck('#FFFFFF', 12)));
  }
  emit(name, d);
}

const artPictures = (d) => [
  rect(50, 34, 120, 100, 16, { fill: P.violetDeep }),
  rect(50, 30, 120, 100, 16, { fill: d.lin([[0, '#8CC8FF'], [100, '#C8E6FF']]) }),
  circle(136, 58, 13, { fill: P.yellow }),
  pathEl('M56 122L92 76L118 106L134 90L164 122Z', { fill: P.green, stroke: P.green, 'stroke-width': 6, 'stroke-linejoin': 'round' }),
  rect(50, 30, 120, 100, 16, { fill: 'none', stroke: '#FFFFFF', 'stroke-width': 8 }),
];

function artKids(d) {
  const block = (x, y, s, col, ch, rot) => {
    const t = textPath(ch, { kind: 'title', size: s * 0.7, cx: x + s / 2, cy: y + s / 2 - 2 });
    return group(`rotate(${rot} ${x + s / 2} ${y + s / 2})`,
      rect(x, y + 5, s, s, 12, { fill: col.lip }),
      rect(x, y, s, s, 12, { fill: d.lin([[0, col.faceLight], [100, col.face]]) }),
      pathEl(t.d, { fill: '#FFFFFF' }));
  };
  return [
    block(44, 82, 62, COLORS.pink, 'A', -6),
    block(114, 82, 62, COLORS.blue, 'B', 5),
    block(79, 22, 62, COLORS.yellow, 'C', -3),
  ];
}

const artSigns = (d) => [
  rect(62, 26, 10, 122, 5, { fill: P.greyDeep }),
  pathEl('M72 32C96 22 116 44 146 32C150 31 154 33 154 37V84C154 88 151 90 148 91C118 102 98 80 72 90Z', { fill: d.lin([[0, P.pinkLight], [100, P.pink]], { x1: 0, y1: 0, x2: 100, y2: 0 }) }),
  pathEl(roundStarPath(112, 61, 15, 6.5, 5, -90, 0.2), { fill: '#FFFFFF' }),
  circle(67, 24, 8, { fill: P.gold }),
  rect(44, 142, 50, 12, 6, { fill: P.greyDeep }),
];

// ---------------------------------------------------------------------------
// Bigger pictures: coin, treasure box, hand, title, loading screen, badges

function makeCoin() {
  const d = new Doc(96, 96);
  d.add(...softShadowCircle(48, 50, 40, { dy: 3, spread: 6, opacity: 0.25 }));
  d.add(coinShape(d, 48, 45, 40));
  emit('coin', d);
}

function treasureBox(name, open) {
  const d = new Doc(256, 256);
  if (open) {
    d.add(circle(128, 110, 124, { fill: d.radAt([[0, '#FFF3B0', 0.95], [60, '#FFE066', 0.45], [100, '#FFE066', 0]], 128, 110, 124) }));
    for (let i = 0; i < 12; i++) {
      const a0 = (i / 12) * Math.PI * 2, a1 = a0 + Math.PI / 16;
      d.add(pathEl(`M128 110L${n(128 + Math.cos(a0) * 124)} ${n(110 + Math.sin(a0) * 124)}L${n(128 + Math.cos(a1) * 124)} ${n(110 + Math.sin(a1) * 124)}Z`, { fill: '#FFFFFF', 'fill-opacity': 0.18 }));
    }
  }
  d.add(ellipse(128, 226, 96, 14, { fill: P.shadow, 'fill-opacity': 0.22 }));
  // body
  d.add(rect(40, 120, 176, 104, 18, { fill: P.woodDeep }));
  d.add(rect(44, 120, 168, 96, 16, { fill: d.lin([[0, P.woodLight], [100, P.wood]]) }));
  for (const x of [62, 84, 172, 194]) d.add(rect(x - 1, 128, 2, 80, 1, { fill: P.woodDeep, 'fill-opacity': 0.35 }));
  d.add(rect(36, 116, 184, 18, 9, { fill: P.gold, stroke: P.goldDeep, 'stroke-width': 3 }));
  d.add(rect(96, 120, 14, 100, 4, { fill: P.gold, stroke: P.goldDeep, 'stroke-width': 2 }));
  d.add(rect(146, 120, 14, 100, 4, { fill: P.gold, stroke: P.goldDeep, 'stroke-width': 2 }));
  if (open) {
    // open lid tilted back, coins heaped inside
    d.add(pathEl('M44 118L56 44C58 34 66 28 76 28H180C190 28 198 34 200 44L212 118Z', { fill: P.woodDeep }));
    d.add(pathEl('M52 112L62 50C64 42 70 38 78 38H178C186 38 192 42 194 50L204 112Z', { fill: '#6E3A1B' }));
    for (const [x, y, r] of [[82, 112, 22], [118, 104, 24], [156, 108, 23], [188, 114, 18], [100, 90, 19], [140, 86, 20], [120, 70, 17]]) d.add(coinShape(d, x, y, r));
    for (const [x, y, r] of [[70, 60, 10], [196, 64, 12], [128, 36, 9]]) d.add(sparkle(x, y, r, { fill: '#FFFFFF' }));
  } else {
    d.add(pathEl('M40 124V92C40 66 58 54 84 54H172C198 54 216 66 216 92V124Z', { fill: P.woodDeep }));
    d.add(pathEl('M44 120V92C44 70 60 60 84 60H172C196 60 212 70 212 92V120Z', { fill: d.lin([[0, '#F0B27E'], [100, P.woodLight]]) }));
    d.add(rect(96, 58, 14, 64, 4, { fill: P.gold, stroke: P.goldDeep, 'stroke-width': 2 }));
    d.add(rect(146, 58, 14, 64, 4, { fill: P.gold, stroke: P.goldDeep, 'stroke-width': 2 }));
    d.add(rect(70, 66, 116, 14, 7, { fill: '#FFFFFF', 'fill-opacity': 0.22 }));
  }
  // lock
  d.add(rect(110, 118, 36, 42, 9, { fill: P.gold, stroke: P.goldDeep, 'stroke-width': 3 }));
  d.add(circle(128, 134, 5, { fill: P.woodDeep }));
  d.add(rect(126, 136, 4, 12, 2, { fill: P.woodDeep }));
  emit(name, d);
}

function makeHand() {
  const d = new Doc(128, 128);
  const shapes = [
    rect(43, 8, 24, 66, 12),          // pointing finger
    rect(62, 44, 22, 36, 11),         // folded fingers
    rect(78, 50, 20, 34, 10),
    rect(92, 58, 18, 30, 9),
    rect(38, 56, 72, 52, 22),         // palm
    `<ellipse cx="36" cy="80" rx="12" ry="20" transform="rotate(-35 36 80)"/>`, // thumb
  ];
  const withAttrs = (s, a) => s.replace(/\/>$/, ` ${Object.entries(a).map(([k, v]) => `${k}="${v}"`).join(' ')}/>`);
  d.add(ellipse(72, 122, 38, 5, { fill: P.shadow, 'fill-opacity': 0.2 }));
  d.add(shapes.map((s) => withAttrs(s, { fill: P.ink, stroke: P.ink, 'stroke-width': 9, 'stroke-linejoin': 'round' })));
  d.add(shapes.map((s) => withAttrs(s, { fill: '#FFFFFF' })));
  d.add(pathEl('M68 62V70M84 66V76M98 72V80', strokeIcon(P.greyDeep, 3)));
  d.add(rect(49, 14, 12, 9, 4.5, { fill: '#FFE2E6' }));
  d.add(rect(50, 100, 58, 22, 8, { fill: P.blue, stroke: P.ink, 'stroke-width': 4 }));
  d.add(rect(56, 104, 46, 5, 2.5, { fill: '#FFFFFF', 'fill-opacity': 0.4 }));
  emit('hand', d);
}

/** The game's title: "Wordlume" in chunky outlined letters. */
function titleDoc(colors) {
  const W = 620, H = 200;
  const d = new Doc(W, H);
  const t = fitText('Wordlume', { kind: 'title', size: 130, maxW: W - 60, cx: W / 2, cy: 96 });
  d.add(pathEl(t.d, { fill: P.shadow, 'fill-opacity': 0.3, stroke: P.shadow, 'stroke-opacity': 0.3, 'stroke-width': 22, 'stroke-linejoin': 'round', transform: 'translate(0 12)' }));
  d.add(pathEl(t.d, { fill: colors.outline, stroke: colors.outline, 'stroke-width': 20, 'stroke-linejoin': 'round', transform: 'translate(0 5)' }));
  d.add(pathEl(t.d, { fill: colors.outline, stroke: colors.outline, 'stroke-width': 20, 'stroke-linejoin': 'round' }));
  d.add(pathEl(t.d, { fill: d.lin([[0, colors.fillTop], [100, colors.fillBottom]]) }));
  // a little spark over the word, the "lume" of it
  d.add(sparkle(t.box.x2 - 8, t.box.y1 - 4, 18, { fill: colors.spark, stroke: colors.outline, 'stroke-width': 4, 'stroke-linejoin': 'round' }));
  return d;
}

/**
 * The program's icon for the desktop's menus and docks: a "W" letter tile on the general
 * category's violet, with the title's spark. Bold shapes only, so it still reads at 16 px.
 */
function makeAppIcon() {
  const S = 512;
  const d = new Doc(S, S);
  const C = P.categories.general;
  // the plate, inset so it sits among other programs' icons at the same visual size
  d.add(...softShadow(40, 44, 432, 432, 96, { dy: 6, spread: 12, opacity: 0.25 }));
  d.add(rect(40, 40, 432, 432, 96, { fill: d.lin([[0, C.top], [100, C.bottom]]) }));
  d.add(circle(256, 230, 210, { fill: d.radAt([[0, '#FFFFFF', 0.3], [100, '#FFFFFF', 0]], 256, 230, 210) }));
  // the tile, as on the pad but large: lip, face, shine, letter
  const x = 116, y = 112, w = 280, h = 280, r = 64;
  const tile = P.tileSchemes.default;
  d.add(...softShadow(x, y + 24, w, h - 12, r, { dy: 10, spread: 20, opacity: 0.4 }));
  d.add(rect(x, y + 22, w, h - 12, r, { fill: tile.lip }));
  d.add(rect(x, y, w, h - 14, r, { fill: d.lin([[0, tile.face], [100, tile.faceDeep]]) }));
  d.add(rect(x + 34, y + 16, w - 68, 56, 28, { fill: '#FFFFFF', 'fill-opacity': 0.6 }));
  const t = textPath('W', { kind: 'title', size: 250, cx: S / 2, cy: y + (h - 14) / 2 + 4 });
  d.add(pathEl(t.d, { fill: P.ink }));
  // the spark of "lume", over the tile's top right corner
  d.add(sparkle(404, 112, 58, { fill: P.yellow, stroke: P.violetDeep, 'stroke-width': 12, 'stroke-linejoin': 'round' }));
  emit('app-icon', d);
}

function loadingDoc(bg) {
  const d = new Doc(720, 1280);
  bg(d);
  const word = 'WORD';
  const cols = [COLORS.pink, COLORS.yellow, COLORS.green, COLORS.blue];
  d.add(circle(360, 400, 300, { fill: d.radAt([[0, '#FFFFFF', 0.35], [100, '#FFFFFF', 0]], 360, 400, 300) }));
  word.split('').forEach((ch, i) => {
    const x = 360 + (i - 1.5) * 130, y = 400 + Math.abs(i - 1.5) * 26, rot = (i - 1.5) * 7;
    const t = textPath(ch, { kind: 'title', size: 92, cx: x, cy: y - 6 });
    d.add(group(`rotate(${n(rot)} ${n(x)} ${n(y)})`,
      ...softShadow(x - 58, y - 52, 116, 116, 28, { dy: 8, spread: 12, opacity: 0.3 }),
      rect(x - 58, y - 52, 116, 116, 28, { fill: cols[i].lip }),
      rect(x - 58, y - 60, 116, 114, 28, { fill: d.lin([[0, P.tileSchemes.default.face], [100, P.tileSchemes.default.faceDeep]]) }),
      rect(x - 44, y - 54, 88, 24, 12, { fill: '#FFFFFF', 'fill-opacity': 0.6 }),
      pathEl(t.d, { fill: P.ink })));
  });
  d.add(sparkle(120, 260, 22, { fill: '#FFFFFF', 'fill-opacity': 0.8 }));
  d.add(sparkle(610, 300, 16, { fill: '#FFFFFF', 'fill-opacity': 0.7 }));
  d.add(sparkle(590, 540, 26, { fill: '#FFFFFF', 'fill-opacity': 0.8 }));
  const t = textPath('LOADING', { kind: 'title', size: 46, cx: 360 - 30, cy: 1110, letterSpacing: 0.12 });
  d.add(pathEl(t.d, { fill: P.shadow, 'fill-opacity': 0.3, transform: 'translate(0 4)' }));
  d.add(pathEl(t.d, { fill: '#FFFFFF' }));
  for (let i = 0; i < 3; i++) d.add(circle(t.box.x2 + 18 + i * 20, t.box.y2 - 5, 6, { fill: '#FFFFFF', 'fill-opacity': n(1 - i * 0.25) }));
  return d;
}

function badge(name, colors, glyph) {
  const d = new Doc(96, 96);
  d.add(disc(d, 48, 45, 38, { ...colors, lipDepth: 4 }));
  d.add(glyph);
  emit(name, d);
}

function makeSmallPictures() {
  const star = new Doc(64, 64);
  star.add(pathEl(roundStarPath(32, 35, 28, 12.5, 5, -90, 0.18), { fill: P.goldDeep }));
  star.add(pathEl(roundStarPath(32, 32, 28, 12.5, 5, -90, 0.18), { fill: star.lin([[0, P.goldLight], [100, P.gold]]) }));
  star.add(ellipse(25, 24, 6, 3, { fill: '#FFFFFF', 'fill-opacity': 0.6, transform: 'rotate(-30 25 24)' }));
  emit('star', star);
  const sp = new Doc(48, 48);
  sp.add(circle(24, 24, 22, { fill: sp.radAt([[0, '#FFFFFF', 0.8], [100, '#FFFFFF', 0]], 24, 24, 22) }));
  sp.add(sparkle(24, 24, 20, { fill: '#FFFFFF' }));
  emit('sparkle', sp);
  // the name label under a level picture
  const lb = new Doc(240, 56);
  lb.add(rect(4, 6, 232, 46, 23, { fill: P.shadow, 'fill-opacity': 0.2 }));
  lb.add(rect(4, 4, 232, 44, 22, { fill: P.ink, 'fill-opacity': 0.82 }));
  lb.add(rect(6, 6, 228, 40, 20, { fill: 'none', stroke: '#FFFFFF', 'stroke-opacity': 0.3, 'stroke-width': 2 }));
  emit('label', lb);
}

// ---------------------------------------------------------------------------

function makeBackgroundsAndPanels() {
  const sets = { general: '', kid: 'kid-', logo: 'logo-', daily: 'daily-' };
  let seed = 11;
  for (const [kind, prefix] of Object.entries(sets)) {
    const c = P.categories[kind];
    background(`${prefix}background`, kind, seed++);
    hintArea(`${prefix}hintAreaBg`, c);
    playArea(`${prefix}playAreaBg`, c);
    const col = { face: c.accent, faceLight: c.bottom, lip: c.accentDeep };
    emit(`${prefix}inAppBg`, panelDoc(640, 820, col, { coins: true }));
  }
  playArea('tryAgain', P.categories.general, 'tryAgain');
  playArea('weldone', P.categories.general, 'weldone');
  sunsetBackground();
  emit('panel', panelDoc(640, 800, COLORS.violet));
  emit('panel-small', panelDoc(560, 400, COLORS.violet, { header: 84 }));
  questAlert('questAlertBG1', true);
  questAlert('questAlertBG2', false);
  row('row-light', true);
  row('row-dark', false);
}

function makeButtons() {
  for (const c of ['blue', 'orange', 'grey']) wideButton(`button-${c}`, COLORS[c]);
  // the green of the game's main buttons, deep enough for their white captions (3 : 1 and more)
  wideButton('button-green', { face: '#1A9450', faceLight: '#2DBE6C', lip: '#137040' });
  // a deeper blue for buttons with white captions (the hint menu's rows, the share for coins): 3 : 1 and more
  wideButton('button-deep-blue', { face: '#2474C8', faceLight: '#3F90E4', lip: '#18559A' });
  // the quiet one beside a green button (a dialog's declining choice)
  wideButton('button-light', { face: '#EEEAFF', faceLight: '#FFFFFF', lip: '#BDB4EA' });
  roundButton('button-round', COLORS.violet);
  for (const m of [2, 3, 4, 5, 10]) bonusPicture(m);
  // sunset versions of the panel buttons
  wideButton('sunset-button-green', { face: '#1F9466', faceLight: '#34C088', lip: '#146948' });
  wideButton('sunset-button-blue', { face: '#8A6CE0', faceLight: '#C3B0FF', lip: '#5B3FA8' });
  wideButton('sunset-button-orange', SUNSET_BTN);
  wideButton('sunset-button-grey', { face: '#C4AFC0', faceLight: '#E8DCE6', lip: '#8E7489' });
  roundButton('sunset-button-round', SUNSET_BTN);
}

/**
 * The in-game dialog's header band: the violet top of a panel (rounded top corners, straight lower
 * edge, shine, a darker lip), drawn over the dialog's cream body, which the game draws itself so
 * the window can grow with its text.
 */
function dialogHeader() {
  const W = 600, H = 112, band = 104, r = 44;
  const d = new Doc(W, H);
  d.add(rect(0, band - 6, W, 14, 0, { fill: P.violetDeep, 'fill-opacity': 0.45 }));
  d.add(pathEl(topRounded(0, 0, W, band, r), { fill: d.lin([[0, P.violetLight], [100, P.violet]]) }));
  d.add(rect(40, 8, W - 80, 26, 13, { fill: '#FFFFFF', 'fill-opacity': 0.22 }));
  emit('dialog-header', d);

  // A dialog without a title: a narrow violet cap along the window's rounded top.
  const cap = 28, xAt = (y) => r - Math.sqrt(r * r - (r - y) * (r - y));
  const slice = (y0, y1) =>
    `M${n(xAt(y1))} ${y1}A${r} ${r} 0 0 1 ${n(xAt(y0))} ${y0}H${n(W - xAt(y0))}A${r} ${r} 0 0 1 ${n(W - xAt(y1))} ${y1}Z`;
  const b = new Doc(W, cap + 8);
  b.add(pathEl(slice(cap - 2, cap + 6), { fill: P.violetDeep, 'fill-opacity': 0.45 }));
  b.add(pathEl(slice(0, cap), { fill: b.lin([[0, P.violetLight], [100, P.violet]]) }));
  emit('dialog-band', b);
}

// --- the hint menu's row icons: one set, each a white tile with one glyph in one ink, drawn
// for a 64x64 holder whose tile face is centred on (32, 30)

const HINT_INK = P.blueDeep;

function hintIconTile(d) {
  d.add(...softShadow(5, 8, 54, 50, 14, { dy: 2, spread: 4, opacity: 0.25 }));
  d.add(rect(5, 6, 54, 54, 14, { fill: '#C9D9F2' }));
  d.add(rect(5, 3, 54, 53, 14, { fill: d.lin([[0, '#FFFFFF'], [100, '#EEF5FF']]) }));
}

function hintIcon(name, glyph) {
  const d = new Doc(64, 64);
  hintIconTile(d);
  d.add(glyph(d));
  emit(name, d);
}

const hintGlyphBulb = () => [
  pathEl('M32 9C23.7 9 18 15 18 22.4C18 27.4 20.6 30.4 22.8 32.8C24.3 34.4 25.2 36 25.2 38.2H38.8C38.8 36 39.7 34.4 41.2 32.8C43.4 30.4 46 27.4 46 22.4C46 15 40.3 9 32 9Z', { fill: HINT_INK }),
  rect(25, 41, 14, 4.5, 2.25, { fill: HINT_INK }),
  rect(27, 47, 10, 4.5, 2.25, { fill: HINT_INK }),
  pathEl('M24.8 21.8C24.8 18.4 27.4 15.8 30.8 15.8', strokeIcon('#FFFFFF', 3.2)),
];

// A round badge at the tile's lower right, white on the ink (a number, a cross).
const hintBadge = (inner) => [circle(45, 43, 11, { fill: HINT_INK, stroke: '#FFFFFF', 'stroke-width': 3 }), ...inner];

function hintGlyphRemove() {
  const t = textPath('A', { kind: 'title', size: 24, cx: 27.5, cy: 26 });
  return [
    rect(12, 10, 31, 32, 6, { fill: 'none', stroke: HINT_INK, 'stroke-width': 4 }),
    pathEl(t.d, { fill: HINT_INK }),
    ...hintBadge([pathEl('M41 39L49 47M49 39L41 47', strokeIcon('#FFFFFF', 3.2))]),
  ];
}

const hintGlyphSolve = () => [
  pathEl('M16 47L36 27', strokeIcon(HINT_INK, 6.5)),
  pathEl(roundStarPath(42, 20, 12, 5.2, 5, -90, 0.2), { fill: HINT_INK }),
  sparkle(21, 18, 4.5, { fill: HINT_INK }),
  sparkle(48, 40, 4, { fill: HINT_INK }),
];

function hintGlyphPicture(digit) {
  const t = textPath(digit, { kind: 'title', size: 17, cx: 45, cy: 43 });
  return [
    rect(10, 11, 35, 30, 6, { fill: 'none', stroke: HINT_INK, 'stroke-width': 4 }),
    circle(35.5, 20, 3.6, { fill: HINT_INK }),
    pathEl('M14.5 36.5L24 25.5L31 33L35 29L40 35Z', { fill: HINT_INK, stroke: HINT_INK, 'stroke-width': 2, 'stroke-linejoin': 'round' }),
    ...hintBadge([pathEl(t.d, { fill: '#FFFFFF' })]),
  ];
}

function makeHintIcons() {
  hintIcon('hint-icon-reveal', hintGlyphBulb);
  hintIcon('hint-icon-remove', hintGlyphRemove);
  hintIcon('hint-icon-solve', hintGlyphSolve);
  hintIcon('hint-icon-picture1', () => hintGlyphPicture('1'));
  hintIcon('hint-icon-picture2', () => hintGlyphPicture('2'));
}

function makeIcons() {
  const W = '#FFFFFF';
  const toolbar = (prefix, pal) => {
    iconButton(`${prefix}hint`, pal.hint, (d) => glyphBulb(d, W));
    iconButton(`${prefix}hint-yellow`, COLORS.yellow, (d) => glyphBulb(d, W, true), { glowColor: '#FFF3A6' });
    iconButton(`${prefix}reset`, pal.reset, glyphReset(W));
    iconButton(`${prefix}share`, pal.share, glyphShare(W));
    iconButton(`${prefix}video`, pal.video, glyphVideo(W, pal.video.face));
    iconButton(`${prefix}store`, pal.store, (d) => glyphStore(d));
  };
  toolbar('', { hint: COLORS.blue, reset: COLORS.teal, share: COLORS.blue, video: COLORS.green, store: COLORS.white });
  toolbar('sunset-', { hint: SUNSET_BTN, reset: SUNSET_BTN, share: SUNSET_BTN, video: SUNSET_BTN, store: { face: '#FFE6CF', faceLight: '#FFFFFF', lip: SUNSET.tileLip } });

  iconButton('teasureIcon', COLORS.orange, (d) => glyphChest(d, 0.9, 48, 48));
  iconButton('teasureIcon-yellow', COLORS.yellow, (d) => glyphChest(d, 0.9, 48, 48), { glowColor: '#FFF3A6' });
  iconButton('soundOn', COLORS.violet, glyphSpeaker(W, true));
  iconButton('soundOff', COLORS.grey, glyphSpeaker(W, false));
  iconButton('settings', COLORS.violet, glyphGear(W, P.violet));
  iconButton('close', COLORS.pink, glyphClose(W));
  iconButton('menu', COLORS.violet, glyphMenu(W));
  iconButton('daily-icon', COLORS.orange, glyphCalendar(W, P.orange));
  iconButton('qIcon', COLORS.white, glyphChecklist(P.violet, '#FFFFFF'));
  iconButton('qIcon_selected', COLORS.violet, glyphChecklist(W, P.violet));
  iconButton('iconCat', COLORS.white, glyphGrid(P.violet));
  iconButton('iconCat_selected', COLORS.violet, glyphGrid(W));
  // deep enough to stand out on a grey (used or locked) row
  badge('disabled', { face: P.greyDeep, faceLight: P.grey, lip: '#5E6378' }, glyphLock(W, P.greyDeep));
  badge('done', COLORS.green, glyphCheck(W));
  makeHintIcons();
  dialogHeader();

  categoryCard('pic', 'Pictures', artPictures, false);
  categoryCard('pic-selected', 'Pictures', artPictures, true);
  categoryCard('kids-play', 'Kids', artKids, false);
  categoryCard('kids-play-selected', 'Kids', artKids, true);
  categoryCard('logo', 'Signs', artSigns, false);
  categoryCard('logo-selected', 'Signs', artSigns, true);

  makeCoin();
  treasureBox('treasure--box-close', false);
  treasureBox('treasure--box-open', true);
  makeHand();
  makeSmallPictures();
}

// The activity spinner: eight dots that fade round the ring (the engine turns it).
function makeSpinner() {
  const d = new Doc(96, 96);
  for (let i = 0; i < 8; i++) {
    const a = ((i * 45 - 90) * Math.PI) / 180;
    d.add(circle(n(48 + 32 * Math.cos(a)), n(48 + 32 * Math.sin(a)), n(6 + (3 * i) / 7),
      { fill: '#FFFFFF', 'fill-opacity': n(0.25 + (0.75 * i) / 7) }));
  }
  emit('loading-spinner', d);
}

function makeTitles() {
  emit('text', titleDoc({ outline: P.violetDeep, fillTop: '#FFFFFF', fillBottom: '#FFE9A8', spark: P.yellow }));
  emit('sunset-text', titleDoc({ outline: '#6E2747', fillTop: '#FFF4E0', fillBottom: '#FFC38F', spark: '#FFE08A' }));
  const c = P.categories.general;
  emit('loading', loadingDoc((d) => {
    bgBase(d, c.top, c.bottom);
    const r = rng(5);
    for (let i = 0; i < 14; i++) d.add(sparkle(r() * 720, r() * 1280, 5 + r() * 9, { fill: '#FFFFFF', 'fill-opacity': n(0.2 + r() * 0.3) }));
  }));
  emit('sunset-loading', loadingDoc((d) => {
    bgBase(d, SUNSET.top, SUNSET.bottom, SUNSET.middle);
    const r = rng(9);
    for (let i = 0; i < 40; i++) d.add(circle(r() * 720, r() * 600, 1.5 + r() * 2.5, { fill: '#FFFFFF', 'fill-opacity': n(0.3 + r() * 0.5) }));
    d.add(pathEl('M0 1060C140 980 260 1010 380 1070C500 1130 620 1080 720 1030V1280H0Z', { fill: '#8E3B78', 'fill-opacity': 0.8 }));
    d.add(pathEl('M0 1150C120 1110 260 1120 390 1170C520 1220 630 1190 720 1150V1280H0Z', { fill: '#5B2A6E' }));
  }));
}

// ---------------------------------------------------------------------------
// More themes, made like the sunset one from their colours in palette.json: the background and
// loading screen, the title, the toolbar buttons and the letter tiles. The settings panel shows
// each theme as a round swatch.

const THEME_IDS = ['ocean', 'forest'];

function oceanDecor(d, r) {
  d.add(ellipse(360, -40, 720, 460, { fill: d.radAt([[0, '#FFFFFF', 0.24], [100, '#FFFFFF', 0]], 360, -40, 720) }));
  for (let i = 0; i < 5; i++) {
    const x = 80 + i * 140 + r() * 40;
    d.add(pathEl(`M${n(x)} 0L${n(x + 60)} 0L${n(x - 60 + r() * 40)} 1280L${n(x - 150)} 1280Z`, { fill: '#FFFFFF', 'fill-opacity': 0.04 }));
  }
  for (let i = 0; i < 30; i++) {
    const x = r() * 720, y = 60 + r() * 1180, rr = 4 + r() * 15;
    d.add(circle(n(x), n(y), n(rr), { fill: '#FFFFFF', 'fill-opacity': 0.06, stroke: '#FFFFFF', 'stroke-opacity': n(0.2 + r() * 0.25), 'stroke-width': 2.5 }));
    d.add(ellipse(n(x - rr * 0.35), n(y - rr * 0.38), n(rr * 0.28), n(rr * 0.16), { fill: '#FFFFFF', 'fill-opacity': 0.4 }));
  }
  d.add(pathEl('M0 1110C90 1080 180 1080 270 1110C360 1140 450 1140 540 1110C630 1080 680 1085 720 1095V1280H0Z', { fill: '#0B3566', 'fill-opacity': 0.22 }));
  d.add(pathEl('M0 1190C100 1160 200 1165 300 1195C400 1225 500 1220 600 1190C650 1176 690 1174 720 1180V1280H0Z', { fill: '#0B3566', 'fill-opacity': 0.3 }));
}

function forestDecor(d, r, t) {
  d.add(circle(590, 130, 260, { fill: d.radAt([[0, t.accent, 0.45], [100, t.accent, 0]], 590, 130, 260) }));
  d.add(circle(590, 130, 70, { fill: t.accent, 'fill-opacity': 0.55 }));
  const pine = (x, y, h, op) => pathEl(
    `M${n(x)} ${n(y - h)}L${n(x + h * 0.28)} ${n(y - h * 0.55)}L${n(x + h * 0.16)} ${n(y - h * 0.55)}L${n(x + h * 0.36)} ${n(y - h * 0.12)}` +
      `L${n(x + h * 0.06)} ${n(y - h * 0.12)}V${n(y)}H${n(x - h * 0.06)}V${n(y - h * 0.12)}L${n(x - h * 0.36)} ${n(y - h * 0.12)}` +
      `L${n(x - h * 0.16)} ${n(y - h * 0.55)}L${n(x - h * 0.28)} ${n(y - h * 0.55)}Z`,
    { fill: '#0E3B2E', 'fill-opacity': op });
  for (let i = 0; i < 9; i++) d.add(pine(20 + i * 86 + r() * 30, 210 + r() * 20, 110 + r() * 60, 0.35));
  d.add(pathEl('M0 1040C150 980 300 1000 430 1050C560 1100 650 1080 720 1040V1280H0Z', { fill: '#0E3B2E', 'fill-opacity': 0.25 }));
  for (let i = 0; i < 8; i++) d.add(pine(40 + i * 95 + r() * 20, 1130 + r() * 30, 120 + r() * 50, 0.4));
  d.add(pathEl('M0 1170C130 1130 280 1140 400 1180C520 1220 640 1200 720 1170V1280H0Z', { fill: '#0E3B2E', 'fill-opacity': 0.45 }));
  for (let i = 0; i < 22; i++) d.add(circle(n(r() * 720), n(260 + r() * 900), n(2 + r() * 3), { fill: t.accent, 'fill-opacity': n(0.35 + r() * 0.4) }));
}

function themeBackdrop(d, id, seed) {
  const t = P.themes[id];
  bgBase(d, t.top, t.bottom, t.middle);
  const r = rng(seed);
  if (id === 'ocean') oceanDecor(d, r);
  else if (id === 'forest') forestDecor(d, r, t);
}

function makeThemes() {
  let seed = 101;
  for (const id of THEME_IDS) {
    const t = P.themes[id];
    const bg = new Doc(720, 1280);
    themeBackdrop(bg, id, seed);
    emit(`${id}-background`, bg);
    emit(`${id}-loading`, loadingDoc((d) => themeBackdrop(d, id, seed)));
    seed += 7;
    emit(`${id}-text`, titleDoc({ outline: t.top, fillTop: '#FFFFFF', fillBottom: t.accent, spark: t.accent }));

    const btn = { face: t.button, faceLight: t.buttonLight, lip: t.buttonDeep };
    const ink = t.buttonInk;
    iconButton(`${id}-hint`, btn, (d) => glyphBulb(d, ink));
    iconButton(`${id}-hint-yellow`, COLORS.yellow, (d) => glyphBulb(d, '#FFFFFF', true), { glowColor: '#FFF3A6' });
    iconButton(`${id}-reset`, btn, glyphReset(ink));
    iconButton(`${id}-share`, btn, glyphShare(ink));
    iconButton(`${id}-video`, btn, glyphVideo(ink, t.button));
    iconButton(`${id}-store`, { face: t.tileFace, faceLight: '#FFFFFF', lip: t.tileLip }, (d) => glyphStore(d));

    const tiles = { face: t.tileFace, faceDeep: t.tileFaceDeep, lip: t.tileLip, ink: t.tileInk };
    const lower = 'abcdefghijklmnopqrstuvwxyz'.split('');
    for (const c of [...lower, ...lower.map((x) => x.toUpperCase())]) emit(`${id}-${letterFile(c)}`, tileDoc(tiles, c));
    emit(`${id}-tile`, tileDoc(tiles, ''));
  }
}

/** A round preview of a theme: its sky, and one of its letter tiles. */
function swatch(name, sky, tile) {
  const d = new Doc(96, 96);
  d.add(...softShadowCircle(48, 50, 42, { dy: 3, spread: 5, opacity: 0.25 }));
  d.add(circle(48, 48, 42, { fill: '#FFFFFF' }));
  d.add(circle(48, 48, 37, { fill: d.lin(sky.length === 3 ? [[0, sky[0]], [55, sky[1]], [100, sky[2]]] : [[0, sky[0]], [100, sky[1]]]) }));
  d.add(rect(30, 33, 36, 36, 9, { fill: tile.lip }));
  d.add(rect(30, 30, 36, 35, 9, { fill: d.lin([[0, tile.face], [100, tile.faceDeep]]) }));
  const t = textPath('A', { kind: 'title', size: 26, cx: 48, cy: 47 });
  d.add(pathEl(t.d, { fill: tile.ink }));
  emit(name, d);
}

function makeSwatches() {
  const g = P.categories.general;
  swatch('swatch-default', [g.top, g.bottom], P.tileSchemes.default);
  swatch('swatch-sunset', [SUNSET.top, SUNSET.middle, SUNSET.bottom],
    { face: SUNSET.tileFace, faceDeep: SUNSET.tileFaceDeep, lip: SUNSET.tileLip, ink: SUNSET.tileInk });
  for (const id of THEME_IDS) {
    const t = P.themes[id];
    swatch(`swatch-${id}`, [t.top, t.middle, t.bottom], { face: t.tileFace, faceDeep: t.tileFaceDeep, lip: t.tileLip, ink: t.tileInk });
  }
  // the ring round the chosen swatch
  const ring = new Doc(96, 96);
  ring.add(circle(48, 48, 44, { fill: 'none', stroke: P.yellow, 'stroke-width': 6 }));
  ring.add(circle(48, 48, 47, { fill: 'none', stroke: P.ink, 'stroke-width': 2, 'stroke-opacity': 0.6 }));
  emit('swatch-ring', ring);
}

// ---------------------------------------------------------------------------
// The cross-promotion banner: one picture (frame 001) for each free game it shows, drawn here
// as a scene of the game's play, with no one's logo.

function promoCard(d, colors) {
  d.add(...softShadow(6, 8, 148, 146, 30, { dy: 4, spread: 6, opacity: 0.25 }));
  d.add(rect(6, 10, 148, 144, 30, { fill: colors.lip }));
  d.add(rect(6, 6, 148, 142, 30, { fill: d.lin([[0, colors.faceLight], [100, colors.face]]) }));
}

function promoMines(d) {
  promoCard(d, COLORS.green);
  for (let row = 0; row < 3; row++) for (let col = 0; col < 3; col++) {
    const x = 26 + col * 38, y = 24 + row * 38, open = (row + col) % 2 === 1 || (row === 2 && col === 0);
    d.add(rect(x, y, 34, 34, 7, { fill: open ? '#EFFFF4' : P.greenDeep, 'fill-opacity': open ? 1 : 0.55 }));
  }
  d.add(circle(81, 81, 10, { fill: P.ink }));
  for (let i = 0; i < 8; i++) {
    const a = (i * Math.PI) / 4;
    d.add(pathEl(`M${n(81 + Math.cos(a) * 9)} ${n(81 + Math.sin(a) * 9)}L${n(81 + Math.cos(a) * 15)} ${n(81 + Math.sin(a) * 15)}`, strokeIcon(P.ink, 3)));
  }
  d.add(circle(77, 77, 3, { fill: '#FFFFFF' }));
  d.add(rect(116, 26, 3, 26, 1.5, { fill: P.ink }));
  d.add(pathEl('M119 26L136 33L119 40Z', { fill: P.pink }));
  const one = textPath('1', { kind: 'title', size: 26, cx: 43, cy: 119 });
  d.add(pathEl(one.d, { fill: P.blue }));
  const two = textPath('2', { kind: 'title', size: 26, cx: 119, cy: 81 });
  d.add(pathEl(two.d, { fill: P.pink }));
}

function promoSudoku(d) {
  promoCard(d, COLORS.blue);
  d.add(rect(24, 22, 112, 112, 10, { fill: '#FFFFFF' }));
  for (const k of [1, 2]) {
    d.add(rect(24 + k * 37.3 - 1.5, 26, 3, 104, 1.5, { fill: P.blueDeep, 'fill-opacity': 0.5 }));
    d.add(rect(28, 22 + k * 37.3 - 1.5, 104, 3, 1.5, { fill: P.blueDeep, 'fill-opacity': 0.5 }));
  }
  const digits = [['5', 0, 0], ['3', 1, 0], ['7', 2, 1], ['6', 0, 1], ['9', 1, 2], ['1', 2, 2]];
  for (const [ch, col, row] of digits) {
    const t = textPath(ch, { kind: 'title', size: 28, cx: 42.6 + col * 37.3, cy: 40.6 + row * 37.3 });
    d.add(pathEl(t.d, { fill: row === 2 ? P.orange : P.ink }));
  }
}

function promoSolitaire(d) {
  promoCard(d, COLORS.teal);
  const card = (x, y, rot, suit, color) => group(`rotate(${rot} ${x + 32} ${y + 46})`,
    rect(x, y + 3, 64, 92, 10, { fill: P.shadow, 'fill-opacity': 0.2 }),
    rect(x, y, 64, 92, 10, { fill: '#FFFFFF', stroke: '#DADDE8', 'stroke-width': 2 }),
    pathEl(suit(x + 32, y + 48), { fill: color }));
  const heart = (cx, cy) => `M${cx} ${cy + 16}C${cx - 24} ${cy} ${cx - 16} ${cy - 18} ${cx} ${cy - 8}C${cx + 16} ${cy - 18} ${cx + 24} ${cy} ${cx} ${cy + 16}Z`;
  const spade = (cx, cy) => `M${cx} ${cy - 18}C${cx - 8} ${cy - 8} ${cx - 22} ${cy - 2} ${cx - 20} ${cy + 6}C${cx - 18} ${cy + 14} ${cx - 8} ${cy + 14} ${cx - 3} ${cy + 8}L${cx - 8} ${cy + 20}H${cx + 8}L${cx + 3} ${cy + 8}C${cx + 8} ${cy + 14} ${cx + 18} ${cy + 14} ${cx + 20} ${cy + 6}C${cx + 22} ${cy - 2} ${cx + 8} ${cy - 8} ${cx} ${cy - 18}Z`;
  d.add(card(20, 34, -12, spade, P.ink));
  d.add(card(76, 30, 10, heart, P.pink));
}

function promoKart(d) {
  promoCard(d, COLORS.orange);
  d.add(rect(20, 112, 120, 10, 5, { fill: '#FFFFFF', 'fill-opacity': 0.45 }));
  d.add(pathEl('M30 96L44 72H92L104 84H128C134 84 138 88 138 94V100H30Z', { fill: P.pink, stroke: P.pinkDeep, 'stroke-width': 3, 'stroke-linejoin': 'round' }));
  d.add(rect(52, 58, 30, 18, 8, { fill: P.blue }));
  d.add(circle(66, 50, 13, { fill: P.yellow, stroke: P.yellowDeep, 'stroke-width': 3 }));
  d.add(rect(58, 46, 18, 6, 3, { fill: P.ink, 'fill-opacity': 0.7 }));
  for (const x of [48, 118]) {
    d.add(circle(x, 104, 15, { fill: P.ink }));
    d.add(circle(x, 104, 6, { fill: P.greyLight }));
  }
  for (const y of [70, 84, 98]) d.add(rect(6, y, 18, 4, 2, { fill: '#FFFFFF', 'fill-opacity': 0.7 }));
}

function promoChess(d) {
  promoCard(d, COLORS.violet);
  for (let row = 0; row < 4; row++) for (let col = 0; col < 4; col++) {
    d.add(rect(32 + col * 24, 32 + row * 24, 24, 24, 0, { fill: (row + col) % 2 ? P.violetDeep : '#F4F1FF', 'fill-opacity': (row + col) % 2 ? 0.6 : 1 }));
  }
  d.add(rect(30, 30, 100, 100, 8, { fill: 'none', stroke: '#FFFFFF', 'stroke-width': 4 }));
  // a rook
  d.add(pathEl('M62 118H98V110H92L90 80H96V64H90V70H84V64H76V70H70V64H64V80H70L68 110H62Z', { fill: '#FFFFFF', stroke: P.ink, 'stroke-width': 4, 'stroke-linejoin': 'round' }));
}

function promoBlocks(d) {
  promoCard(d, COLORS.pink);
  const cell = (col, row, c) => [
    rect(30 + col * 25, 28 + row * 25, 24, 24, 5, { fill: c.lip }),
    rect(30 + col * 25, 27 + row * 25, 24, 22, 5, { fill: d.lin([[0, c.faceLight], [100, c.face]]) }),
  ];
  for (const [col, row] of [[1, 0], [1, 1], [2, 1], [2, 2]]) d.add(cell(col, row, COLORS.yellow));
  for (const [col, row] of [[0, 3], [1, 3], [2, 3], [3, 3]]) d.add(cell(col, row, COLORS.blue));
  for (const [col, row] of [[3, 2], [0, 2]]) d.add(cell(col, row, COLORS.green));
  d.add(pathEl('M130 30V62M122 52L130 62L138 52', strokeIcon('#FFFFFF', 5)));
}

function makePromos() {
  const games = { mines: promoMines, sudoku: promoSudoku, solitaire: promoSolitaire, kart: promoKart, chess: promoChess, blocks: promoBlocks };
  for (const [name, draw] of Object.entries(games)) {
    const d = new Doc(160, 160);
    draw(d);
    emit(`promo-${name}001`, d);
  }
}

// ---------------------------------------------------------------------------

fs.mkdirSync(OUT, { recursive: true });
for (const f of fs.readdirSync(OUT)) if (f.endsWith('.svg')) fs.unlinkSync(path.join(OUT, f));

makeBackgroundsAndPanels();
makeTiles();
makeButtons();
makeIcons();
makeTitles();
makeSpinner();
makeThemes();
makeSwatches();
makePromos();
makeAppIcon();

const index = Object.fromEntries([...made.entries()].sort(([a], [b]) => (a < b ? -1 : a > b ? 1 : 0)));
fs.writeFileSync(path.join(OUT, 'art.json'), JSON.stringify(index, null, 1) + '\n');
console.log(`wrote ${made.size} pictures to ${path.relative(repoRoot, OUT)}/`);
