#pragma once

#include "script/Script.h"

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <span>
#include <vector>

namespace navkit::soak {

using script::Action;
using script::ActionKind;

// The actions a random session is made of, in the order of the byte form's
// kind numbers: all that act on the program. `png`, `screen` and `dump`
// write or print and change nothing, so they are not among them. New kinds
// go at the end, so that a byte string made before them means what it did.
inline constexpr ActionKind codedKinds[] = {
    ActionKind::Down,
    ActionKind::Move,
    ActionKind::Up,
    ActionKind::Tap,
    ActionKind::DoubleTap,
    ActionKind::Hold,
    ActionKind::Wait,
    ActionKind::Command,
    ActionKind::Answer,
    ActionKind::Dialog,
    ActionKind::Select,
    ActionKind::Key,
    ActionKind::KeyHold,
    ActionKind::TypeText,
    ActionKind::Wheel,
    ActionKind::ShiftWheel,
    ActionKind::Clipboard,
};

// How many kinds the byte form had before the keyboard: the kind bytes that
// stood for them keep standing for them.
inline constexpr std::size_t stylusKindCount = 11;

bool isCoded(ActionKind);

// The byte form the fuzzers mutate. Every byte string decodes into some
// action stream, so no mutation is wasted on a parse error:
//
//   kind byte k: its low six bits n pick the action of codedKinds, n itself
//     below 17, else n % 11 (the kinds before the keyboard, whose kind bytes
//     keep their meaning: a stream without keyboard actions reads as it did);
//   a point (the stylus actions' and the wheel's): with bit 0x80 of k, x and
//     y as two 16-bit little-endian signed numbers (anything a 16-bit
//     coordinate can be); without it, one byte each: x = byte − 8 and
//     y = byte − 8, plus 256 with bit 0x40 of k (so −8 to 247 and −8 to
//     503, the screen and its borders);
//   wait: 16-bit little-endian milliseconds, at most maxWaitMilliseconds;
//   command: one byte b, 0x8000 + b below 0xf0 and b − 0xf0 from there;
//   answer: one byte, ok, yes or no by its value modulo 3;
//   dialog: a count byte (modulo 5), then that many control bytes, each
//     990 + b below 0xe0 and b − 0xe0 from there;
//   select: one signed byte;
//   a key (key, keyhold): a modifier byte (shift 1, ctrl 2, alt 4, the other
//     bits ignored), then a key byte, the key of codedKeys() at its value
//     modulo their count;
//   keyhold: the key, then the repeats, one byte;
//   text, clipboard: a length byte, then that many bytes of text (a line
//     break, which no script line can hold, reads as a blank);
//   wheel, shift+wheel: the point, then the notches, one signed byte cut to
//     ±100.
//
// A stream cut short ends at the last whole action.
std::vector<Action> decodeActions(std::span<std::uint8_t const> bytes);

// The byte form of the actions. Those that change nothing (png, screen,
// dump) are passed over; an action it cannot hold exactly (a coordinate
// beyond 16 bits, a command or control outside the ranges above, more than
// four clicks, keys pressed in a box or dialog, a key outside codedKeys(),
// more than 255 repeats or bytes of text, a line break in a text) is left out
// and counted in `skipped`.
std::vector<std::uint8_t> encodeActions(std::span<Action const> actions, int* skipped = nullptr);

inline constexpr std::int32_t maxWaitMilliseconds = 30'000;

// The keys the byte form holds, in the order of their key bytes: the keys
// the programs take first, then the function keys, the numeric keypad's
// digits and every printable ASCII character. Each has a name a script line
// reads back.
std::span<ui::KeySym const> codedKeys();

// The actions of a playback script that act on the program, as the fuzz
// seed made of the script holds them: lines that are no action (the tests
// hold a few on purpose), png, screen and dump are passed over.
std::vector<Action> seedActions(std::istream& text);

}
