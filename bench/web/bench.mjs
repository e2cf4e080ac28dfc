#!/usr/bin/env node
// Figures of the web build, printed as a Markdown table (not a test: it times
// things, and timings depend on the machine):
//
//   node bench/web/bench.mjs [--site build-web/site] [--native build] [--runs 9] [--rows]
//                            [--against OTHER-SITE]
//
// - first paint: from the start of the navigation to navkit.ready (the first
//   frame on the canvas), each run in a fresh browser profile with nothing
//   cached, from the local server; the median of the runs. Its floor, timed
//   in the same runs, one load before each of the program's: a page of the
//   same size that draws one frame on its canvas and nothing else
//   (bench/web/floor/), from a server of the same kind; and the load chain's
//   own floor, loaded after it in the same runs: a copy of the program's page
//   that loads its script, wasm and atlas as the page does and draws one frame
//   without running any of the program (bench/web/chain/), so that the
//   program's start is told apart from the files' way to the page;
// - download: <program>.js, .wasm and .atlas, as they are and compressed
//   with gzip -9, as a server would send them;
// - the busiest repaint: the main window's paint on the screen that
//   bench/web/<program>_busiest.play brings it to, in the browser
//   (navkit.benchRepaint) and natively (build/bin/web_repaint_bench, Google
//   Benchmark's median), in the same run.
//
// With --against, another build's site (one without a change, kept aside) is
// loaded in the same rounds, each round the floor, then the two builds in turn
// (which goes first alternates), so that a change is judged against the build
// without it in the same session; its first frame is printed below the table.
//
// With --rows, the two ratios against their budgets, as rows of the table of
// scripts/bench (| What | Figure | Budget | Pass |), and the exit status 1
// when one is over its budget or could not be measured.
import { copyFileSync, cpSync, existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { spawnSync } from 'node:child_process';
import path from 'node:path';
import { gzipSync } from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { tmpdir } from 'node:os';
import { launchBrowser, startServer, viewport, viewportFor, programUrl } from '../../tests/web/lib/browser.mjs';
import { Driver, pageReady, parseLowered, withLimit } from '../../tests/web/lib/driver.mjs';
import { lower } from '../../tests/web/lib/native.mjs';
import { median } from './median.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const programs = ['kestrom', 'tarvel'];
const floorSite = path.join(root, 'bench/web/floor');
const chainScript = path.join(root, 'bench/web/chain/chain.js');
// The browser's paint against the same paint native, and the first frame
// against the page that draws one frame.
const paintBudget = 1.5;
const firstFrameBudget = 2;
const nativeRepaint = {
  kestrom: ['web_repaint_bench', 'KestromRepaint'],
  tarvel: ['web_repaint_bench', 'TarvelRepaint'],
};

function options() {
  const found = { site: path.join(root, 'build-web/site'), native: path.join(root, 'build'), runs: 9, rows: false, against: null };
  const args = process.argv.slice(2);
  for (let i = 0; i < args.length; ++i) {
    if (args[i] === '--site') found.site = path.resolve(args[++i]);
    else if (args[i] === '--native') found.native = path.resolve(args[++i]);
    else if (args[i] === '--runs') found.runs = Number(args[++i]);
    else if (args[i] === '--rows') found.rows = true;
    else if (args[i] === '--against') found.against = path.resolve(args[++i]);
    else {
      console.error(`bench: unknown argument ${args[i]}`);
      process.exit(2);
    }
  }
  if (!(found.runs >= 1)) {
    console.error('bench: --runs takes a count of at least 1');
    process.exit(2);
  }
  return found;
}

// The load chain's floor: the programs' pages, script, wasm, atlas and style
// (with the copies the build compressed) from the site, each page with
// bench/web/chain/chain.js in the place of page.js.
function chainSite(site) {
  const folder = mkdtempSync(path.join(tmpdir(), 'navkit-chain-'));
  const own = new Set(programs.flatMap((p) => [`${p}.js`, `${p}.wasm`, `${p}.atlas`]).concat(['navkit.css', 'build.json']));
  for (const name of readdirSync(site)) {
    if (own.has(name.replace(/\.(br|gz)$/, ''))) copyFileSync(path.join(site, name), path.join(folder, name));
  }
  cpSync(path.join(site, 'icons'), path.join(folder, 'icons'), { recursive: true });
  copyFileSync(chainScript, path.join(folder, 'chain.js'));
  for (const program of programs) {
    const page = readFileSync(path.join(site, `${program}.html`), 'utf8');
    const chained = page.replace('src="page.js"', 'src="chain.js"');
    if (chained === page) throw new Error(`${program}.html loads no page.js to put chain.js in the place of`);
    writeFileSync(path.join(folder, `${program}.html`), chained);
  }
  writeFileSync(path.join(folder, 'index.html'), '');
  return folder;
}

const kib = (bytes) => `${(bytes / 1024).toFixed(1)} KiB`;

// When the page sets window.navkit, its ready promise is watched from
// inside, so that the time is the page's own from the navigation's start;
// the page says so on its console, so that nothing is evaluated in it while
// it loads (a poll from outside would take its main thread).
const readyMessage = 'navkit bench: ready';
function watchReady(message) {
  let value;
  Object.defineProperty(window, 'navkit', {
    configurable: true,
    get: () => value,
    set(navkit) {
      value = navkit;
      Promise.resolve(navkit && navkit.ready).then(() => {
        window.__navkitReadyAt = performance.now();
        console.debug(message);
      });
    },
  });
}

async function firstPaint(browser, url) {
  const context = await browser.newContext({ viewport, deviceScaleFactor: 1, serviceWorkers: 'block' });
  try {
    await context.addInitScript(watchReady, readyMessage);
    const page = await context.newPage();
    const ready = new Promise((resolve) => page.on('console', (message) => message.text() === readyMessage && resolve()));
    await withLimit(Promise.all([page.goto(url, { timeout: 0 }), ready]), `loading ${url}`);
    return await page.evaluate(() => window.__navkitReadyAt);
  } finally {
    await context.close();
  }
}

// The busiest screen is reached by the same script in the browser (through
// real input) and natively (bench/web/RepaintBench.cpp); then the main window
// paints itself `paints` times, and the time of one paint is the median of
// five such rounds, after a warm-up of paints untimed.
async function browserRepaint(browser, server, program, nativeDir) {
  const script = path.join(root, 'bench/web', `${program}_busiest.play`);
  const work = mkdtempSync(path.join(tmpdir(), 'navkit-bench-'));
  const { header, steps } = parseLowered(lower(nativeDir, program, script, { cwd: work, config: path.join(work, 'config') }));
  const context = await browser.newContext({ viewport: viewportFor(steps), deviceScaleFactor: 1, serviceWorkers: 'block' });
  try {
    const page = await context.newPage();
    await withLimit(page.goto(programUrl(server.url, program), { timeout: 0 }), `loading ${program}.html`);
    await pageReady(page);
    const driver = new Driver(page, { mode: 'mouse', header, referenceDir: work });
    await driver.start();
    const failures = await driver.play(steps);
    if (failures.length) throw new Error(failures.join('\n'));
    // The engine compiles hot wasm again, optimised, only after many calls;
    // the native figure is Google Benchmark's steady state, so the browser's
    // is taken after as many paints untimed as it takes to settle.
    const warmUpPaints = 20_000;
    await withLimit(page.evaluate((count) => window.navkit.benchRepaint(count), warmUpPaints), 'navkit.benchRepaint', 300_000);
    const paints = 500;
    const rounds = [];
    for (let round = 0; round < 5; ++round)
      rounds.push((await withLimit(page.evaluate((count) => window.navkit.benchRepaint(count), paints), 'navkit.benchRepaint', 300_000)) / paints);
    return median(rounds);
  } finally {
    await context.close();
    rmSync(work, { recursive: true, force: true });
  }
}

// Google Benchmark's median real time of one benchmark, in milliseconds.
function nativeMs(nativeDir, [executable, name]) {
  const file = path.join(nativeDir, 'bin', executable);
  if (!existsSync(file)) return null;
  const run = spawnSync(
    file,
    [`--benchmark_filter=^${name}(/|$)`, '--benchmark_repetitions=5', '--benchmark_format=json'],
    { encoding: 'utf8', maxBuffer: 64 * 1024 * 1024 },
  );
  if (run.status !== 0) return null;
  const perMs = { ns: 1e-6, us: 1e-3, ms: 1, s: 1e3 };
  const row = JSON.parse(run.stdout).benchmarks.find((b) => b.aggregate_name === 'median');
  return row ? row.real_time * perMs[row.time_unit] : null;
}

function download(site, program) {
  let raw = 0;
  let compressed = 0;
  for (const extension of ['js', 'wasm', 'atlas']) {
    const bytes = readFileSync(path.join(site, `${program}.${extension}`));
    raw += bytes.length;
    compressed += gzipSync(bytes, { level: 9 }).length;
  }
  return { raw, compressed };
}

const chosen = options();
if (!existsSync(path.join(chosen.site, 'index.html'))) {
  console.error(`bench: no site at ${chosen.site} (scripts/build-web makes it)`);
  process.exit(2);
}
const browser = await launchBrowser();
const server = await startServer(chosen.site);
const floorServer = await startServer(floorSite);
const chainFolder = chainSite(chosen.site);
const chainServer = await startServer(chainFolder);
const otherServer = chosen.against ? await startServer(chosen.against) : null;
const against = {};
const rows = {};
const figures = {};
try {
  for (const program of programs) {
    const times = [];
    const floors = [];
    const chains = [];
    const others = [];
    for (let run = 0; run < chosen.runs; ++run) {
      floors.push(await firstPaint(browser, floorServer.url));
      chains.push(await firstPaint(browser, programUrl(chainServer.url, program, '')));
      const loads = [
        async () => times.push(await firstPaint(browser, programUrl(server.url, program, ''))),
        ...(otherServer ? [async () => others.push(await firstPaint(browser, programUrl(otherServer.url, program, '')))] : []),
      ];
      if (run % 2) loads.reverse();
      for (const load of loads) await load();
    }
    if (otherServer) against[program] = { times: others, floor: median(floors) };
    const sizes = download(chosen.site, program);
    const repaint = await browserRepaint(browser, server, program, chosen.native);
    const native = nativeMs(chosen.native, nativeRepaint[program]);
    figures[program] = { firstFrame: median(times), floor: median(floors), chain: median(chains), repaint, native };
    rows[program] = {
      paint: `${median(times).toFixed(0)} ms (${Math.min(...times).toFixed(0)}–${Math.max(...times).toFixed(0)})`,
      floor: `${median(floors).toFixed(0)} ms (${Math.min(...floors).toFixed(0)}–${Math.max(...floors).toFixed(0)})`,
      paintRatio: `${(median(times) / median(floors)).toFixed(1)}×`,
      chain: `${median(chains).toFixed(0)} ms (${Math.min(...chains).toFixed(0)}–${Math.max(...chains).toFixed(0)}), ` +
        `${(median(chains) / median(floors)).toFixed(1)}× the floor`,
      start: `${(median(times) - median(chains)).toFixed(0)} ms`,
      size: `${kib(sizes.compressed)} (${kib(sizes.raw)} as built)`,
      repaint: repaint === null ? 'not measured' : `${repaint.toFixed(3)} ms`,
      native: native === null ? 'not measured' : `${native.toFixed(3)} ms`,
      ratio: repaint === null || native === null ? '—' : `${(repaint / native).toFixed(1)}×`,
    };
  }
} finally {
  await floorServer.stop();
  await chainServer.stop();
  rmSync(chainFolder, { recursive: true, force: true });
  if (otherServer) await otherServer.stop();
  await server.stop();
  await browser.close();
}

const line = (cells) => console.log(`| ${cells.join(' | ')} |`);
if (chosen.rows) {
  // Rows of scripts/bench: what, figure, floor, ratio and budget, separated
  // by tabs; a ratio not measured is "?".
  let over = false;
  const budgetRow = (what, figure, floor, unit, budget) => {
    const ratio = figure / floor;
    const measured = Number.isFinite(ratio);
    over ||= !(measured && ratio <= budget);
    const shown = (value) => (Number.isFinite(value) ? `${value.toPrecision(3)} ${unit}` : '?');
    console.log([what, shown(figure), shown(floor), measured ? ratio.toFixed(2) : '?', budget].join('\t'));
  };
  for (const program of programs) {
    const { firstFrame, floor, repaint, native } = figures[program];
    budgetRow(`${program}: browser, navigation to the first frame (median of ${chosen.runs}) / a page that draws one canvas frame`,
      firstFrame, floor, 'ms', firstFrameBudget);
    budgetRow(`${program}: browser, busiest paint / the same paint native`,
      repaint ?? NaN, native ?? NaN, 'ms', paintBudget);
  }
  process.exit(over ? 1 : 0);
}
line(['What', ...programs]);
line(['---', ...programs.map(() => '---')]);
line([`First paint (navkit.ready), median of ${chosen.runs} fresh loads (fastest–slowest)`, ...programs.map((p) => rows[p].paint)]);
line([`Floor: a page that draws one canvas frame, loaded before each of them`, ...programs.map((p) => rows[p].floor)]);
line(['First paint against its floor', ...programs.map((p) => rows[p].paintRatio)]);
line(['The load chain alone: the same page, script, wasm and atlas, one frame drawn and none of the program run', ...programs.map((p) => rows[p].chain)]);
line(['The program\'s own start: first paint less the load chain', ...programs.map((p) => rows[p].start)]);
line(['Download, gzip -9 (<program>.js + .wasm + .atlas)', ...programs.map((p) => rows[p].size)]);
line(['Busiest repaint in the browser (navkit.benchRepaint)', ...programs.map((p) => rows[p].repaint)]);
line(['The same paint native (web_repaint_bench, Google Benchmark median)', ...programs.map((p) => rows[p].native)]);
line(['Browser against native', ...programs.map((p) => rows[p].ratio)]);
for (const [program, { times, floor }] of Object.entries(against)) {
  console.log(`\n${program}, the build of ${chosen.against} in the same rounds: first frame ${median(times).toFixed(1)} ms ` +
    `(${Math.min(...times).toFixed(0)}–${Math.max(...times).toFixed(0)}), ${(median(times) / floor).toFixed(2)}× the floor; ` +
    `this build ${figures[program].firstFrame.toFixed(1)} ms, ${(figures[program].firstFrame / floor).toFixed(2)}×`);
}
