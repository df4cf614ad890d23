// Self-test of the level validator: builds a tiny repository in a temporary
// folder (four categories, a manifest, a fake picture package and the quest
// list), then breaks one thing at a time and checks that the message names
// the broken level.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { spawnSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { validate, validateCategory, QUESTS, MIN_LEVELS, GENERAL_PER_MAIN } from './validate-levels.mjs';
import { PICTURE_SETS, pictureSetDir, pictureFilePath } from './lib/pictures.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const PICS = { arm: '1f4aa.svg', chair: '1fa91.svg', cat: '1f408.svg', life: '1f6df.svg', time: '23f0.svg', flag: '1f1eb-1f1f7.svg', drone: 'openmoji/E1A4.svg' };

// A valid catalogue that meets the minimum counts, with made-up words
// (letters only, all different) so the content itself does not matter.
function word(k) {
  let s = '';
  let n = k + 1;
  while (n > 0) { s += String.fromCharCode(97 + (n % 26)); n = Math.floor(n / 26); }
  return 'q' + s;
}
function levels(count, make, perMain = 10) {
  const out = {};
  for (let k = 0; k < count; k++) {
    const m = String(Math.floor(k / perMain) + 1);
    (out[m] ||= []).push({ l: `${m}-${(k % perMain) + 1}`, ...make(k) });
  }
  return out;
}
function fixture() {
  const general = levels(MIN_LEVELS.general, (k) => ({ w: `${word(k)}-${word(k + 5000)}`, i: ['arm', 'chair'] }), GENERAL_PER_MAIN);
  const g1 = {}, g2 = {};
  for (const [m, list] of Object.entries(general)) (Number(m) <= 31 ? g1 : g2)[m] = list;
  // Captions that spell the answer as the board shows the pictures (of
  // three, picture 0 in the middle), and captions that name a group.
  g1['11'][0] = { l: '11-1', w: 'lifecatarm', i: ['cat', 'life', 'arm'], n: ['cat', 'life', 'arm'] };
  g1['12'][0] = { l: '12-1', w: 'pets', i: ['cat', 'arm', 'life'], n: ['cat', 'arm', 'life'] };
  const kids = levels(MIN_LEVELS.kids, (k) => ({ w: word(k), i: ['cat'] }));
  kids['3'][0].i = ['drone'];
  const quests = {};
  QUESTS.forEach(([c, q, t, cn], k) => { quests[k + 1] = cn === undefined ? { c, q, t } : { c, q, t, cn }; });
  return {
    'data/levels/general.json': g1,
    'data/levels/general31to40.json': g2,
    'data/levels/kids.json': kids,
    'data/levels/logo.json': levels(MIN_LEVELS.logo, (k) => ({ w: k === 0 ? 'new-zealand' : 'f' + word(k), i: ['flag'] })),
    'data/levels/daily.json': levels(MIN_LEVELS.daily, (k) => (k === 0
      ? { w: 'lifetime', i: ['life', 'time'], n: ['life', 'time'] }
      : { w: word(k + 20000), i: ['time'], n: ['time'] })),
    'data/quests.json': quests,
    'data/pictures.json': { ...PICS },
  };
}
function writeRepo(files, { skipSvg = [], spill = false } = {}) {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'levels-'));
  for (const [rel, value] of Object.entries(files)) {
    fs.mkdirSync(path.dirname(path.join(root, rel)), { recursive: true });
    fs.writeFileSync(path.join(root, rel), typeof value === 'string' ? value : JSON.stringify(value));
  }
  for (const set of Object.keys(PICTURE_SETS)) fs.mkdirSync(pictureSetDir(root, set), { recursive: true });
  // A picture of a cropped set must be a real drawing, inside the crop.
  const drawing = (x) => `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 72 72"><rect x="${x}" y="20" width="30" height="30"/></svg>`;
  for (const f of Object.values(PICS)) if (!skipSvg.includes(f)) fs.writeFileSync(pictureFilePath(root, f), f.includes('/') ? drawing(spill ? 1 : 20) : '<svg/>');
  return root;
}
const problemsOf = async (files, opts) => (await validate(writeRepo(files, opts))).problems;

test('a valid catalogue passes', async () => {
  assert.deepEqual(await problemsOf(fixture()), []);
});

// Each case breaks the fixture in one place and names the text that the
// report must contain: the file, the category and the level id.
const GEN = 'data/levels/general.json';
const DAILY = 'data/levels/daily.json';
const MANIFEST = 'data/pictures.json';
const cases = [
  ['text that does not parse', (f) => { f[GEN] = '{"1":[{"l":"1-1",'; }, [`${GEN}: does not parse`]],
  ['id under the wrong main level', (f) => { f[GEN]['2'][3].l = '3-4'; }, ['general level 3-4', 'sits under main level 2']],
  ['id out of sub-level order', (f) => { f[GEN]['2'][3].l = '2-7'; }, ['general level 2-7', 'expected id 2-4']],
  ['id that is not M-S', (f) => { f[GEN]['4'][0].l = '4_1'; }, ['general level 4_1', 'not of the form M-S']],
  ['id with a leading zero', (f) => { f[GEN]['5'][0].l = '05-1'; }, ['general level 05-1', 'not of the form M-S']],
  ['word with a digit', (f) => { f[GEN]['3'][2].w = 'arm2-chair'; }, ['general level 3-3', 'letters with at most one "-"']],
  ['word with a capital', (f) => { f['data/levels/logo.json']['1'][0].w = 'noEntry'; }, ['logo level 1-1', 'lower-case letters']],
  ['word with two dashes', (f) => { f[GEN]['3'][2].w = 'a-b-c'; }, ['general level 3-3', 'at most one "-"']],
  ['row longer than ten letters', (f) => { f[GEN]['6'][1].w = 'abcdefghijk-chair'; }, ['general level 6-2', 'row "abcdefghijk" is longer than 10']],
  ['no pictures', (f) => { f[GEN]['7'][0].i = []; }, ['general level 7-1', '0 pictures']],
  ['four pictures', (f) => { f[GEN]['7'][0].i = ['arm', 'arm', 'arm', 'arm']; f[GEN]['7'][0].n = ['a', 'b', 'c', 'd']; }, ['general level 7-1', '4 pictures']],
  ['a picture twice in one level', (f) => { f[GEN]['9'][0].i = ['arm', 'arm']; }, ['general level 9-1', 'picture "arm" (1f4aa.svg) is shown twice']],
  ['one picture under two names in one level', (f) => { f[MANIFEST].seat = PICS.chair; f[GEN]['9'][1].i = ['chair', 'seat']; }, ['general level 9-2', 'picture "seat" (1fa91.svg) is shown twice']],
  ['pictures of two sets in one level', (f) => { f[GEN]['14'][0].i = ['arm', 'drone']; }, ['general level 14-1', 'more than one picture set (openmoji, twemoji)']],
  ['three captions that spell the answer only in another order', (f) => { f[GEN]['11'][0].i = ['life', 'cat', 'arm']; f[GEN]['11'][0].n = ['life', 'cat', 'arm']; },
    ['general level 11-1', 'captions read "cat life arm" left to right, not "lifecatarm"']],
  ['two captions the wrong way round', (f) => { f[GEN]['13'][0] = { l: '13-1', w: 'chairarm', i: ['arm', 'chair'], n: ['arm', 'chair'] }; }, ['general level 13-1', 'captions read "arm chair"']],
  ['daily answer that is a general answer', (f) => { f[DAILY]['5'][0].w = f[GEN]['1'][0].w; }, ['daily level 5-1', 'is also general level 1-1']],
  ['daily answer that is a kids answer', (f) => { f[DAILY]['6'][0].w = f['data/levels/kids.json']['2'][2].w; }, ['daily level 6-1', 'is also kids level 2-3']],
  ['daily pictures that another level has', (f) => { Object.assign(f[DAILY]['7'][0], { w: 'qarmchair', i: ['chair', 'arm'], n: ['chair', 'arm'] }); }, ['daily level 7-1', 'pictures chair + arm already make general level 1-1']],
  ['daily pictures of another level under other names', (f) => { f[MANIFEST].seat = PICS.chair; Object.assign(f[DAILY]['9'][0], { w: 'qarmseat', i: ['arm', 'seat'], n: ['arm', 'seat'] }); },
    ['daily level 9-1', 'pictures arm + seat already make general level 1-1']],
  ['two daily levels with the same pictures', (f) => { Object.assign(f[DAILY]['8'][0], { w: 'qtimelife', i: ['time', 'life'], n: ['time', 'life'] }); }, ['daily level 8-1', 'already make daily level 1-1']],
  ['manifest entry no level uses', (f) => { f[MANIFEST].spare = '1f600.svg'; }, ['"spare" is used by no level']],
  ['manifest file of no picture set', (f) => { f[MANIFEST].arm = '../1f4aa.svg'; }, ['"arm" -> "../1f4aa.svg" is no file name of a picture set']],
  ['too few daily levels', (f) => { delete f[DAILY]['25']; }, ['daily: 240 levels, at least 250']],
  ['two rows under one picture outside the logos', (f) => { f['data/levels/kids.json']['4'][0].w = 'qa-qb'; }, ['kids level 4-1', 'two rows but only one picture']],
  ['three levels of a main level sharing a word part', (f) => { f[GEN]['15'][0].w = 'key-qa'; f[GEN]['15'][3].w = 'key-qb'; f[GEN]['15'][6] = { l: '15-7', w: 'keyqc', i: ['arm', 'chair'], n: ['key', 'qc'] }; },
    ['main level "15"', '3 levels share the word part "key"']],
  ['caption count differs', (f) => { f[GEN]['8'][5].n = ['arm']; }, ['general level 8-6', '1 captions for 2 pictures']],
  ['one-row word with two pictures lacks captions', (f) => { f[GEN]['8'][6].w = 'armchair'; }, ['general level 8-7', 'need captions']],
  ['picture missing from the manifest', (f) => { f['data/levels/kids.json']['2'][4].i = ['dog']; }, ['kids level 2-5', 'picture "dog" is not in data/pictures.json']],
  ['daily entry without captions', (f) => { delete f['data/levels/daily.json']['9'][2].n; }, ['daily level 9-3', 'need captions']],
  ['answer twice, ignoring case and "-"', (f) => { f['data/levels/logo.json']['3'][1].w = f['data/levels/logo.json']['1'][0].w.replace('-', ''); }, ['logo level 3-2', 'already used by level 1-1']],
  ['answer twice across the two general files', (f) => { f['data/levels/general31to40.json']['35'][0].w = f[GEN]['1'][0].w.replace('-', ''); }, ['general level 35-1', 'already used by level 1-1']],
  ['general main level with nine levels', (f) => { f[GEN]['12'].pop(); }, ['main level "12"', '9 levels, 10 expected']],
  ['main level repeated in the second file', (f) => { f['data/levels/general31to40.json']['31'] = f[GEN]['31']; }, ['general31to40.json main level "31"', 'would be ignored']],
  ['too few kids levels', (f) => { delete f['data/levels/kids.json']['11']; }, ['kids: 100 levels, at least 104']],
  ['quest text changed', (f) => { f['data/quests.json']['14'].q = 'Claim Daily Reward 5 consecutive days.'; }, ['quest 14: "q"']],
  ['quest count missing', (f) => { delete f['data/quests.json']['5'].cn; }, ['quest 5: "cn"']],
];
test('broken catalogues are reported with the level that is broken', async (t) => {
  for (const [name, breakIt, expected] of cases) {
    await t.test(name, async () => {
      const files = fixture();
      breakIt(files);
      const problems = await problemsOf(files);
      const text = problems.join('\n');
      assert.ok(problems.length > 0, 'expected a problem');
      for (const e of expected) assert.ok(text.includes(e), `expected "${e}" in:\n${text}`);
    });
  }
});

test('a picture whose file is not in the package, or that the crop would cut, is reported', async () => {
  const text = (await problemsOf(fixture(), { skipSvg: ['1f408.svg'] })).join('\n');
  assert.match(text, /kids level 1-1: picture "cat" -> 1f408\.svg does not exist in @twemoji\/svg/);
  const other = (await problemsOf(fixture(), { skipSvg: ['openmoji/E1A4.svg'] })).join('\n');
  assert.match(other, /kids level 3-1: picture "drone" -> openmoji\/E1A4\.svg does not exist in openmoji/);
  const cut = (await problemsOf(fixture(), { spill: true })).join('\n');
  assert.ok(cut.includes(`"drone" -> openmoji/E1A4.svg spills out of the view box ${PICTURE_SETS.openmoji.viewBox}`), cut);
});

test('only the first file that brings a main level counts', () => {
  const files = fixture();
  files['data/levels/general31to40.json']['31'] = [{ l: '31-1', w: 'x', i: [] }];
  const root = writeRepo(files);
  const r = validateCategory(root, 'general', PICS, null);
  assert.equal(r.count, MIN_LEVELS.general, 'the dropped main level must not be counted');
  assert.ok(!r.problems.some((p) => p.includes('31-1: 0 pictures')), 'the dropped entries are not checked as levels');
});

test('the command line exits non-zero and names the level', () => {
  const files = fixture();
  files[GEN]['2'][3].w = 'arm_chair';
  const bad = spawnSync(process.execPath, [path.join(here, 'validate-levels.mjs'), writeRepo(files)], { encoding: 'utf8' });
  assert.notEqual(bad.status, 0);
  assert.match(bad.stderr, /general level 2-4/);
  const good = spawnSync(process.execPath, [path.join(here, 'validate-levels.mjs'), writeRepo(fixture())], { encoding: 'utf8' });
  assert.equal(good.status, 0, good.stderr);
  assert.match(good.stdout, /daily 250\b/);
  assert.match(good.stdout, /2 with three pictures; levels by picture set: twemoji \d+, openmoji 1; daily answers shared with general or kids: 0/);
});
