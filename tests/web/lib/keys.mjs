// A key of a lowered script (an X keysym and its modifiers) as the keys a
// person presses on a US keyboard, for Playwright's keyboard; or, where
// Playwright has no name that gives the browser's events of that key, the
// raw key event that Chrome's own keyboard would send.
//
// Character keys go by their place ("KeyA", "Digit5", "Comma"), so that
// Shift gives the shifted character as a real keyboard does ("shift+a"
// arrives as key "A" with shiftKey, "shift+Tab" as Tab with shiftKey).
// Characters that are no key's unshifted character ("+", "A", "!") go by the
// character itself. The numeric keypad's digits and its decimal key are sent
// raw: Playwright's keypad is the one with Num Lock off (Numpad7 is "Home"),
// while a keypad digit of a script is the digit.

const named = new Map([
  [0x20, 'Space'],
  [0xff08, 'Backspace'],
  [0xff09, 'Tab'],
  [0xff0d, 'Enter'],
  [0xff1b, 'Escape'],
  [0xff50, 'Home'],
  [0xff51, 'ArrowLeft'],
  [0xff52, 'ArrowUp'],
  [0xff53, 'ArrowRight'],
  [0xff54, 'ArrowDown'],
  [0xff55, 'PageUp'],
  [0xff56, 'PageDown'],
  [0xff57, 'End'],
  [0xff63, 'Insert'],
  [0xff8d, 'NumpadEnter'],
  [0xffaa, 'NumpadMultiply'],
  [0xffab, 'NumpadAdd'],
  [0xffad, 'NumpadSubtract'],
  [0xffaf, 'NumpadDivide'],
  [0xffe1, 'Shift'],
  [0xffe2, 'ShiftRight'],
  [0xffe3, 'Control'],
  [0xffe4, 'ControlRight'],
  [0xffe9, 'Alt'],
  [0xffea, 'AltRight'],
  [0xffff, 'Delete'],
]);
for (let n = 0; n < 12; ++n) named.set(0xffbe + n, `F${n + 1}`);

const punctuation = {
  '-': 'Minus', '=': 'Equal', '[': 'BracketLeft', ']': 'BracketRight', '\\': 'Backslash',
  ';': 'Semicolon', "'": 'Quote', ',': 'Comma', '.': 'Period', '/': 'Slash', '`': 'Backquote',
};

// Chrome's events of the keypad keys Playwright does not name as wanted.
function keypadRaw(keysym) {
  if (keysym >= 0xffb0 && keysym <= 0xffb9) {
    const digit = String(keysym - 0xffb0);
    return { key: digit, code: `Numpad${digit}`, keyCode: 96 + (keysym - 0xffb0), location: 3, text: digit };
  }
  if (keysym === 0xffae) return { key: '.', code: 'NumpadDecimal', keyCode: 110, location: 3, text: '.' };
  if (keysym === 0xffac) return { key: ',', code: 'NumpadComma', keyCode: 194, location: 3, text: ',' };
  return null;
}

const modifierNames = [
  ['shift', 'Shift', 0xffe1, 0xffe2],
  ['ctrl', 'Control', 0xffe3, 0xffe4],
  ['alt', 'Alt', 0xffe9, 0xffea],
];

// What to press for a lowered key step: the modifiers to hold (Playwright
// names), and either a Playwright key name or a raw key event.
export function keyPress({ keysym, shift = false, ctrl = false, alt = false }) {
  const flags = { shift, ctrl, alt };
  // A modifier pressed alone is not held a second time as its own modifier.
  const modifiers = modifierNames
    .filter(([flag, , left, right]) => flags[flag] && keysym !== left && keysym !== right)
    .map(([, name]) => name);
  const raw = keypadRaw(keysym);
  if (raw) return { modifiers, raw };
  if (named.has(keysym)) return { modifiers, name: named.get(keysym) };
  if (keysym > 0x20 && keysym < 0x7f) {
    const c = String.fromCharCode(keysym);
    if (c >= 'a' && c <= 'z') return { modifiers, name: `Key${c.toUpperCase()}` };
    if (c >= '0' && c <= '9') return { modifiers, name: `Digit${c}` };
    return { modifiers, name: punctuation[c] ?? c };
  }
  if (keysym >= 0xa0 && keysym <= 0xff) {
    // Latin-1 letters have no key of their own on a US keyboard: the key
    // event of a layout that has them.
    const c = String.fromCharCode(keysym);
    return { modifiers, raw: { key: c, code: '', keyCode: 0, location: 0, text: c } };
  }
  throw new Error(`no key of the browser for keysym 0x${keysym.toString(16)}`);
}

// CDP's modifier bits: Alt 1, Ctrl 2, Meta 4, Shift 8.
export function cdpModifiers(names) {
  return names.reduce((bits, name) => bits | { Alt: 1, Control: 2, Meta: 4, Shift: 8 }[name], 0);
}
