#pragma once

#include "gfx/Point.h"
#include "ui/Identifiers.h"
#include "ui/MessageBox.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace navkit::soak {

// What one step of a random session does, as playback's actions name them.
// `png`, `screen` and `dump` write or print and change nothing, so they are
// not among them.
enum class ActionKind : std::uint8_t {
    Down,
    Move,
    Up,
    Tap,
    DoubleTap,
    Hold,
    Wait,
    Command,
    // Queues the answer for the next message box, as playback's `answer`.
    Answer,
    // Queues the clicks for the next dialog, as playback's `dialog`.
    Dialog,
    // Selects an item of the list shown, as playback's `select`.
    Select,
};

inline constexpr int actionKindCount = 11;

struct Action {
    ActionKind kind { ActionKind::Wait };
    // Down, Move, Up, Tap, DoubleTap, Hold.
    gfx::Point point {};
    // Wait: milliseconds; Command: the command; Select: the item.
    std::int32_t value { 0 };
    // Answer.
    ui::MessageBoxResult answer { ui::MessageBoxResult::Ok };
    // Dialog.
    std::vector<ui::ControlId> clicks;

    bool operator==(Action const&) const = default;
};

bool takesPoint(ActionKind);

// The action as one line of a playback script, without the line break, so
// that a failing stream can be played again with build/bin/playback.
std::string playbackLine(Action const&);

// Reads one line of a playback script. Nothing for a blank or comment line,
// for the actions that change nothing (png, screen, dump) and for anything
// malformed.
std::optional<Action> parsePlaybackLine(std::string_view line);

// The byte form the fuzzers mutate. Every byte string decodes into some
// action stream, so no mutation is wasted on a parse error:
//
//   kind byte k: (k & 0x3f) % 11 picks the action;
//   a point: with bit 0x80 of k, x and y as two 16-bit little-endian signed
//     numbers (anything a 16-bit coordinate can be); without it, one byte
//     each: x = byte − 8 and y = byte − 8, plus 256 with bit 0x40 of k
//     (so −8 to 247 and −8 to 503, the screen and its borders);
//   wait: 16-bit little-endian milliseconds, at most maxWaitMilliseconds;
//   command: one byte b, 0x8000 + b below 0xf0 and b − 0xf0 from there;
//   answer: one byte, yes, no or ok by its value modulo 3;
//   dialog: a count byte (modulo 5), then that many control bytes, each
//     990 + b below 0xe0 and b − 0xe0 from there;
//   select: one signed byte.
//
// A stream cut short ends at the last whole action.
std::vector<Action> decodeActions(std::span<std::uint8_t const> bytes);

// The byte form of the actions; an action it cannot hold exactly (a
// coordinate beyond 16 bits, a command or control outside the ranges above,
// more than four clicks) is left out and counted in `skipped`.
std::vector<std::uint8_t> encodeActions(std::span<Action const> actions, int* skipped = nullptr);

inline constexpr std::int32_t maxWaitMilliseconds = 30'000;

}
