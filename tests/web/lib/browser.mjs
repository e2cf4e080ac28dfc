// Chromium from the system (never a browser of Playwright's own), the local
// server as a child process, and the browser contexts the checks use.
import { spawn, execFileSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import path from 'node:path';
import { chromium } from 'playwright-core';
import { harnessInit, withLimit } from './driver.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const projectRoot = path.resolve(here, '../../..');
export const serverScript = path.join(projectRoot, 'tools/web/serve.mjs');

// Big enough that a scale of 2 leaves room around the screen for the points
// scripts drag off it (a move to x = -190 lies 380 pixels left of the canvas).
export const viewport = { width: 1900, height: 700 };

// The viewport for a script: the usual one when every point it touches lies
// inside it at a scale of 2; else one at a scale of 1 (under 2 × 294 high),
// wide and high enough for its farthest points either side of the screen.
export function viewportFor(steps) {
  const pointed = steps.filter((step) => typeof step.x === 'number' && typeof step.y === 'number');
  const beyond = (values, size) => Math.max(0, ...values.map((v) => (v < 0 ? -v : v - size + 1)));
  const overX = beyond(pointed.map((s) => s.x), 240);
  const overY = beyond(pointed.map((s) => s.y), 294);
  if (2 * overX < (viewport.width - 480) / 2 && 2 * overY < (viewport.height - 588) / 2) return viewport;
  const width = 240 + 2 * (overX + 10);
  const height = Math.min(2 * 294 - 1, 294 + 2 * (overY + 10));
  if (294 + 2 * overY >= height) throw new Error(`points ${overY} pixels above or below the screen need a viewport this harness does not make`);
  return { width, height };
}

export function chromiumPath() {
  if (process.env.NAVKIT_CHROMIUM) return process.env.NAVKIT_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not on PATH under this name
    }
  }
  throw new Error('no chromium on PATH (scripts/setup installs it), and NAVKIT_CHROMIUM is not set');
}

export function launchBrowser() {
  return chromium.launch({
    executablePath: chromiumPath(),
    args: [
      '--headless',
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
    ],
  });
}

// A fresh profile for one script in one mode: nothing kept from another
// script, the settings seeded when the script's case has some. Service
// workers stay out so that every file comes from the server as built.
export async function playbackContext(browser, { mode, origin, program, settings, steps = [] }) {
  const storageState = { cookies: [], origins: [] };
  if (settings !== undefined)
    storageState.origins.push({ origin, localStorage: [{ name: settingsKey(program), value: settings }] });
  const context = await browser.newContext({
    viewport: viewportFor(steps),
    deviceScaleFactor: 1,
    hasTouch: mode === 'touch',
    serviceWorkers: 'block',
    storageState,
  });
  await context.addInitScript(harnessInit);
  return context;
}

export const settingsKey = (program) => `navkit:${program}:settings.reg`;
export const programUrl = (base, program, query = '?clock=virtual') => `${base}${program}.html${query}`;

// What a page reports that fails any check it is in: an uncaught error, and
// any breach of the page's Content-Security-Policy (the browser's console
// names each one it refuses).
export function watchPage(page, errors) {
  page.on('pageerror', (error) => errors.push(`the page threw: ${error.message}`));
  page.on('console', (message) => {
    const text = message.text();
    if (/Content Security Policy|securitypolicyviolation/i.test(text)) errors.push(`a CSP violation: ${text}`);
  });
  return errors;
}

// tools/web/serve.mjs on a free port; resolves once it prints its address.
// maxAge: let the browser keep each answer that many seconds.
export function startServer(folder, { maxAge } = {}) {
  const extra = maxAge === undefined ? [] : ['--max-age', String(maxAge)];
  const child = spawn(process.execPath, [serverScript, '--port', '0', ...extra, folder], { stdio: ['ignore', 'pipe', 'pipe'] });
  let errors = '';
  child.stderr.on('data', (chunk) => (errors += chunk));
  const started = new Promise((resolve, reject) => {
    let out = '';
    child.stdout.on('data', (chunk) => {
      out += chunk;
      const found = out.match(/http:\/\/127\.0\.0\.1:\d+\//);
      if (found) resolve(found[0]);
    });
    child.on('exit', (code) => reject(new Error(`the server ended (${code}) before it started: ${errors.trim()}`)));
  });
  return withLimit(started, 'the server').then((url) => ({
    url,
    origin: url.replace(/\/$/, ''),
    stop: () =>
      new Promise((resolve) => {
        if (child.exitCode !== null || child.signalCode !== null) return resolve();
        child.once('exit', () => resolve());
        child.kill('SIGTERM');
      }),
  }));
}
