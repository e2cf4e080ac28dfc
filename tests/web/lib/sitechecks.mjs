// The checks of the site around the programs that no playback script can
// make: the page after the exit command, a finger that rests before it
// drags, and a new build deployed behind a server that lets browsers cache.
// Each returns its list of failures.
import { createHash } from 'node:crypto';
import { cpSync, mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { harnessInit, pageReady, canvasPixels, parseLowered, withLimit, Driver } from './driver.mjs';
import { playbackContext, programUrl, projectRoot, startServer, viewport, watchPage } from './browser.mjs';
import { freshConfig, lower } from './native.mjs';
import { decodePng } from './png.mjs';
import { sealSite } from '../../../tools/web/seal-site.mjs';

const settled = (page) => withLimit(page.evaluate(() => window.navkit.settled()), 'navkit.settled()');

function lowerText(options, program, name, text) {
  if (!options.native) throw new Error('this check needs --native BUILD_DIR');
  const work = path.join(options.out, `${program}_${name}`);
  mkdirSync(work, { recursive: true });
  const script = path.join(work, `${name}.play`);
  writeFileSync(script, text);
  return parseLowered(lower(options.native, program, script, { cwd: work, config: freshConfig(path.join(work, 'config')) }));
}

// Whether a picture holds more than one colour.
function showsSomething({ data }) {
  for (let p = 4; p < data.length; p += 4) if (data.subarray(p, p + 4).join() !== data.subarray(0, 4).join()) return true;
  return false;
}

// PROGRAM:COMMAND: the menu's exit, then the page must say "Программа
// закрыта" and offer "Открыть снова", which starts the program again.
export async function exitCheck(browser, server, options, spec) {
  const [program, command] = spec.split(':');
  const { header, steps } = lowerText(options, program, 'exit', `cmd ${command}\n`);
  const context = await playbackContext(browser, { mode: 'mouse', origin: server.origin, program });
  const page = await context.newPage();
  const failures = watchPage(page, []);
  try {
    await withLimit(page.goto(programUrl(server.url, program), { timeout: 0 }), `loading ${program}.html`);
    const driver = new Driver(page, { mode: 'mouse', header, referenceDir: options.out });
    await driver.start();
    await driver.play(steps);
    await withLimit(page.waitForFunction(() => document.body.classList.contains('ended'), null, { timeout: 0 }), 'the page to end');
    const closed = page.getByText('Программа закрыта');
    const reopen = page.getByRole('link', { name: 'Открыть снова' });
    if (!(await closed.isVisible())) failures.push('"Программа закрыта" is not shown');
    if (!(await reopen.isVisible())) failures.push('"Открыть снова" is not shown');
    const picture = path.join(options.out, `${program}_exit`, 'closed.png');
    const shot = await page.screenshot({ path: picture });
    if (!showsSomething(decodePng(shot))) failures.push(`the page is one colour after the exit (see ${picture})`);
    if (failures.length) return failures;
    await Promise.all([page.waitForNavigation({ timeout: 0 }), reopen.click()]);
    const { width, height } = await pageReady(page);
    if (!showsSomething(await canvasPixels(page, width, height))) failures.push('after "Открыть снова" the screen is one colour');
    if (await page.evaluate(() => document.body.classList.contains('ended'))) failures.push('after "Открыть снова" the page is still ended');
    return failures;
  } finally {
    await context.close();
  }
}

// A finger rests 450 ms on the slide, then drags it 50 pixels right: the
// slide moves as a plain drag moves it (50 to the left of its offset), not
// by the hold repeat's steps. The mouse keeps the handheld's rule: the same
// gesture with it leaves the slide where the native program does.
export async function restingFingerCheck(browser, server, options, program) {
  const script = 'down 60 150\nwait 450\nmove 62 150\nmove 66 150\nmove 80 150\nmove 110 150\nup 110 150\nwait 600\ndump\n';
  const { header, steps } = lowerText(options, program, 'resting_finger', script);
  const nativeDump = steps.find((step) => step.do === 'dump').state;
  const failures = [];
  for (const mode of ['touch', 'mouse']) {
    const context = await playbackContext(browser, { mode, origin: server.origin, program });
    const page = await context.newPage();
    watchPage(page, failures);
    try {
      await withLimit(page.goto(programUrl(server.url, program), { timeout: 0 }), `loading ${program}.html`);
      const driver = new Driver(page, { mode, header, referenceDir: options.out, label: mode });
      await driver.start();
      const before = JSON.parse(await page.evaluate(() => window.navkit.dump())).slideOffset;
      await driver.play(steps.filter((step) => step.do !== 'dump'));
      const after = await page.evaluate(() => window.navkit.dump());
      if (mode === 'mouse') {
        if (after !== nativeDump) failures.push(`mouse: the dump differs from the native program's: ${after}`);
      } else if (JSON.parse(after).slideOffset !== before - 50)
        failures.push(`touch: the slide stands at ${JSON.parse(after).slideOffset}, not ${before - 50} as a 50-pixel drag leaves it`);
    } finally {
      await context.close();
    }
  }
  if (JSON.parse(nativeDump).slideOffset === -50) failures.push('the script no longer trips the hold repeat natively, so it shows nothing');
  return failures;
}

// ---- Updates ----

const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');

// A second build made from the first without a second compile: the
// program's script gains a comment and its wasm a custom section, so both
// differ while they still run; then the site is sealed again.
async function secondBuild(from, to, program) {
  rmSync(to, { recursive: true, force: true });
  cpSync(from, to, { recursive: true });
  const js = path.join(to, `${program}.js`);
  writeFileSync(js, `${readFileSync(js, 'utf8')}\n// the second build\n`);
  const name = Buffer.from('navkit-second-build');
  const section = Buffer.concat([Buffer.from([0, name.length + 1, name.length]), name]);
  const wasm = path.join(to, `${program}.wasm`);
  writeFileSync(wasm, Buffer.concat([readFileSync(wasm), section]));
  await sealSite(to, path.join(projectRoot, 'platform/web/site/sw.js.in'));
}

function deploy(site, folder) {
  for (const entry of readdirSync(folder)) rmSync(path.join(folder, entry), { recursive: true, force: true });
  cpSync(site, folder, { recursive: true });
}

// Which build each of the program's files the page took comes from, by
// the last answer the page had for it.
function watchBuilds(page, program, builds) {
  const taken = new Map();
  const files = [`${program}.js`, `${program}.wasm`, `${program}.atlas`];
  page.on('response', async (response) => {
    const name = new URL(response.url()).pathname.replace(/^\//, '');
    if (!files.includes(name) || !response.ok()) return;
    const pending = response.body().then((body) => {
      const hash = sha256(body);
      return Object.keys(builds).filter((label) => sha256(readFileSync(path.join(builds[label], name))) === hash);
    });
    taken.set(name, pending.catch(() => []));
  });
  return {
    // Each file's builds (a file the two builds share is of both), and the
    // one build all of them are of, if there is one.
    async builds() {
      const labels = {};
      for (const name of files) labels[name] = taken.has(name) ? await taken.get(name) : [];
      taken.clear();
      const common = Object.keys(builds).filter((label) => files.every((name) => labels[name].includes(label)));
      return { labels, build: common.length === 1 ? common[0] : null };
    },
  };
}

async function workerSettled(page) {
  await withLimit(
    page.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      if (!registration) return;
      await registration.update().catch(() => {});
      for (let i = 0; i < 400 && (registration.installing || registration.waiting); ++i)
        await new Promise((resolve) => setTimeout(resolve, 25));
    }),
    'the service worker to settle',
  );
}

// Build A deployed, visited; build B deployed in its place behind a server
// that lets the browser keep every answer an hour; visited and reloaded
// twice: every load runs one build's files, and B at the latest after the
// second reload. Once with the service worker, once without.
export async function redeployCheck(browser, options, program) {
  const work = path.join(options.out, `${program}_redeploy`);
  const first = path.join(work, 'A');
  const second = path.join(work, 'B');
  const live = path.join(work, 'deployed');
  rmSync(work, { recursive: true, force: true });
  cpSync(options.site, first, { recursive: true });
  await secondBuild(first, second, program);
  const failures = [];
  for (const workers of ['allow', 'block']) {
    mkdirSync(live, { recursive: true });
    deploy(first, live);
    const server = await startServer(live, { maxAge: 3600 });
    const context = await browser.newContext({ viewport, deviceScaleFactor: 1, serviceWorkers: workers });
    await context.addInitScript(harnessInit);
    const page = await context.newPage();
    watchPage(page, failures);
    const watched = watchBuilds(page, program, { A: first, B: second });
    const url = programUrl(server.url, program, '');
    const loads = [];
    const load = async (what, go) => {
      await withLimit(go(), what);
      await pageReady(page);
      if (workers === 'allow') {
        await withLimit(page.evaluate(() => navigator.serviceWorker.ready.then(() => true)), 'the service worker');
        await workerSettled(page);
      }
      const { labels, build } = await watched.builds();
      loads.push({ what, labels });
      if (!build) failures.push(`${workers === 'allow' ? 'with' : 'without'} the worker, ${what}: no one build's files ${JSON.stringify(labels)}`);
      return build;
    };
    try {
      if ((await load('the first visit', () => page.goto(url, { timeout: 0 }))) !== 'A') failures.push('the first visit did not run build A');
      deploy(second, live);
      let shown = await load('the visit after the deploy', () => page.goto(url, { timeout: 0 }));
      for (let reload = 1; reload <= 2 && shown !== 'B'; ++reload)
        shown = await load(`reload ${reload}`, () => page.reload({ timeout: 0 }));
      if (shown !== 'B')
        failures.push(`${workers === 'allow' ? 'with' : 'without'} the worker, build B is not shown after two reloads: ${JSON.stringify(loads)}`);
    } finally {
      await context.close();
      await server.stop();
    }
  }
  failures.push(...(await keptScriptCheck(browser, first, second, program)));
  return failures;
}

// Build B's page with build A's script, as a browser hands it out when it
// kept the script and not the page: the script is not run. Kept for the
// page's request and its read-back, the script is fetched anew and the page
// loaded again, and B runs; kept however often it is asked for, the page
// says that the right files cannot be had, and no program starts.
async function keptScriptCheck(browser, first, second, program) {
  const failures = [];
  const keptScript = readFileSync(path.join(first, `${program}.js`));
  const cases = [
    { answersKept: 2, expect: 'B' },
    { answersKept: Infinity, expect: 'no program' },
  ];
  for (const { answersKept, expect } of cases) {
    const what = `B's page with A's script kept for ${answersKept} answers`;
    const server = await startServer(second);
    const context = await browser.newContext({ viewport, deviceScaleFactor: 1, serviceWorkers: 'block' });
    try {
      await context.addInitScript(harnessInit);
      const page = await context.newPage();
      watchPage(page, failures);
      const watched = watchBuilds(page, program, { A: first, B: second });
      const ran = [];
      page.on('console', (message) => message.text().startsWith('navkit: files of another build') && ran.push('no program'));
      let answered = 0;
      await page.route(`**/${program}.js`, (route) =>
        answered++ < answersKept ? route.fulfill({ body: keptScript, contentType: 'text/javascript' }) : route.continue(),
      );
      await withLimit(page.goto(programUrl(server.url, program, ''), { timeout: 0 }), what);
      if (expect === 'B') {
        await pageReady(page);
        const { labels, build } = await watched.builds();
        if (build !== 'B') failures.push(`${what}: not build B's files ran ${JSON.stringify(labels)}`);
      } else {
        const saysSo = () =>
          document.body.classList.contains('waiting') && /разных версий, а нужных/.test(document.getElementById('loading-text').textContent);
        await withLimit(page.waitForFunction(saysSo, null, { timeout: 0 }), `${what}: the page to say so`);
        if (await page.evaluate(() => document.body.classList.contains('running'))) failures.push(`${what}: a program runs`);
        if (!ran.length) failures.push(`${what}: the page did not name the files of another build`);
      }
    } finally {
      await context.close();
      await server.stop();
    }
  }
  return failures;
}
