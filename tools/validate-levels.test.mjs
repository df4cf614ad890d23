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

const here = path.dirname(fileURLToPath(import.meta.url));
const PICS = { arm: '1f4aa.svg', chair: '1fa91.svg', cat: '1f408.svg', life: '1f6df.svg', time: '23f0.svg', flag: '1f1eb-1f1f7.svg' };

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
  const quests = {};
  QUESTS.forEach(([c, q, t, cn], k) => { quests[k + 1] = cn === undefined ? { c, q, t } : { c, q, t, cn }; });
  return {
    'data/levels/general.json': g1,
    'data/levels/general31to40.json': g2,
    'data/levels/kids.json': levels(MIN_LEVELS.kids, (k) => ({ w: word(k), i: ['cat'] })),
    'data/levels/logo.json': levels(MIN_LEVELS.logo, (k) => ({ w: 'F' + word(k), i: ['flag'] })),
    'data/levels/daily.json': levels(MIN_LEVELS.daily, (k) => ({ w: word(k), i: ['life', 'time'], n: ['life', 'time'] })),
    'data/quests.json': quests,
    'data/pictures.json': { ...PICS },
  };
}
function writeRepo(files, { skipSvg = [] } = {}) {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'levels-'));
  for (const [rel, value] of Object.entries(files)) {
    fs.mkdirSync(path.dirname(path.join(root, rel)), { recursive: true });
    fs.writeFileSync(path.join(root, rel), typeof value === 'string' ? value : JSON.stringify(value));
  }
  const svg = path.join(root, 'node_modules', '@twemoji', 'svg');
  fs.mkdirSync(svg, { recursive: true });
  for (const f of Object.values(PICS)) if (!skipSvg.includes(f)) fs.writeFileSync(path.join(svg, f), '<svg/>');
  return root;
}
const problemsOf = (files, opts) => validate(writeRepo(files, opts)).problems;

test('a valid catalogue passes', () => {
  assert.deepEqual(problemsOf(fixture()), []);
});

// Each case breaks the fixture in one place and names the text that the
// report must contain: the file, the category and the level id.
const GEN = 'data/levels/general.json';
const cases = [
  ['text that does not parse', (f) => { f[GEN] = '{"1":[{"l":"1-1",'; }, [`${GEN}: does not parse`]],
  ['id under the wrong main level', (f) => { f[GEN]['2'][3].l = '3-4'; }, ['general level 3-4', 'sits under main level 2']],
  ['id out of sub-level order', (f) => { f[GEN]['2'][3].l = '2-7'; }, ['general level 2-7', 'expected id 2-4']],
  ['id that is not M-S', (f) => { f[GEN]['4'][0].l = '4_1'; }, ['general level 4_1', 'not of the form M-S']],
  ['id with a leading zero', (f) => { f[GEN]['5'][0].l = '05-1'; }, ['general level 05-1', 'not of the form M-S']],
  ['word with a digit', (f) => { f[GEN]['3'][2].w = 'arm2-chair'; }, ['general level 3-3', 'letters with at most one "-"']],
  ['word with two dashes', (f) => { f[GEN]['3'][2].w = 'a-b-c'; }, ['general level 3-3', 'at most one "-"']],
  ['row longer than ten letters', (f) => { f[GEN]['6'][1].w = 'abcdefghijk-chair'; }, ['general level 6-2', 'row "abcdefghijk" is longer than 10']],
  ['no pictures', (f) => { f[GEN]['7'][0].i = []; }, ['general level 7-1', '0 pictures']],
  ['four pictures', (f) => { f[GEN]['7'][0].i = ['arm', 'arm', 'arm', 'arm']; f[GEN]['7'][0].n = ['a', 'b', 'c', 'd']; }, ['general level 7-1', '4 pictures']],
  ['caption count differs', (f) => { f[GEN]['8'][5].n = ['arm']; }, ['general level 8-6', '1 captions for 2 pictures']],
  ['one-row word with two pictures lacks captions', (f) => { f[GEN]['8'][6].w = 'armchair'; }, ['general level 8-7', 'need captions']],
  ['picture missing from the manifest', (f) => { f['data/levels/kids.json']['2'][4].i = ['dog']; }, ['kids level 2-5', 'picture "dog" is not in data/pictures.json']],
  ['daily entry without captions', (f) => { delete f['data/levels/daily.json']['9'][2].n; }, ['daily level 9-3', 'need captions']],
  ['answer twice, ignoring case and "-"', (f) => { f['data/levels/logo.json']['3'][1].w = f['data/levels/logo.json']['1'][0].w.toLowerCase(); }, ['logo level 3-2', 'already used by level 1-1']],
  ['answer twice across the two general files', (f) => { f['data/levels/general31to40.json']['35'][0].w = f[GEN]['1'][0].w.replace('-', ''); }, ['general level 35-1', 'already used by level 1-1']],
  ['general main level with nine levels', (f) => { f[GEN]['12'].pop(); }, ['main level "12"', '9 levels, 10 expected']],
  ['main level repeated in the second file', (f) => { f['data/levels/general31to40.json']['31'] = f[GEN]['31']; }, ['general31to40.json main level "31"', 'would be ignored']],
  ['too few kids levels', (f) => { delete f['data/levels/kids.json']['11']; }, ['kids: 100 levels, at least 104']],
  ['quest text changed', (f) => { f['data/quests.json']['14'].q = 'Claim Daily Reward 5 consecutive days.'; }, ['quest 14: "q"']],
  ['quest count missing', (f) => { delete f['data/quests.json']['5'].cn; }, ['quest 5: "cn"']],
];
test('broken catalogues are reported with the level that is broken', async (t) => {
  for (const [name, breakIt, expected] of cases) {
    await t.test(name, () => {
      const files = fixture();
      breakIt(files);
      const problems = problemsOf(files);
      const text = problems.join('\n');
      assert.ok(problems.length > 0, 'expected a problem');
      for (const e of expected) assert.ok(text.includes(e), `expected "${e}" in:\n${text}`);
    });
  }
});

test('a picture whose file is not in the package is reported', () => {
  const text = problemsOf(fixture(), { skipSvg: ['1f408.svg'] }).join('\n');
  assert.match(text, /kids level 1-1: picture "cat" -> 1f408\.svg does not exist/);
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
});
