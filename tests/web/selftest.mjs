// Proves the browser harness without the web build: the local server, the
// PNG reader, and the runner playing hand-lowered scripts on a fake page
// (fixtures/site) that keeps the programs' page contract. Each fault the
// harness exists to find is put in on purpose once and must be found.
//
//   node tests/web/selftest.mjs [OUTPUT_DIR]
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { cpSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, brotliDecompressSync, gunzipSync, gzipSync } from 'node:zlib';
import { decodePng, encodePng, readPng, writePng } from './lib/png.mjs';
import { launchBrowser, projectRoot, serverScript, startServer } from './lib/browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const fixtures = path.join(here, 'fixtures');
// Each run starts from an empty output folder: what a run before left there
// (spoiled copies, pictures of failures) is no part of this one.
const out = process.argv[2] ? path.resolve(process.argv[2]) : mkdtempSync(path.join(os.tmpdir(), 'navkit-web-'));
rmSync(out, { recursive: true, force: true });
mkdirSync(out, { recursive: true });

function get(url, rawPath, method = 'GET', headers = {}) {
  const { hostname, port } = new URL(url);
  return new Promise((resolve, reject) => {
    const request = http.request({ hostname, port, path: rawPath, method, headers }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => {
        const bytes = Buffer.concat(chunks);
        resolve({ status: response.statusCode, type: response.headers['content-type'], headers: response.headers, bytes, body: bytes.toString() });
      });
    });
    request.on('error', reject);
    request.end();
  });
}

// The runner as CTest runs it, on a copy of the fixtures the test may spoil.
function runner(scripts, args) {
  const result = spawnSync(
    process.execPath,
    [path.join(here, 'run.mjs'), '--site', args.site ?? path.join(fixtures, 'site'), '--out', path.join(out, 'runs'), ...args.extra],
    { cwd: scripts, encoding: 'utf8' },
  );
  return { status: result.status, output: result.stdout + result.stderr };
}

function copyOfScripts(name) {
  const folder = path.join(out, name);
  cpSync(path.join(fixtures, 'scripts'), folder, { recursive: true });
  return folder;
}

const packedText = 'console.log("compressed");\n'.repeat(40);

const allFixtures = [
  'fake:strokes.jsonl',
  'fake:keys.jsonl',
  '--settings',
  'fake:night_on.jsonl:night_after.jsonl',
  '--offline',
  'fake',
];

describe('the local server', () => {
  let server;
  let root;
  before(async () => {
    const base = path.join(out, 'served');
    root = path.join(base, 'site');
    mkdirSync(path.join(root, 'empty'), { recursive: true });
    writeFileSync(path.join(base, 'secret.txt'), 'secret');
    for (const [name, text] of Object.entries({
      'index.html': '<p>index',
      'p.js': 'x',
      'p.wasm': 'w',
      'p.atlas': 'a',
      'm.webmanifest': '{}',
      'sw.js': 'y',
    }))
      writeFileSync(path.join(root, name), text);
    symlinkSync(path.join(base, 'secret.txt'), path.join(root, 'link.txt'));
    // A script with its compressed copies, as the web build writes them.
    writeFileSync(path.join(root, 'c.js'), packedText);
    writeFileSync(path.join(root, 'c.js.gz'), gzipSync(packedText));
    writeFileSync(path.join(root, 'c.js.br'), brotliCompressSync(packedText));
    server = await startServer(root);
  });
  after(() => server.stop());

  test('prints its address and serves each kind of file with its type', async () => {
    assert.match(server.url, /^http:\/\/127\.0\.0\.1:\d+\/$/);
    const types = {
      '/': 'text/html; charset=utf-8',
      '/p.js': 'text/javascript; charset=utf-8',
      '/p.wasm': 'application/wasm',
      '/p.atlas': 'application/octet-stream',
      '/m.webmanifest': 'application/manifest+json',
    };
    for (const [file, type] of Object.entries(types)) {
      const answer = await get(server.url, file);
      assert.equal(answer.status, 200, file);
      assert.equal(answer.type, type, file);
    }
    assert.equal((await get(server.url, '/?x=1')).body, '<p>index');
  });

  test('lists no folder and serves nothing outside its own', async () => {
    assert.equal((await get(server.url, '/empty/')).status, 404);
    for (const escape of [
      '/../secret.txt',
      '/%2e%2e/secret.txt',
      '/empty/%2E%2E%2F%2e%2e%2fsecret.txt',
      '/..%5csecret.txt',
      '/%2e%2e%5csecret.txt',
      '/link.txt',
      '/%ZZ',
      'http://127.0.0.1/../secret.txt',
    ]) {
      const answer = await get(server.url, escape);
      assert.ok(answer.status === 403 || answer.status === 404, `${escape}: ${answer.status}`);
      assert.ok(!answer.body.includes('secret'), escape);
    }
  });

  test('sends the compressed copy the browser takes, with the file\'s own type', async () => {
    const cases = [
      ['gzip, deflate, br', 'br'],
      ['gzip', 'gzip'],
      ['br;q=0, gzip;q=0.5', 'gzip'],
      ['*', 'br'],
      ['identity', undefined],
      [undefined, undefined],
    ];
    for (const [accepted, encoding] of cases) {
      const answer = await get(server.url, '/c.js', 'GET', accepted === undefined ? {} : { 'Accept-Encoding': accepted });
      assert.equal(answer.status, 200, accepted);
      assert.equal(answer.type, 'text/javascript; charset=utf-8', accepted);
      assert.equal(answer.headers['content-encoding'], encoding, accepted);
      assert.equal(answer.headers.vary, 'Accept-Encoding', accepted);
      assert.equal(Number(answer.headers['content-length']), answer.bytes.length, accepted);
      const decoded = encoding === 'br' ? brotliDecompressSync(answer.bytes) : encoding === 'gzip' ? gunzipSync(answer.bytes) : answer.bytes;
      assert.equal(decoded.toString(), packedText, accepted);
    }
    // A file with no copies goes out as it is, whatever the browser takes.
    const plain = await get(server.url, '/p.js', 'GET', { 'Accept-Encoding': 'br, gzip' });
    assert.equal(plain.headers['content-encoding'], undefined);
    assert.equal(plain.body, 'x');
  });

  test('refuses a bad port', () => {
    const result = spawnSync(process.execPath, [serverScript, '--port', 'x', root], { encoding: 'utf8' });
    assert.equal(result.status, 2);
    assert.match(result.stderr, /--port/);
  });
});

describe('PNG files', () => {
  // The browser's own decoder is the judge of what a native picture holds.
  test('a picture libpng wrote reads as the browser reads it', async () => {
    const file = path.join(projectRoot, 'tests/kestrom/scripts/startup/start.png');
    const mine = readPng(file);
    const browser = await launchBrowser();
    try {
      const page = await browser.newPage();
      const theirs = await page.evaluate(async (source) => {
        const image = new Image();
        image.src = source;
        await image.decode();
        const canvas = document.createElement('canvas');
        canvas.width = image.width;
        canvas.height = image.height;
        const context = canvas.getContext('2d');
        context.drawImage(image, 0, 0);
        return Array.from(context.getImageData(0, 0, image.width, image.height).data);
      }, `data:image/png;base64,${readFileSync(file).toString('base64')}`);
      assert.equal(theirs.length, mine.width * mine.height * 4);
      assert.ok(Buffer.from(theirs).equals(Buffer.from(mine.data)), 'the pixels differ');
    } finally {
      await browser.close();
    }
  });

  test('a picture written reads back the same', () => {
    const data = new Uint8Array(7 * 3 * 4).map((_, i) => (i * 37) & 0xff);
    const back = decodePng(encodePng({ width: 7, height: 3, data }));
    assert.deepEqual([back.width, back.height], [7, 3]);
    assert.ok(Buffer.from(back.data).equals(Buffer.from(data)));
  });
});

describe('playing lowered scripts on the fake page', () => {
  test('every fixture plays alike with the mouse and by touch, keeps its setting and starts offline', () => {
    const { status, output } = runner(path.join(fixtures, 'scripts'), { extra: allFixtures });
    assert.equal(status, 0, output);
    assert.match(output, /^web: 6 passed, 0 failed$/m);
  });

  test('a pixel off, a dump off and settings stored otherwise are each reported', () => {
    const scripts = copyOfScripts('spoiled');
    const picture = path.join(scripts, 'strokes/drawn.png');
    const drawn = readPng(picture);
    const at = (17 * drawn.width + 9) * 4;
    drawn.data[at] ^= 0x80;
    writePng(picture, drawn);
    const keys = path.join(scripts, 'keys.jsonl');
    writeFileSync(keys, readFileSync(keys, 'utf8').replace('paste \\\\\\"copy 1\\\\\\"', 'paste \\\\\\"copy 2\\\\\\"'));
    const stored = path.join(scripts, 'night_on.settings.reg');
    writeFileSync(stored, readFileSync(stored, 'latin1').replace(':01', ':00'));

    const { status, output } = runner(scripts, { extra: ['--modes', 'mouse', ...allFixtures.slice(0, 4)] });
    assert.equal(status, 1, output);
    assert.match(output, /^FAIL fake\/strokes \(mouse\)\n {4}drawn\.png: 1 pixel differs, first \(9, 17\)/m);
    assert.match(output, /^FAIL fake\/keys \(mouse\)\n {4}dump differs at character \d+: native …[^\n]*copy 2/m);
    assert.match(output, /^FAIL fake\/night_on then night_after \(settings kept\)\n {4}stored settings differ/m);
    assert.match(output, /^web: 0 passed, 3 failed$/m);
    const diff = readPng(path.join(scripts, 'strokes/drawn.diff-mouse.png'));
    assert.deepEqual([...diff.data.subarray(at, at + 4)], [255, 0, 0, 255]);
    assert.ok(existsSync(path.join(scripts, 'strokes/drawn.web-mouse.png')));
  });

  test('a site whose worker keeps nothing is reported offline', () => {
    const site = path.join(out, 'site-online-only');
    cpSync(path.join(fixtures, 'site'), site, { recursive: true });
    writeFileSync(path.join(site, 'sw.js'), "self.addEventListener('fetch', (e) => e.respondWith(fetch(e.request)));\n");
    const { status, output } = runner(path.join(fixtures, 'scripts'), { site, extra: ['--offline', 'fake'] });
    assert.equal(status, 1, output);
    assert.match(output, /^FAIL fake offline\n {4}fake: /m);
  });
});
