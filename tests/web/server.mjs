// The servers the browser tests start on 127.0.0.1: the site (the page and the program, as a
// static web server would serve them) and the game's outside services (world time and remote
// settings), which answer a browser of another origin as the real services do (CORS).
import { createServer } from 'node:http';
import { createReadStream, statSync } from 'node:fs';
import { extname, join, normalize, sep } from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.ttf': 'font/ttf',
};

function listen(server) {
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => resolve(server.address().port));
  });
}

// Serves the folder. slowWasm: the program comes in small pieces over about `slowWasm` seconds,
// so a test sees the loading bar move.
export async function startSite(folder) {
  const site = { requests: [], slowWasm: 0 };
  const server = createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    site.requests.push(url.pathname);
    let path = decodeURIComponent(url.pathname);
    if (path.endsWith('/')) path += 'index.html';
    const file = normalize(join(folder, path));
    if (!file.startsWith(normalize(folder) + sep)) {
      res.writeHead(403).end();
      return;
    }
    let size;
    try {
      const st = statSync(file);
      if (!st.isFile()) throw new Error('not a file');
      size = st.size;
    } catch {
      res.writeHead(404, { 'content-type': 'text/plain' }).end('not found');
      return;
    }
    res.writeHead(200, {
      'content-type': TYPES[extname(file)] || 'application/octet-stream',
      'content-length': size,
      'cache-control': 'no-cache',
    });
    if (site.slowWasm > 0 && file.endsWith('.wasm')) {
      const stream = createReadStream(file, { highWaterMark: 64 * 1024 });
      const pause = (site.slowWasm * 1000) / Math.max(1, size / (64 * 1024));
      stream.on('data', (chunk) => {
        stream.pause();
        res.write(chunk, () => setTimeout(() => stream.resume(), pause));
      });
      stream.on('end', () => res.end());
      return;
    }
    createReadStream(file).pipe(res);
  });
  const port = await listen(server);
  site.url = `http://127.0.0.1:${port}/`;
  site.close = () => new Promise((r) => { server.closeAllConnections?.(); server.close(() => r()); });
  return site;
}

// World time ("/api/timezone/ETC/UTC") and remote settings ("/remote-config.json"); "/never" never answers.
export async function startServices({ datetime, settings }) {
  const services = { requests: [], hanging: [] };
  const server = createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    services.requests.push(url.pathname);
    const headers = { 'content-type': 'application/json', 'access-control-allow-origin': '*', 'cache-control': 'no-store' };
    if (url.pathname === '/api/timezone/ETC/UTC') {
      res.writeHead(200, headers).end(JSON.stringify({ datetime, timezone: 'Etc/UTC' }));
    } else if (url.pathname === '/never') {
      services.hanging.push(res);   // answers nothing, until the server closes
      return;
    } else if (url.pathname === '/remote-config.json') {
      res.writeHead(200, headers).end(JSON.stringify(settings));
    } else {
      res.writeHead(404, headers).end('{}');
    }
  });
  const port = await listen(server);
  services.url = `http://127.0.0.1:${port}`;
  services.close = () => new Promise((r) => {
    for (const res of services.hanging) res.destroy();
    server.closeAllConnections?.();
    server.close(() => r());
  });
  return services;
}
