// Writes the build's id into the site's service worker, so that a new build replaces the offline
// copy of the old one: the id is a hash of every file the worker keeps.
//   node web/stamp.mjs SITE_FOLDER      (after the page and the program are in SITE_FOLDER)
import { createHash } from 'node:crypto';
import { readFileSync, writeFileSync, existsSync } from 'node:fs';
import { join } from 'node:path';

const site = process.argv[2];
if (!site || !existsSync(join(site, 'sw.js'))) {
  console.error('usage: node web/stamp.mjs SITE_FOLDER (a folder with sw.js, index.html, wordlume.js, wordlume.wasm)');
  process.exit(2);
}
const worker = readFileSync(join(site, 'sw.js'), 'utf8');
const list = worker.match(/const FILES = \[([\s\S]*?)\];/);
if (!list) {
  console.error('stamp: no FILES list in sw.js');
  process.exit(1);
}
const files = [...list[1].matchAll(/'([^']+)'/g)].map((m) => m[1]).filter((f) => f !== './');
const hash = createHash('sha256');
for (const f of files) {
  const path = join(site, f);
  if (!existsSync(path)) {
    console.error('stamp: ' + path + ' is missing');
    process.exit(1);
  }
  hash.update(f + '\0').update(readFileSync(path));
}
const id = hash.digest('hex').slice(0, 16);
const stamped = worker.replace(/const BUILD = '[^']*';/, "const BUILD = '" + id + "';");
writeFileSync(join(site, 'sw.js'), stamped);
console.log('stamp: build ' + id);
