#!/usr/bin/env node
// Serves a folder (the web build's site) on 127.0.0.1, for trying the
// programs in a browser and for the browser tests:
//
//     node tools/web/serve.mjs [--port N] [--max-age SECONDS] [FOLDER]
//
// FOLDER defaults to build-web/site, N to 8240 (0: any free port). Prints
// "http://127.0.0.1:PORT/" once it listens. Files only: a folder is served by
// its index.html or not at all, and no path leads outside the folder.
// A file with a <file>.br or <file>.gz beside it (the web build writes both)
// goes out compressed to a browser whose Accept-Encoding takes it, brotli
// first; every answer varies by Accept-Encoding.
// Every answer says no-cache, so a browser asks again each time and what it
// shows is what was built last (the pages' service worker keeps its own copy
// for offline use). --max-age lets the browser keep each answer that long
// without asking, as many static hosts do; the tests of updates use it.
import { createServer } from 'node:http';
import { promises as fs, readFileSync, realpathSync, statSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const mimeTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.atlas': 'application/octet-stream',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.ico': 'image/x-icon',
  '.txt': 'text/plain; charset=utf-8',
};

// The file a request path names inside root, or null when it names none
// there: malformed escapes, NUL, backslashes and any ".." part are refused
// before the path is joined, so that no spelling climbs out.
export function resolveInside(root, requestPath) {
  let decoded;
  try {
    decoded = decodeURIComponent(requestPath);
  } catch {
    return null;
  }
  if (!decoded.startsWith('/') || decoded.includes('\0') || decoded.includes('\\')) return null;
  const parts = decoded.split('/');
  if (parts.some((part) => part === '..')) return null;
  const file = path.join(root, ...parts);
  return file === root || file.startsWith(root + path.sep) ? file : null;
}

// The encodings a request's Accept-Encoding takes, of those the build
// writes: "br" and "gzip", each unless it is refused with q=0.
export function acceptedEncodings(header) {
  const taken = new Map();
  for (const part of String(header ?? '').split(',')) {
    const [name, ...parameters] = part.trim().toLowerCase().split(';');
    if (!name) continue;
    const q = parameters.map((p) => p.trim()).find((p) => p.startsWith('q='));
    taken.set(name, q === undefined ? 1 : Number(q.slice(2)));
  }
  const takes = (name) => (taken.has(name) ? taken.get(name) > 0 : taken.has('*') && taken.get('*') > 0);
  return [
    ['br', '.br'],
    ['gzip', '.gz'],
  ].filter(([name]) => takes(name));
}

// The copy of `file` to send for a request's Accept-Encoding: the first
// compressed copy it takes that exists, else the file itself.
function chosenCopy(file, header) {
  for (const [encoding, suffix] of acceptedEncodings(header)) {
    const info = statOrNull(file + suffix);
    if (info?.isFile()) return { encoding, file: file + suffix, info };
  }
  return null;
}

function statOrNull(file) {
  try {
    return statSync(file);
  } catch {
    return null;
  }
}

// The file system is asked with blocking calls, as a static server does:
// the site's few files stay in the page cache, and each call returns in
// microseconds, where a call through node's thread pool waits for a thread
// and then for the event loop, about a millisecond a request in all.
function answer(root, request, response, cacheControl) {
  const send = (status, text) => {
    response.writeHead(status, { 'Content-Type': 'text/plain; charset=utf-8', 'Cache-Control': 'no-cache' });
    response.end(request.method === 'HEAD' ? undefined : text + '\n');
  };
  if (request.method !== 'GET' && request.method !== 'HEAD') return send(405, 'method not allowed');
  const requestPath = request.url.split('?')[0].split('#')[0];
  let file = resolveInside(root, requestPath);
  if (!file) return send(403, 'forbidden');
  let info;
  try {
    info = statSync(file);
    if (info.isDirectory()) {
      file = path.join(file, 'index.html');
      info = statSync(file);
    }
    // A link may point anywhere: only what really lies inside is served.
    const real = realpathSync(file);
    if (!real.startsWith(root + path.sep) || !info.isFile()) return send(404, 'not found');
  } catch {
    return send(404, 'not found');
  }
  const headers = {
    'Content-Type': mimeTypes[path.extname(file).toLowerCase()] ?? 'application/octet-stream',
    'Cache-Control': cacheControl,
    'Last-Modified': info.mtime.toUTCString(),
    Vary: 'Accept-Encoding',
    'X-Content-Type-Options': 'nosniff',
  };
  const packed = chosenCopy(file, request.headers['accept-encoding']);
  if (packed) {
    file = packed.file;
    headers['Content-Encoding'] = packed.encoding;
  }
  let body;
  try {
    body = readFileSync(file);
  } catch {
    return send(404, 'not found');
  }
  headers['Content-Length'] = body.length;
  response.writeHead(200, headers);
  response.end(request.method === 'HEAD' ? undefined : body);
}

// Starts serving; resolves to the server and its address once it listens.
// maxAge: seconds a browser may keep an answer without asking again;
// nothing: it asks every time.
export async function serve(folder, port = 8240, maxAge = null) {
  const root = await fs.realpath(folder);
  const cacheControl = maxAge === null ? 'no-cache' : `max-age=${maxAge}`;
  const server = createServer((request, response) => {
    try {
      answer(root, request, response, cacheControl);
    } catch {
      response.destroy();
    }
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', resolve);
  });
  return { server, url: `http://127.0.0.1:${server.address().port}/` };
}

function usage(text) {
  process.stderr.write(`serve: ${text}\nusage: node tools/web/serve.mjs [--port N] [--max-age SECONDS] [FOLDER]\n`);
  process.exit(2);
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const here = path.dirname(fileURLToPath(import.meta.url));
  let folder = path.resolve(here, '../../build-web/site');
  let port = 8240;
  let maxAge = null;
  const args = process.argv.slice(2);
  for (let i = 0; i < args.length; ++i) {
    if (args[i] === '--port') {
      const value = args[++i];
      if (!/^\d+$/.test(value ?? '') || Number(value) > 65535) usage(`--port takes 0 to 65535, not "${value ?? ''}"`);
      port = Number(value);
    } else if (args[i] === '--max-age') {
      const value = args[++i];
      if (!/^\d+$/.test(value ?? '')) usage(`--max-age takes a count of seconds, not "${value ?? ''}"`);
      maxAge = Number(value);
    } else if (args[i] === '--help') {
      process.stdout.write('Serves FOLDER (default build-web/site) on http://127.0.0.1:N/ (default 8240, 0: any free port);\n--max-age SECONDS lets browsers keep the answers that long.\n');
      process.exit(0);
    } else if (args[i].startsWith('-')) usage(`unknown option ${args[i]}`);
    else folder = path.resolve(args[i]);
  }
  try {
    const { url } = await serve(folder, port, maxAge);
    process.stdout.write(`${url}\n`);
  } catch (error) {
    process.stderr.write(`serve: ${error.code === 'ENOENT' ? `no folder ${folder}` : error.message}\n`);
    process.exit(1);
  }
  for (const signal of ['SIGINT', 'SIGTERM']) process.on(signal, () => process.exit(0));
}
