#!/usr/bin/env node
// Serves the web build's folder on 127.0.0.1 and prints its address: a small static server with
// the right content types (application/wasm among them), no folder listings, and nothing
// outside the folder (a path that climbs out with "..", or a link that leads out, is refused).
//   node scripts/web/serve.mjs FOLDER [--port N]     port 0 (the default: 8080) picks a free one
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8', '.css': 'text/css; charset=utf-8',
  '.json': 'application/json; charset=utf-8', '.webmanifest': 'application/manifest+json; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
  '.svg': 'image/svg+xml', '.ico': 'image/x-icon', '.txt': 'text/plain; charset=utf-8', '.ttf': 'font/ttf',
};

export function createServer(root) {
  const base = fs.realpathSync(root);
  return http.createServer((req, res) => {
    const fail = (code, text) => {
      res.writeHead(code, { 'Content-Type': 'text/plain; charset=utf-8' });
      res.end(text + '\n');
    };
    if (req.method !== 'GET' && req.method !== 'HEAD') return fail(405, 'Method not allowed');
    let rel;
    try {
      rel = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    } catch {
      return fail(400, 'Bad request');
    }
    if (rel.includes('\0') || rel.split(/[\\/]/).includes('..')) return fail(403, 'Forbidden');
    if (rel.endsWith('/')) rel += 'index.html';
    let file;
    try {
      file = fs.realpathSync(path.join(base, rel));
    } catch {
      return fail(404, 'Not found');
    }
    if (file !== base && !file.startsWith(base + path.sep)) return fail(403, 'Forbidden');
    let stat;
    try {
      stat = fs.statSync(file);
    } catch {
      return fail(404, 'Not found');
    }
    if (!stat.isFile()) return fail(404, 'Not found');   // no listings of folders
    res.writeHead(200, {
      'Content-Type': types[path.extname(file).toLowerCase()] ?? 'application/octet-stream',
      'Content-Length': stat.size,
      'Cache-Control': 'no-cache',
      'X-Content-Type-Options': 'nosniff',
    });
    if (req.method === 'HEAD') return res.end();
    fs.createReadStream(file).pipe(res);
  });
}

if (process.argv[1] && import.meta.url === pathToFileURL(path.resolve(process.argv[1])).href) {
  const args = process.argv.slice(2);
  const folder = args.find((a, i) => !a.startsWith('--') && args[i - 1] !== '--port');
  const portAt = args.indexOf('--port');
  const port = portAt >= 0 ? Number(args[portAt + 1]) : 8080;
  if (!folder || !fs.existsSync(folder) || !Number.isInteger(port) || port < 0 || port > 65535) {
    console.error('usage: node scripts/web/serve.mjs FOLDER [--port N]');
    process.exit(2);
  }
  const server = createServer(folder);
  server.on('error', (e) => {
    console.error(`serve: ${e.message}`);
    process.exit(1);
  });
  server.listen(port, '127.0.0.1', () => {
    console.log(`Wordlume is served at http://127.0.0.1:${server.address().port}/ (Ctrl+C stops it)`);
  });
}
