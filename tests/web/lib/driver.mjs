// Plays a lowered step list (one JSON object a line, as `playback
// --lower-json` writes it) on a program page through real input, and
// compares what the page shows and dumps with the native pictures and dumps.
//
// Two ways to be the stylus:
// - mouse: page.mouse at the client point of each screen pixel; hold is a
//   right click (the page takes contextmenu as press, hold and release at
//   once); dtap is two clicks with the clock standing still.
// - touch: CDP Input.dispatchTouchEvent in a context with hasTouch; hold is a
//   touch held for the header's hold time on the page's virtual clock.
// A touch screen cannot hover: a move with no finger down sends nothing.
//
// Keys go through page.keyboard (lib/keys.mjs), text through keyboard.type,
// the wheel through page.mouse.wheel at the point, 100 pixels a notch.
//
// The clipboard: the browser has none a test can fill, so the driver keeps
// the text it would hold: what a `clipboard` step put there, or what the page
// itself copied since (setData in a copy or cut event, or
// navigator.clipboard.writeText). Ctrl+V is pressed as real keys; the paste
// event the browser fires for it is stopped before the page sees it, and in
// its place, at the same target and moment, a ClipboardEvent('paste')
// carrying the driver's text is dispatched. A page that prevents the
// keydown of Ctrl+V gets no paste, as in a real browser.
import { existsSync, mkdirSync } from 'node:fs';
import path from 'node:path';
import { keyPress, cdpModifiers } from './keys.mjs';
import { readPng, writePng, differences, diffPicture } from './png.mjs';

export const stepLimitMs = 60_000;

// Installed in every page before its own scripts (context.addInitScript).
export function harnessInit() {
  const harness = { clipboard: '', wheels: 0 };
  Object.defineProperty(window, '__navkitHarness', { value: harness });
  window.addEventListener(
    'paste',
    (event) => {
      if (!event.isTrusted) return;
      event.stopImmediatePropagation();
      event.preventDefault();
      const data = new DataTransfer();
      data.setData('text/plain', harness.clipboard);
      event.target.dispatchEvent(
        new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true, composed: true }),
      );
    },
    true,
  );
  const setData = DataTransfer.prototype.setData;
  DataTransfer.prototype.setData = function (format, text) {
    const current = window.event;
    if (current && (current.type === 'copy' || current.type === 'cut') && /^text(\/plain)?$/i.test(format))
      harness.clipboard = String(text);
    return setData.call(this, format, text);
  };
  if (window.Clipboard && Clipboard.prototype.writeText) {
    const writeText = Clipboard.prototype.writeText;
    Clipboard.prototype.writeText = function (text) {
      harness.clipboard = String(text);
      return writeText.call(this, text);
    };
  }
  window.addEventListener('wheel', () => ++harness.wheels, { capture: true, passive: true });
  // Reported on the console, where the runner fails the check (watchPage).
  document.addEventListener('securitypolicyviolation', (event) =>
    console.error(`securitypolicyviolation: ${event.violatedDirective} ${event.blockedURI}`),
  );
}

export function parseLowered(text) {
  const lines = text.split('\n').filter((line) => line.trim() !== '');
  if (lines.length === 0) throw new Error('the lowered script is empty');
  const objects = lines.map((line, i) => {
    try {
      return JSON.parse(line);
    } catch (error) {
      throw new Error(`lowered line ${i + 1} is no JSON: ${error.message}`);
    }
  });
  const [header, ...steps] = objects;
  if (typeof header.program !== 'string' || !Array.isArray(header.screen))
    throw new Error('the lowered script has no header with program and screen');
  return { header, steps };
}

export function withLimit(promise, what, ms = stepLimitMs) {
  let timer;
  const limit = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`${what}: no answer in ${ms / 1000} s`)), ms);
  });
  return Promise.race([promise, limit]).finally(() => clearTimeout(timer));
}

const settled = (page) => withLimit(page.evaluate(() => window.navkit.settled()), 'navkit.settled()');

// Waits for the page's first frame and measures where its screen lies.
export async function pageReady(page) {
  await withLimit(
    page.waitForFunction(() => window.navkit && window.navkit.ready, null, { timeout: 0 }),
    'window.navkit',
  );
  await withLimit(page.evaluate(() => window.navkit.ready), 'navkit.ready');
  return screenGeometry(page);
}

export async function screenGeometry(page) {
  const geometry = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    if (!canvas) return null;
    const r = canvas.getBoundingClientRect();
    return {
      width: canvas.width,
      height: canvas.height,
      rect: { left: r.left, top: r.top, width: r.width, height: r.height },
      viewport: { width: window.innerWidth, height: window.innerHeight },
    };
  });
  if (!geometry) throw new Error('the page has no canvas#screen');
  return geometry;
}

// Client coordinates of the middle of screen pixel (x, y).
export function clientPoint({ width, height, rect, viewport }, x, y) {
  const point = {
    x: rect.left + ((x + 0.5) * rect.width) / width,
    y: rect.top + ((y + 0.5) * rect.height) / height,
  };
  if (point.x < 0 || point.y < 0 || point.x >= viewport.width || point.y >= viewport.height)
    throw new Error(
      `screen point (${x}, ${y}) lies outside the ${viewport.width} × ${viewport.height} viewport; choose a larger one`,
    );
  return point;
}

// The canvas's backing store, rows from `top`, as RGBA.
export async function canvasPixels(page, width, height) {
  const base64 = await page.evaluate(
    ({ width, height }) => {
      const canvas = document.getElementById('screen');
      let context = canvas.getContext('2d');
      if (!context) {
        // A canvas drawn some other way (WebGL, an image bitmap) is copied
        // pixel for pixel into one that can be read.
        const copy = document.createElement('canvas');
        copy.width = canvas.width;
        copy.height = canvas.height;
        context = copy.getContext('2d');
        context.drawImage(canvas, 0, 0);
      }
      const data = context.getImageData(0, 0, width, height).data;
      let text = '';
      for (let i = 0; i < data.length; i += 0x8000)
        text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
      return btoa(text);
    },
    { width, height },
  );
  return { width, height, data: new Uint8Array(Buffer.from(base64, 'base64')) };
}

// Where the strings differ, with a little of each around the place.
export function firstDifference(expected, actual) {
  let i = 0;
  while (i < expected.length && i < actual.length && expected[i] === actual[i]) ++i;
  const from = Math.max(0, i - 40);
  return `at character ${i}: native …${expected.slice(from, i + 40)}… browser …${actual.slice(from, i + 40)}…`;
}

export class Driver {
  // mode: 'mouse' or 'touch'; referenceDir: where the native pictures of the
  // script are (a mismatch writes the browser's picture and a diff there).
  // update: write the browser's pictures as the references instead.
  constructor(page, { mode, header, referenceDir, label = '', update = false }) {
    this.page = page;
    this.update = update;
    this.mode = mode;
    this.header = header;
    this.referenceDir = referenceDir;
    this.label = label;
    this.failures = [];
    this.touching = null;
  }

  async start() {
    this.geometry = await pageReady(this.page);
    const [w, h] = this.header.screen;
    if (this.geometry.width !== w || this.geometry.height !== h)
      throw new Error(`the canvas is ${this.geometry.width} × ${this.geometry.height}, the script's screen ${w} × ${h}`);
    if (this.mode === 'touch') this.cdp = await this.page.context().newCDPSession(this.page);
  }

  async play(steps) {
    for (const [index, step] of steps.entries()) {
      try {
        await this.step(step);
        await settled(this.page);
      } catch (error) {
        error.message = `step ${index + 1} ${JSON.stringify(step)}: ${error.message}`;
        throw error;
      }
    }
    return this.failures;
  }

  point(step) {
    return clientPoint(this.geometry, step.x, step.y);
  }

  async step(step) {
    switch (step.do) {
      case 'down':
      case 'move':
      case 'up':
      case 'tap':
      case 'dtap':
      case 'hold':
        return this.mode === 'touch' ? this.touchStep(step) : this.mouseStep(step);
      case 'wait':
        return this.advance(step.ms);
      case 'key':
        return this.key(step);
      case 'text':
        return this.page.keyboard.type(step.text);
      case 'wheel':
        return this.wheel(step);
      case 'clipboard':
        return this.page.evaluate((text) => {
          window.__navkitHarness.clipboard = text;
        }, step.text);
      case 'png':
        return this.comparePicture(step.file, this.header.client?.[1] ?? 268);
      case 'screen':
        return this.comparePicture(step.file, this.header.screen[1]);
      case 'dump':
        return this.compareDump(step.state);
      default:
        throw new Error(`no way to play a step "${step.do}"`);
    }
  }

  async advance(ms) {
    await withLimit(this.page.evaluate((ms) => window.navkit.advance(ms), ms), 'navkit.advance()');
  }

  // The mouse goes to a point only when it is elsewhere: a move to where it
  // is would still reach the page as a move of the stylus.
  async mouseTo({ x, y }) {
    if (this.mouseAt && this.mouseAt.x === x && this.mouseAt.y === y) return;
    await this.page.mouse.move(x, y);
    this.mouseAt = { x, y };
  }

  async mouseStep(step) {
    const mouse = this.page.mouse;
    await this.mouseTo(this.point(step));
    if (step.do === 'down') await mouse.down();
    else if (step.do === 'up') await mouse.up();
    else if (step.do === 'tap') await this.click(1);
    else if (step.do === 'dtap') {
      await this.click(1);
      await settled(this.page);
      await this.click(2);
    } else if (step.do === 'hold') {
      await mouse.down({ button: 'right' });
      await mouse.up({ button: 'right' });
    }
  }

  async click(clickCount) {
    await this.page.mouse.down({ clickCount });
    await settled(this.page);
    await this.page.mouse.up({ clickCount });
  }

  async touch(type, point) {
    const touchPoints = point ? [{ x: point.x, y: point.y, id: 0, radiusX: 1, radiusY: 1, force: 1 }] : [];
    await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
  }

  async touchStep(step) {
    const at = this.point(step);
    const press = async () => {
      await this.touch('touchStart', at);
      this.touching = at;
    };
    const release = async () => {
      // A touch ends where it last was: reach the point first.
      if (this.touching.x !== at.x || this.touching.y !== at.y) {
        await this.touch('touchMove', at);
        await settled(this.page);
      }
      await this.touch('touchEnd', null);
      this.touching = null;
    };
    const tap = async () => {
      await press();
      await settled(this.page);
      await release();
    };
    if (step.do === 'down') {
      if (this.touching) await release();
      await press();
    } else if (step.do === 'move') {
      if (!this.touching) return;
      await this.touch('touchMove', at);
      this.touching = at;
    } else if (step.do === 'up') {
      if (this.touching) await release();
    } else if (step.do === 'tap') await tap();
    else if (step.do === 'dtap') {
      await tap();
      await settled(this.page);
      await tap();
    } else if (step.do === 'hold') {
      await press();
      await settled(this.page);
      await this.advance(this.header.holdTime);
      await settled(this.page);
      await release();
    }
  }

  async key(step) {
    const { modifiers, name, raw } = keyPress(step);
    const keyboard = this.page.keyboard;
    for (const modifier of modifiers) await keyboard.down(modifier);
    const presses = 1 + (step.repeats ?? 0);
    if (name) {
      for (let i = 0; i < presses; ++i) await keyboard.down(name);
      await keyboard.up(name);
    } else {
      const cdp = this.cdp ?? (this.cdp = await this.page.context().newCDPSession(this.page));
      const bits = cdpModifiers(modifiers);
      // With Ctrl or Alt held a key types nothing.
      const text = bits & 3 ? '' : raw.text;
      const event = {
        modifiers: bits,
        key: raw.key,
        code: raw.code,
        windowsVirtualKeyCode: raw.keyCode,
        location: raw.location,
      };
      for (let i = 0; i < presses; ++i)
        await cdp.send('Input.dispatchKeyEvent', {
          ...event,
          type: text ? 'keyDown' : 'rawKeyDown',
          text,
          unmodifiedText: text,
          autoRepeat: i > 0,
        });
      await cdp.send('Input.dispatchKeyEvent', { ...event, type: 'keyUp' });
    }
    for (const modifier of modifiers.reverse()) await keyboard.up(modifier);
  }

  async wheel(step) {
    if (!step.notches) return;
    const before = await this.page.evaluate(() => window.__navkitHarness.wheels);
    await this.mouseTo(this.point(step));
    if (step.shift) await this.page.keyboard.down('Shift');
    await this.page.mouse.wheel(0, -100 * step.notches);
    if (step.shift) await this.page.keyboard.up('Shift');
    // The wheel reaches the page on its own time: wait until it has.
    await withLimit(
      this.page.waitForFunction((n) => window.__navkitHarness.wheels > n, before, { timeout: 0 }),
      'the wheel event',
    );
  }

  fail(text) {
    this.failures.push(this.label ? `${this.label}: ${text}` : text);
  }

  async comparePicture(file, height) {
    const width = this.header.screen[0];
    const actual = await canvasPixels(this.page, width, height);
    const reference = path.join(this.referenceDir, file);
    const base = reference.replace(/\.png$/i, '');
    if (this.update) {
      mkdirSync(path.dirname(reference), { recursive: true });
      return writePng(reference, actual);
    }
    if (!existsSync(reference)) {
      mkdirSync(path.dirname(reference), { recursive: true });
      writePng(`${base}.web-${this.mode}.png`, actual);
      return this.fail(`no reference picture ${reference} (the browser's is ${base}.web-${this.mode}.png)`);
    }
    const expected = readPng(reference);
    const found = differences(expected, actual);
    if (found.count === 0) return;
    writePng(`${base}.web-${this.mode}.png`, actual);
    if (found.count < 0)
      return this.fail(
        `${file}: native ${expected.width} × ${expected.height}, browser ${actual.width} × ${actual.height}`,
      );
    writePng(`${base}.diff-${this.mode}.png`, diffPicture(expected, actual));
    const shown = found.first
      .map((d) => `(${d.x}, ${d.y}) native ${d.expected.join(',')} browser ${d.actual.join(',')}`)
      .join('; ');
    const { left, top, right, bottom } = found.box;
    const counted = found.count === 1 ? '1 pixel differs' : `${found.count} pixels differ in (${left}, ${top})–(${right}, ${bottom})`;
    this.fail(`${file}: ${counted}, first ${shown}; see ${base}.web-${this.mode}.png and .diff-${this.mode}.png`);
  }

  async compareDump(expected) {
    const actual = await withLimit(this.page.evaluate(() => window.navkit.dump()), 'navkit.dump()');
    if (actual !== expected) this.fail(`dump differs ${firstDifference(expected, actual)}`);
  }
}
