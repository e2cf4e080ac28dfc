// The native side of a comparison: build/bin/playback lowers a script into
// the steps the driver plays, and plays it to write the reference pictures.
import { spawnSync } from 'node:child_process';
import { cpSync, existsSync, mkdirSync, readFileSync, rmSync } from 'node:fs';
import path from 'node:path';

function playback(nativeDir, args, { cwd, config }) {
  mkdirSync(cwd, { recursive: true });
  mkdirSync(config, { recursive: true });
  const result = spawnSync(path.join(nativeDir, 'bin', 'playback'), args, {
    cwd,
    env: { ...process.env, XDG_CONFIG_HOME: config },
    encoding: 'utf8',
    maxBuffer: 256 * 1024 * 1024,
  });
  if (result.error) throw new Error(`playback ${args.join(' ')}: ${result.error.message}`);
  return result;
}

// The exit status a script expects of playback ("#! exit N"), 0 by default.
export function expectedExit(script) {
  const found = readFileSync(script, 'utf8').match(/^#!\s*exit\s+(\d+)/m);
  return found ? Number(found[1]) : 0;
}

// The modes a script plays in the browser ("#! web modes mouse"); all of
// them when it names none, as for a script lowered already.
export function webModes(script, modes) {
  if (!script.endsWith('.play')) return modes;
  const found = readFileSync(script, 'utf8').match(/^#!\s*web modes\s+([a-z,]+)/m);
  return found ? modes.filter((mode) => found[1].split(',').includes(mode)) : modes;
}

// A settings folder for one run, seeded from the case's <case>.config folder.
export function freshConfig(folder, seed) {
  rmSync(folder, { recursive: true, force: true });
  mkdirSync(folder, { recursive: true });
  if (seed && existsSync(seed)) cpSync(seed, folder, { recursive: true });
  return folder;
}

export function lower(nativeDir, program, script, { cwd, config }) {
  const result = playback(nativeDir, ['--lower-json', program, script], { cwd, config });
  if (result.status !== 0)
    throw new Error(`playback --lower-json ${program} ${script} exited ${result.status}: ${result.stderr.trim()}`);
  return result.stdout;
}

// Plays the script natively in cwd, where it writes the pictures it names.
export function playNative(nativeDir, program, script, { cwd, config }) {
  const result = playback(nativeDir, [program, script], { cwd, config });
  const wanted = expectedExit(script);
  if (result.status !== wanted)
    throw new Error(`playback ${program} ${script} exited ${result.status}, not ${wanted}: ${result.stderr.trim()}`);
  return result.stdout;
}

export const settingsFile = (config, program) => path.join(config, program, 'settings.reg');
