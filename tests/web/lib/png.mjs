// Reads and writes the PNG files the harness compares: 8-bit greyscale, RGB,
// palette, grey+alpha and RGBA, not interlaced (what libpng writes for the
// native pictures). Pictures in memory are { width, height, data } with data
// RGBA, 4 bytes a pixel, rows top to bottom, as canvas getImageData gives them.
import { deflateSync, inflateSync } from 'node:zlib';
import { readFileSync, writeFileSync } from 'node:fs';

const signature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
const channelsOf = { 0: 1, 2: 3, 3: 1, 4: 2, 6: 4 };

function paeth(a, b, c) {
  const p = a + b - c;
  const pa = Math.abs(p - a);
  const pb = Math.abs(p - b);
  const pc = Math.abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

export function decodePng(bytes) {
  if (bytes.length < 8 || !bytes.subarray(0, 8).equals(signature)) throw new Error('not a PNG file');
  let header = null;
  let palette = null;
  let transparency = null;
  const compressed = [];
  for (let at = 8; at + 8 <= bytes.length;) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    at += 12 + length;
    if (type === 'IHDR') {
      header = {
        width: body.readUInt32BE(0),
        height: body.readUInt32BE(4),
        depth: body[8],
        colour: body[9],
        interlace: body[12],
      };
    } else if (type === 'PLTE') palette = body;
    else if (type === 'tRNS') transparency = body;
    else if (type === 'IDAT') compressed.push(body);
    else if (type === 'IEND') break;
  }
  if (!header) throw new Error('PNG without IHDR');
  const { width, height, depth, colour, interlace } = header;
  const channels = channelsOf[colour];
  if (depth !== 8 || !channels || interlace !== 0)
    throw new Error(`PNG kind not read here: depth ${depth}, colour type ${colour}, interlace ${interlace}`);
  const raw = inflateSync(Buffer.concat(compressed));
  const stride = width * channels;
  if (raw.length < height * (stride + 1)) throw new Error('PNG data shorter than its size');
  const rows = Buffer.alloc(height * stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const source = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const row = rows.subarray(y * stride, (y + 1) * stride);
    const above = y > 0 ? rows.subarray((y - 1) * stride, y * stride) : null;
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? row[i - channels] : 0;
      const b = above ? above[i] : 0;
      const c = above && i >= channels ? above[i - channels] : 0;
      let value = source[i];
      if (filter === 1) value += a;
      else if (filter === 2) value += b;
      else if (filter === 3) value += (a + b) >> 1;
      else if (filter === 4) value += paeth(a, b, c);
      else if (filter !== 0) throw new Error(`PNG row ${y} has filter ${filter}`);
      row[i] = value & 0xff;
    }
  }
  const data = new Uint8Array(width * height * 4);
  for (let p = 0; p < width * height; ++p) {
    const s = p * channels;
    let r, g, b, alpha = 255;
    if (colour === 0 || colour === 4) {
      r = g = b = rows[s];
      if (colour === 4) alpha = rows[s + 1];
    } else if (colour === 3) {
      const index = rows[s];
      if (!palette || index * 3 + 2 >= palette.length) throw new Error('PNG palette index out of range');
      [r, g, b] = [palette[index * 3], palette[index * 3 + 1], palette[index * 3 + 2]];
      if (transparency && index < transparency.length) alpha = transparency[index];
    } else {
      [r, g, b] = [rows[s], rows[s + 1], rows[s + 2]];
      if (colour === 6) alpha = rows[s + 3];
    }
    data.set([r, g, b, alpha], p * 4);
  }
  return { width, height, data };
}

const crcTable = new Int32Array(256).map((_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c;
});

function crc32(buffer) {
  let c = -1;
  for (const byte of buffer) c = crcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
  return (c ^ -1) >>> 0;
}

function chunk(type, body) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(body.length, 0);
  head.write(type, 4, 'latin1');
  const tail = Buffer.alloc(4);
  tail.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), body])), 0);
  return Buffer.concat([head, body, tail]);
}

// RGBA, unfiltered rows: the pictures written here are for a person to look at.
export function encodePng({ width, height, data }) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8;
  header[9] = 6;
  const raw = Buffer.alloc(height * (width * 4 + 1));
  for (let y = 0; y < height; ++y)
    Buffer.from(data.buffer, data.byteOffset + y * width * 4, width * 4).copy(raw, y * (width * 4 + 1) + 1);
  return Buffer.concat([
    signature,
    chunk('IHDR', header),
    chunk('IDAT', deflateSync(raw, { level: 9 })),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

export const readPng = (file) => decodePng(readFileSync(file));
export const writePng = (file, picture) => writeFileSync(file, encodePng(picture));

// The pixels where two pictures of the same size differ, in reading order,
// at most `limit` of them, how many there are in all, and the smallest
// rectangle that holds them all.
export function differences(expected, actual, limit = 4) {
  if (expected.width !== actual.width || expected.height !== actual.height)
    return { count: -1, first: [] };
  const first = [];
  const box = { left: Infinity, top: Infinity, right: -1, bottom: -1 };
  let count = 0;
  for (let p = 0; p < expected.width * expected.height; ++p) {
    const e = expected.data.subarray(p * 4, p * 4 + 4);
    const a = actual.data.subarray(p * 4, p * 4 + 4);
    if (e[0] === a[0] && e[1] === a[1] && e[2] === a[2] && e[3] === a[3]) continue;
    const x = p % expected.width;
    const y = Math.floor(p / expected.width);
    if (first.length < limit) first.push({ x, y, expected: [...e], actual: [...a] });
    box.left = Math.min(box.left, x);
    box.top = Math.min(box.top, y);
    box.right = Math.max(box.right, x);
    box.bottom = Math.max(box.bottom, y);
    ++count;
  }
  return { count, first, box };
}

// The expected picture dimmed to a quarter, with every differing pixel in
// full red, so that the places stand out against what was meant.
export function diffPicture(expected, actual) {
  const data = new Uint8Array(expected.width * expected.height * 4);
  for (let p = 0; p < expected.width * expected.height; ++p) {
    const o = p * 4;
    const same = [0, 1, 2, 3].every((i) => expected.data[o + i] === actual.data[o + i]);
    if (same) data.set([expected.data[o] >> 2, expected.data[o + 1] >> 2, expected.data[o + 2] >> 2, 255], o);
    else data.set([255, 0, 0, 255], o);
  }
  return { width: expected.width, height: expected.height, data };
}
