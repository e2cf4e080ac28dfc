#!/usr/bin/env node
// Finishes a built site, as the last step of the web build:
//
//     node tools/web/seal-site.mjs --worker platform/web/site/sw.js.in SITE
//
// - build.json: the build's id and, for every file of the site, its SHA-256
//   and size. The page checks the program's files against it before it
//   starts them, and the service worker checks its offline copy against it,
//   so that no mix of two builds ever runs or is kept.
// - the integrity of every script a page of the site names with one
//   (`<script src="kestrom.js" integrity="">`): the SHA-256 of the file it
//   loads, so that the browser runs that script only if it is those bytes,
//   and the page, once checked against build.json, vouches for it.
// - sw.js: the service worker, from its template, with the build's id; any
//   change of any file makes a new id and so a new worker.
// - <file>.gz and <file>.br beside every file (sw.js and build.json too), for
//   a server that sends them to a browser that takes them
//   (tools/web/serve.mjs does; so can any static host).
//
// The id is made from the listing of names and hashes alone, so the same
// files give the same id on any machine.
import { createHash } from 'node:crypto';
import { promises as fs } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

export const manifestName = 'build.json';
export const workerName = 'sw.js';
const compressedSuffixes = ['.gz', '.br'];
const isCompressed = (name) => compressedSuffixes.some((suffix) => name.endsWith(suffix));

async function listFiles(root, folder = '') {
  const found = [];
  for (const entry of await fs.readdir(path.join(root, folder), { withFileTypes: true })) {
    const name = folder ? `${folder}/${entry.name}` : entry.name;
    if (entry.isDirectory()) found.push(...(await listFiles(root, name)));
    else if (entry.isFile()) found.push(name);
  }
  return found;
}

const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');

// The manifest of the site's files as they lie in `root` now.
export async function manifestOf(root) {
  const names = (await listFiles(root))
    .filter((name) => !isCompressed(name) && name !== manifestName && name !== workerName)
    .sort();
  const files = {};
  let listing = '';
  for (const name of names) {
    const bytes = await fs.readFile(path.join(root, name));
    files[name] = { sha256: sha256(bytes), size: bytes.length };
    listing += `${name} ${files[name].sha256}\n`;
  }
  return { build: sha256(listing).slice(0, 16), files };
}

function compressed(bytes, suffix) {
  if (suffix === '.gz') return gzipSync(bytes, { level: 9 });
  return brotliCompressSync(bytes, {
    params: { [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
  });
}

// Writes <file>.gz and .br beside each file that has none newer than itself,
// and removes those whose file is gone.
async function compressAll(root) {
  const names = await listFiles(root);
  const present = new Set(names);
  for (const name of names) {
    const file = path.join(root, name);
    if (isCompressed(name)) {
      if (!present.has(name.slice(0, -3))) await fs.rm(file);
      continue;
    }
    const info = await fs.stat(file);
    let bytes = null;
    for (const suffix of compressedSuffixes) {
      const packed = await fs.stat(file + suffix).catch(() => null);
      if (packed && packed.mtimeMs >= info.mtimeMs) continue;
      bytes ??= await fs.readFile(file);
      await fs.writeFile(file + suffix, compressed(bytes, suffix));
    }
  }
}

async function writeIfChanged(file, text) {
  const before = await fs.readFile(file, 'utf8').catch(() => null);
  if (before !== text) await fs.writeFile(file, text);
}

// Each <script> tag of a page that has both a src (a file of the site) and
// an integrity attribute gets the integrity of that file as it lies now.
async function nameScriptsByHash(root) {
  for (const name of await fs.readdir(root)) {
    if (!name.endsWith('.html')) continue;
    const page = path.join(root, name);
    const text = await fs.readFile(page, 'utf8');
    const tags = [...text.matchAll(/<script\b[^>]*>/g)].map((found) => found[0]);
    let sealed = text;
    for (const tag of tags) {
      const src = tag.match(/\ssrc="([^"]+)"/);
      if (!src || !/\sintegrity="[^"]*"/.test(tag)) continue;
      const bytes = await fs.readFile(path.join(root, src[1]));
      const integrity = `sha256-${createHash('sha256').update(bytes).digest('base64')}`;
      sealed = sealed.replace(tag, tag.replace(/\sintegrity="[^"]*"/, ` integrity="${integrity}"`));
    }
    await writeIfChanged(page, sealed);
  }
}

export async function sealSite(root, workerTemplate) {
  await nameScriptsByHash(root);
  const manifest = await manifestOf(root);
  await writeIfChanged(path.join(root, manifestName), `${JSON.stringify(manifest, null, 1)}\n`);
  const template = await fs.readFile(workerTemplate, 'utf8');
  await writeIfChanged(path.join(root, workerName), template.replaceAll('@SITE_VERSION@', manifest.build));
  await compressAll(root);
  return manifest;
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const at = args.indexOf('--worker');
  const template = at >= 0 ? args.splice(at, 2)[1] : undefined;
  if (!template || args.length !== 1) {
    process.stderr.write('usage: node tools/web/seal-site.mjs --worker SW_TEMPLATE SITE\n');
    process.exit(2);
  }
  try {
    const { build, files } = await sealSite(path.resolve(args[0]), path.resolve(template));
    process.stdout.write(`site ${build}: ${Object.keys(files).length} files\n`);
  } catch (error) {
    process.stderr.write(`seal-site: ${error.message}\n`);
    process.exit(1);
  }
}
