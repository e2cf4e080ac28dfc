#!/usr/bin/env node
// The first visit on a slow phone link, as a Markdown table (not a test: it
// times things):
//
//   node bench/web/first-frame.mjs [--site build-web/site] [--runs 5]
//
// Each run is a fresh browser profile with nothing cached and the service
// worker allowed (it must wait for the first frame), on a link of 200 KB/s
// and 75 ms latency with the CPU slowed 4× (Chrome DevTools Protocol:
// Network.emulateNetworkConditions, Emulation.setCPUThrottlingRate), from
// tools/web/serve.mjs, which sends the build's brotli copies. Reported per
// program, as medians: the first frame (navigation start to navkit.ready),
// against a target of 2 s; and the floor timed in the same runs, a page of
// the same site that only fetches the program's files (build.json, page.js,
// script, wasm, atlas) on the same link, with the ratio of the two.
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchBrowser, startServer, viewport } from '../../tests/web/lib/browser.mjs';
import { withLimit } from '../../tests/web/lib/driver.mjs';
import { median } from './median.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const programs = ['kestrom', 'tarvel'];
const link = { offline: false, latency: 75, downloadThroughput: 200 * 1024, uploadThroughput: 200 * 1024 };
const targetMs = 2000;

function options() {
  const found = { site: path.join(root, 'build-web/site'), runs: 5 };
  const args = process.argv.slice(2);
  for (let i = 0; i < args.length; ++i) {
    if (args[i] === '--site') found.site = path.resolve(args[++i]);
    else if (args[i] === '--runs') found.runs = Number(args[++i]);
    else {
      console.error(`first-frame: unknown argument ${args[i]}`);
      process.exit(2);
    }
  }
  if (!(found.runs >= 1)) {
    console.error('first-frame: --runs takes a count of at least 1');
    process.exit(2);
  }
  return found;
}


// The page's own time of its first frame, from the navigation's start.
function watchReady() {
  let value;
  Object.defineProperty(window, 'navkit', {
    configurable: true,
    get: () => value,
    set(navkit) {
      value = navkit;
      Promise.resolve(navkit && navkit.ready).then(() => (window.__navkitReadyAt = performance.now()));
    },
  });
}

async function throttledPage(browser) {
  const context = await browser.newContext({ viewport, deviceScaleFactor: 1, serviceWorkers: 'allow' });
  await context.addInitScript(watchReady);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', link);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  return { context, page };
}

async function firstFrame(browser, server, program) {
  const { context, page } = await throttledPage(browser);
  try {
    await withLimit(page.goto(`${server.url}${program}.html`, { timeout: 0 }), `loading ${program}.html`);
    await withLimit(page.waitForFunction(() => window.__navkitReadyAt !== undefined, null, { timeout: 0 }), 'the first frame');
    return await page.evaluate(() => window.__navkitReadyAt);
  } finally {
    await context.close();
  }
}

// The floor: the same files over the same link, fetched and nothing run,
// from a page of the site (its index, whose own script waits for load).
async function downloadFloor(browser, server, program) {
  const { context, page } = await throttledPage(browser);
  try {
    await withLimit(page.goto(`${server.url}build.json`, { timeout: 0 }), 'build.json');
    return await page.evaluate(async (program) => {
      const started = performance.now();
      await Promise.all(
        [`${program}.html`, 'page.js', 'navkit.css', `${program}.js`, `${program}.wasm`, `${program}.atlas`].map((name) =>
          fetch(`${name}?floor`, { cache: 'no-store' }).then((response) => response.arrayBuffer()),
        ),
      );
      // The navigation's own round trip, which the first frame includes.
      return performance.now() - started + performance.getEntriesByType('navigation')[0].responseStart;
    }, program);
  } finally {
    await context.close();
  }
}

const { site, runs } = options();
const browser = await launchBrowser();
const server = await startServer(site);
try {
  console.log(`| Program | First frame (median of ${runs}) | Floor: its files over the link | Ratio | Target |`);
  console.log('|---|---|---|---|---|');
  for (const program of programs) {
    const frames = [];
    const floors = [];
    for (let run = 0; run < runs; ++run) {
      frames.push(await firstFrame(browser, server, program));
      floors.push(await downloadFloor(browser, server, program));
    }
    const frame = median(frames);
    const floor = median(floors);
    const verdict = frame <= targetMs ? `≤ ${targetMs / 1000} s: met` : `≤ ${targetMs / 1000} s: MISSED`;
    console.log(`| ${program} | ${(frame / 1000).toFixed(2)} s | ${(floor / 1000).toFixed(2)} s | ${(frame / floor).toFixed(2)} | ${verdict} |`);
  }
} finally {
  await server.stop();
  await browser.close();
}
