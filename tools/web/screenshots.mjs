// The README's pictures of the programs in a browser: each program's script
// played on its page through real input, then the page photographed as a
// phone shows it (412 × 915 CSS pixels at 2.625 device pixels each).
//
//   node tools/web/screenshots.mjs [--site build-web/site] [--native build] [--out docs/screenshots]
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { launchBrowser, projectRoot, programUrl, startServer } from '../../tests/web/lib/browser.mjs';
import { Driver, pageReady, parseLowered } from '../../tests/web/lib/driver.mjs';
import { lower } from '../../tests/web/lib/native.mjs';

const shots = [
  { program: 'kestrom', script: 'tests/kestrom/scripts/wind_page.play', file: 'web-kestrom-phone.png', steps: 23 },
  { program: 'tarvel', script: 'tests/lessons/scripts/lesson_2_picture.play', file: 'web-tarvel-phone.png' },
];

const option = (name, fallback) => {
  const at = process.argv.indexOf(name);
  return path.resolve(at > 0 ? process.argv[at + 1] : fallback);
};
const site = option('--site', path.join(projectRoot, 'build-web/site'));
const native = option('--native', path.join(projectRoot, 'build'));
const out = option('--out', path.join(projectRoot, 'docs/screenshots'));

const browser = await launchBrowser();
const server = await startServer(site);
try {
  for (const shot of shots) {
    const work = mkdtempSync(path.join(tmpdir(), 'navkit-shot-'));
    const lowered = parseLowered(lower(native, shot.program, path.join(projectRoot, shot.script), { cwd: work, config: path.join(work, 'config') }));
    // Only input: the pictures and dumps of the script are the tests' business.
    const steps = lowered.steps.filter((step) => !['png', 'screen', 'dump'].includes(step.do)).slice(0, shot.steps);
    const context = await browser.newContext({
      viewport: { width: 412, height: 915 },
      deviceScaleFactor: 2.625,
      hasTouch: true,
      isMobile: true,
      serviceWorkers: 'block',
    });
    const page = await context.newPage();
    await page.goto(programUrl(server.url, shot.program));
    await pageReady(page);
    const driver = new Driver(page, { mode: 'touch', header: lowered.header, referenceDir: work });
    await driver.start();
    const failures = await driver.play(steps);
    if (failures.length) throw new Error(failures.join('\n'));
    await page.screenshot({ path: path.join(out, shot.file) });
    console.log(path.join(out, shot.file));
    await context.close();
    rmSync(work, { recursive: true, force: true });
  }
} finally {
  await server.stop();
  await browser.close();
}
