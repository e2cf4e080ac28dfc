#!/usr/bin/env node
// Plays the programs' scripts on the web build in Chromium through real
// input and compares each picture and dump with the native program's:
//
//   node tests/web/run.mjs --site build-web/site --native build [--out DIR]
//        [--modes mouse,touch] [--settings PROGRAM:FIRST:THEN]...
//        [--offline PROGRAM,...] [--night PROGRAM,...] [--tabs PROGRAM:FIRST]...
//        [PROGRAM:SCRIPT ...]
//
// PROGRAM:SCRIPT.play is lowered by the native build's playback
// (--lower-json), which also plays it to write the reference pictures.
// PROGRAM:STEPS.jsonl is a script lowered already, its reference pictures in
// the folder beside it named after it. A folder <case>.config beside either
// seeds the settings (<case>.config/PROGRAM/settings.reg) of both sides.
// Each script is played in every mode, each time in a fresh browser profile;
// a script with a line "#! web modes mouse" only in the modes it names.
//
// --settings: FIRST is played, the page is loaded again, then THEN is
// played; natively FIRST and THEN are two runs on one settings folder. What
// FIRST stored must be what the native program wrote (for .jsonl, when
// <FIRST>.settings.reg lies beside it) and THEN must show what native shows.
// --offline: each program's page is loaded once with the server up, the
// server is stopped and the pages loaded again: they must start from the
// service worker's copy. --night: Ctrl+Shift+N must show the night palette
// of the day frame, pixel for pixel, and a reload must keep it. --tabs: two
// tabs of one profile, FIRST played in one, the night palette chosen in the
// other: the storage keeps both, and the first tab turns night on its own.
// --exit PROGRAM:COMMAND,...: the exit command leaves a page that says so and
// opens the program again (lib/sitechecks.mjs, as the next two).
// --resting-finger PROGRAM: a finger that rests and then drags the slide
// drags it, and the mouse keeps the hold repeat.
// --redeploy PROGRAM: a new build deployed behind a caching server reaches
// the page within two reloads, never mixed with the old.
// A breach of a page's Content-Security-Policy fails any check.
// --update writes the browser's pictures as the
// references of .jsonl cases (for making fixtures; read them before committing).
import { existsSync, mkdirSync, readFileSync, rmSync } from 'node:fs';
import path from 'node:path';
import { Driver, parseLowered, pageReady, canvasPixels, harnessInit, withLimit } from './lib/driver.mjs';
import { exitCheck, redeployCheck, restingFingerCheck } from './lib/sitechecks.mjs';
import { launchBrowser, playbackContext, programUrl, settingsKey, startServer, viewport, watchPage } from './lib/browser.mjs';
import { expectedExit, freshConfig, lower, playNative, settingsFile, webModes } from './lib/native.mjs';

function parseArguments(argv) {
  const options = { modes: ['mouse', 'touch'], cases: [], settings: [], offline: [], night: [], exit: [], resting: [], redeploy: [], tabs: [], update: false };
  for (let i = 0; i < argv.length; ++i) {
    const arg = argv[i];
    const value = () => {
      if (i + 1 >= argv.length) throw new Error(`${arg} needs a value`);
      return argv[++i];
    };
    if (arg === '--site') options.site = path.resolve(value());
    else if (arg === '--native') options.native = path.resolve(value());
    else if (arg === '--out') options.out = path.resolve(value());
    else if (arg === '--modes') options.modes = value().split(',');
    else if (arg === '--settings') {
      const [program, first, then] = value().split(':');
      if (!then) throw new Error('--settings takes PROGRAM:FIRST:THEN');
      options.settings.push({ program, first: path.resolve(first), then: path.resolve(then) });
    } else if (arg === '--tabs') {
      const [program, first] = value().split(':');
      if (!first) throw new Error('--tabs takes PROGRAM:FIRST');
      options.tabs.push({ program, first: path.resolve(first) });
    } else if (arg === '--offline') options.offline = value().split(',').filter(Boolean);
    else if (arg === '--night') options.night = value().split(',').filter(Boolean);
    else if (arg === '--exit') options.exit = value().split(',').filter(Boolean);
    else if (arg === '--resting-finger') options.resting = value().split(',').filter(Boolean);
    else if (arg === '--redeploy') options.redeploy = value().split(',').filter(Boolean);
    else if (arg === '--update') options.update = true;
    else if (arg.startsWith('--')) throw new Error(`unknown option ${arg}`);
    else {
      const at = arg.indexOf(':');
      if (at <= 0) throw new Error(`a case is PROGRAM:SCRIPT, not "${arg}"`);
      options.cases.push({ program: arg.slice(0, at), script: path.resolve(arg.slice(at + 1)) });
    }
  }
  if (!options.site) throw new Error('--site DIR is needed');
  for (const mode of options.modes) if (!['mouse', 'touch'].includes(mode)) throw new Error(`no mode ${mode}`);
  const needsNative = [...options.cases.map((c) => c.script), ...options.settings.map((s) => s.first), ...options.tabs.map((t) => t.first)].some((s) =>
    s.endsWith('.play'),
  );
  if (needsNative && !options.native) throw new Error('scripts (.play) need --native BUILD_DIR');
  options.out ??= path.join(options.native ?? path.resolve('build'), 'test-output', 'web');
  return options;
}

const caseName = (script) => path.basename(script).replace(/\.(play|jsonl)$/, '');
const caseFolder = (script) => path.join(path.dirname(script), caseName(script));
const seedOf = (script) => path.join(path.dirname(script), `${caseName(script)}.config`);

function seededSettings(script, program) {
  const file = settingsFile(seedOf(script), program);
  return existsSync(file) ? readFileSync(file, 'latin1') : undefined;
}

// The steps of a script and where its reference pictures are. `config` is
// the settings folder natively played on (a fresh seeded one when absent).
function prepare(options, program, script, work, config) {
  if (script.endsWith('.jsonl')) {
    return { ...parseLowered(readFileSync(script, 'utf8')), referenceDir: caseFolder(script) };
  }
  rmSync(work, { recursive: true, force: true });
  config ??= freshConfig(path.join(work, 'config'), seedOf(script));
  // The lowering plays the script too, for its dumps: on a copy of the
  // settings as they are before the native run changes them.
  const lowering = path.join(work, 'lowering');
  const lowered = lower(options.native, program, script, {
    cwd: lowering,
    config: freshConfig(path.join(lowering, 'config'), config),
  });
  const referenceDir = path.join(work, 'native');
  playNative(options.native, program, script, { cwd: referenceDir, config });
  return { ...parseLowered(lowered), referenceDir };
}

// A page's uncaught errors are failures of their own, and often say why a
// page never became ready.
async function openPage(browser, server, program, mode, settings, steps) {
  const context = await playbackContext(browser, { mode, origin: server.origin, program, settings, steps });
  const page = await context.newPage();
  const errors = watchPage(page, []);
  const response = await withLimit(page.goto(programUrl(server.url, program), { timeout: 0 }), `loading ${program}.html`);
  if (!response?.ok()) throw new Error(`${program}.html: HTTP ${response?.status()}`);
  return { context, page, errors };
}

class Tally {
  passed = 0;
  failed = 0;
  skipped = 0;
  record(name, failures) {
    if (failures.length === 0) {
      ++this.passed;
      console.log(`ok ${name}`);
    } else {
      ++this.failed;
      console.log(`FAIL ${name}`);
      // Playwright's messages colour their call log: the words are enough.
      for (const failure of failures) console.log(`    ${failure.replace(/\x1b\[[0-9;]*m/g, '').trimEnd().replace(/\n/g, '\n    ')}`);
    }
  }
}

async function attempt(tally, name, run) {
  try {
    tally.record(name, await run());
  } catch (error) {
    tally.record(name, [error.message]);
  }
}

async function playCase(browser, server, options, tally, { program, script }) {
  const name = `${program}/${caseName(script)}`;
  if (script.endsWith('.play') && expectedExit(script) !== 0) {
    ++tally.skipped;
    console.log(`skip ${name}: it expects playback to fail`);
    return;
  }
  let prepared;
  try {
    prepared = prepare(options, program, script, path.join(options.out, `${program}_${caseName(script)}`));
  } catch (error) {
    return tally.record(name, [error.message]);
  }
  for (const mode of webModes(script, options.modes)) {
    await attempt(tally, `${name} (${mode})`, async () => {
      const { context, page, errors } = await openPage(browser, server, program, mode, seededSettings(script, program), prepared.steps);
      try {
        const driver = new Driver(page, { mode, header: prepared.header, referenceDir: prepared.referenceDir, update: options.update });
        try {
          await driver.start();
          return [...(await driver.play(prepared.steps)), ...errors];
        } catch (error) {
          throw new Error([error.message, ...errors].join('\n'));
        }
      } finally {
        await context.close();
      }
    });
  }
}

async function settingsCheck(browser, server, options, tally, { program, first, then }) {
  await attempt(tally, `${program}/${caseName(first)} then ${caseName(then)} (settings kept)`, async () => {
    const work = path.join(options.out, `${program}_settings_${caseName(first)}`);
    let firstSteps;
    let thenSteps;
    let expectedText;
    if (first.endsWith('.play')) {
      rmSync(work, { recursive: true, force: true });
      const config = freshConfig(path.join(work, 'config'), seedOf(first));
      firstSteps = prepare(options, program, first, path.join(work, 'first'), config);
      expectedText = readFileSync(settingsFile(config, program), 'latin1');
      thenSteps = prepare(options, program, then, path.join(work, 'then'), config);
    } else {
      firstSteps = prepare(options, program, first);
      thenSteps = prepare(options, program, then);
      const beside = first.replace(/\.jsonl$/, '.settings.reg');
      if (existsSync(beside)) expectedText = readFileSync(beside, 'latin1');
    }
    const { context, page, errors } = await openPage(browser, server, program, 'mouse', seededSettings(first, program));
    try {
      const driver = new Driver(page, { mode: 'mouse', header: firstSteps.header, referenceDir: firstSteps.referenceDir, update: options.update });
      await driver.start();
      const failures = await driver.play(firstSteps.steps);
      const stored = await page.evaluate((key) => localStorage.getItem(key), settingsKey(program));
      if (stored === null) failures.push(`nothing stored under ${settingsKey(program)}`);
      else if (expectedText !== undefined && stored !== expectedText)
        failures.push(`stored settings differ: native ${JSON.stringify(expectedText)} browser ${JSON.stringify(stored)}`);
      await withLimit(page.reload({ timeout: 0 }), 'loading the page again');
      const after = new Driver(page, { mode: 'mouse', header: thenSteps.header, referenceDir: thenSteps.referenceDir, update: options.update });
      await after.start();
      return [...failures, ...(await after.play(thenSteps.steps)), ...errors];
    } finally {
      await context.close();
    }
  });
}

// The night palette by its key: the canvas must turn into each pixel's
// brightness inverted, in red on black, as gfx/NightPalette.h maps it
// (⌊200 · (255 − Y) / 255⌋ less 8 · chroma / 255 rounded, Y the Rec. 601
// luma), and stay so after a reload, since the page keeps the choice with the
// settings.
function nightOf(day) {
  const night = new Uint8ClampedArray(day.length);
  for (let p = 0; p < day.length; p += 4) {
    const [r, g, b] = [day[p], day[p + 1], day[p + 2]];
    const inverted = Math.floor((200 * (255000 - (299 * r + 587 * g + 114 * b))) / 255000);
    const dimming = Math.floor((8 * (Math.max(r, g, b) - Math.min(r, g, b)) + 127) / 255);
    night[p] = Math.max(0, inverted - dimming);
    night[p + 3] = 255;
  }
  return night;
}

async function nightCheck(browser, server, options, tally, program) {
  await attempt(tally, `${program} night palette`, async () => {
    const { context, page, errors } = await openPage(browser, server, program, 'mouse', undefined, []);
    try {
      const { width, height } = await pageReady(page);
      const day = (await canvasPixels(page, width, height)).data;
      const failures = [];
      const expectNight = async (when) => {
        const shown = (await canvasPixels(page, width, height)).data;
        const wanted = nightOf(day);
        const at = shown.findIndex((value, i) => value !== wanted[i]);
        if (at >= 0) {
          const pixel = at >> 2;
          failures.push(`${when}: pixel (${pixel % width}, ${Math.floor(pixel / width)}) is ${shown.subarray(pixel * 4, pixel * 4 + 4).join()}, not the night ${wanted.subarray(pixel * 4, pixel * 4 + 4).join()}`);
        }
      };
      await page.locator('#screen').focus();
      await page.keyboard.press('Control+Shift+KeyN');
      await withLimit(page.evaluate(() => window.navkit.settled()), 'navkit.settled()');
      await expectNight('after Ctrl+Shift+N');
      await withLimit(page.reload({ timeout: 0 }), `loading ${program}.html again`);
      await pageReady(page);
      await expectNight('after a reload');
      return [...failures, ...errors];
    } finally {
      await context.close();
    }
  });
}

// Two tabs of one browser profile: tab B plays FIRST (a settings change of its
// own, against the native pictures), then tab A, which loaded before that and
// never saw it, turns the night palette on. Neither save may undo the other's:
// the storage must hold B's values and A's palette, and B must take A's
// palette in from the storage event (its screen turns night).
async function twoTabsCheck(browser, server, options, tally, { program, first }) {
  await attempt(tally, `${program} two tabs`, async () => {
    const work = path.join(options.out, 'tabs', program);
    const config = freshConfig(path.join(work, 'config'), seedOf(first));
    const steps = prepare(options, program, first, path.join(work, 'first'), config);
    const expectedText = readFileSync(settingsFile(config, program), 'latin1');
    const context = await playbackContext(browser, { mode: 'mouse', origin: server.origin, program, steps: steps.steps });
    try {
      const errors = [];
      const open = async () => {
        const page = await context.newPage();
        page.on('pageerror', (error) => errors.push(`the page threw: ${error.message}`));
        await withLimit(page.goto(programUrl(server.url, program), { timeout: 0 }), `loading ${program}.html`);
        await pageReady(page);
        return page;
      };
      const tabA = await open();
      const tabB = await open();
      const driver = new Driver(tabB, { mode: 'mouse', header: steps.header, referenceDir: steps.referenceDir, update: options.update });
      await driver.start();
      const failures = await driver.play(steps.steps);
      const { width, height } = await pageReady(tabB);
      const dayB = (await canvasPixels(tabB, width, height)).data;

      await tabA.locator('#screen').focus();
      await tabA.keyboard.press('Control+Shift+KeyN');
      await withLimit(tabA.evaluate(() => window.navkit.settled()), 'navkit.settled()');
      const stored = (await tabA.evaluate((key) => localStorage.getItem(key), settingsKey(program))) ?? '';
      for (const line of expectedText.split('\n').filter((l) => l.startsWith('"Config')))
        if (!stored.includes(line)) failures.push(`tab A's save lost tab B's ${line}: ${JSON.stringify(stored)}`);
      if (!stored.includes('"Night"=hex(4):01')) failures.push(`tab A's palette is not stored: ${JSON.stringify(stored)}`);

      // The storage event reaches tab B in its own time: wait for its screen.
      const wanted = nightOf(dayB);
      let same = false;
      for (let tries = 0; tries < 200 && !same; ++tries) {
        await withLimit(tabB.evaluate(() => window.navkit.settled()), 'navkit.settled()');
        const shown = (await canvasPixels(tabB, width, height)).data;
        same = shown.every((value, i) => value === wanted[i]);
        if (!same) await new Promise((resolve) => setTimeout(resolve, 50));
      }
      if (!same) failures.push("tab B did not take in tab A's night palette");
      return [...failures, ...errors];
    } finally {
      await context.close();
    }
  });
}

// Loads every page with the server up, then again without it.
async function offlineCheck(browser, options, tally) {
  await attempt(tally, `${options.offline.join(', ')} offline`, async () => {
    const server = await startServer(options.site);
    const context = await browser.newContext({ viewport, deviceScaleFactor: 1 });
    await context.addInitScript(harnessInit);
    const errors = [];
    try {
      const pages = [];
      for (const program of options.offline) {
        const page = await context.newPage();
        watchPage(page, errors);
        await withLimit(page.goto(programUrl(server.url, program, ''), { timeout: 0 }), `loading ${program}.html`);
        await pageReady(page);
        await withLimit(page.evaluate(() => navigator.serviceWorker.ready.then(() => true)), 'the service worker');
        pages.push({ program, page });
      }
      await server.stop();
      const failures = [];
      for (const { program, page } of pages) {
        try {
          await withLimit(page.reload({ timeout: 0 }), `loading ${program}.html without the server`);
          const { width, height } = await pageReady(page);
          const picture = await canvasPixels(page, width, height);
          const first = picture.data.subarray(0, 4).join();
          let blank = true;
          for (let p = 4; p < picture.data.length && blank; p += 4) blank = picture.data.subarray(p, p + 4).join() === first;
          if (blank) failures.push(`${program}: the screen is one colour without the server`);
          const fromWorker = await page.evaluate(() => navigator.serviceWorker.controller !== null);
          if (!fromWorker) failures.push(`${program}: the page is not served by its service worker`);
        } catch (error) {
          failures.push(`${program}: ${error.message}`);
        }
      }
      return [...failures, ...errors];
    } finally {
      await context.close();
      await server.stop();
    }
  });
}

async function main() {
  let options;
  try {
    options = parseArguments(process.argv.slice(2));
  } catch (error) {
    console.error(`run.mjs: ${error.message}`);
    process.exit(2);
  }
  if (!existsSync(path.join(options.site))) {
    console.error(`run.mjs: no site at ${options.site} (scripts/build-web makes it)`);
    process.exit(2);
  }
  mkdirSync(options.out, { recursive: true });
  const tally = new Tally();
  const browser = await launchBrowser();
  const server = await startServer(options.site);
  try {
    for (const one of options.cases) await playCase(browser, server, options, tally, one);
    for (const check of options.settings) await settingsCheck(browser, server, options, tally, check);
    for (const program of options.night) await nightCheck(browser, server, options, tally, program);
    for (const check of options.tabs) await twoTabsCheck(browser, server, options, tally, check);
    if (options.offline.length) await offlineCheck(browser, options, tally);
    for (const spec of options.exit) await attempt(tally, `${spec.split(':')[0]} exit`, () => exitCheck(browser, server, options, spec));
    for (const program of options.resting)
      await attempt(tally, `${program} resting finger`, () => restingFingerCheck(browser, server, options, program));
    for (const program of options.redeploy)
      await attempt(tally, `${program} redeployed`, () => redeployCheck(browser, options, program));
  } finally {
    await server.stop();
    await browser.close();
  }
  console.log(`web: ${tally.passed} passed, ${tally.failed} failed${tally.skipped ? `, ${tally.skipped} skipped` : ''}`);
  process.exit(tally.failed ? 1 : 0);
}

await main();
