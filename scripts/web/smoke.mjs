#!/usr/bin/env node
// A quick check of a web build's folder, through the same server ./play.sh --web uses: the page,
// the program and a valid WebAssembly module are served with the right types, and the server
// keeps to the folder (no listing, nothing reached with "..").
//   node scripts/web/smoke.mjs BUILD_DIR/site
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { createServer } from './serve.mjs';

const site = process.argv[2];
if (!site || !fs.existsSync(path.join(site, 'wordlume.wasm'))) {
  console.error(`smoke: no wordlume.wasm in ${site}`);
  process.exit(1);
}
const server = createServer(site);
await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
const base = `http://127.0.0.1:${server.address().port}`;
try {
  const page = await fetch(`${base}/`);
  assert.equal(page.status, 200);
  assert.match(page.headers.get('content-type'), /^text\/html/);
  assert.match(await page.text(), /<script/);

  const js = await fetch(`${base}/wordlume.js`);
  assert.equal(js.status, 200);
  assert.match(js.headers.get('content-type'), /^text\/javascript/);

  const wasm = await fetch(`${base}/wordlume.wasm`);
  assert.equal(wasm.headers.get('content-type'), 'application/wasm');
  const bytes = new Uint8Array(await wasm.arrayBuffer());
  assert.ok(WebAssembly.validate(bytes), 'wordlume.wasm is not a valid WebAssembly module');

  // Outside the folder, and folders themselves, are not served.
  fs.mkdirSync(path.join(site, 'empty-folder'), { recursive: true });
  for (const p of ['/../CMakeCache.txt', '/%2e%2e/CMakeCache.txt', '/..%2fCMakeCache.txt', '/empty-folder', '/missing.js']) {
    const r = await fetch(base + p);
    assert.ok(r.status === 403 || r.status === 404, `${p} answered ${r.status}`);
  }
  fs.rmdirSync(path.join(site, 'empty-folder'));
  console.log(`smoke: ${site} is served and its wasm (${(bytes.length / 1048576).toFixed(1)} MiB) is valid`);
} finally {
  server.close();
}
