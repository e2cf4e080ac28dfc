#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Kestrom {

// A number read from pasted text, as the keypad's keys type it: its digits
// with at most one "." in `keys`, the sign apart.
struct PastedNumber {
    std::string keys;
    bool negative { false };

    bool operator==(PastedNumber const&) const = default;
};

// Reads the clipboard's text as a number: spaces around it, then an optional
// "+", "-" or "−", digits with at most one "." or "," for the decimal point,
// and optionally a unit after them ("398.0 км/ч", "045.0°"), made of letters
// and "/" only. Anything else (no digit, a second point, a digit inside the
// unit, two numbers) is no number.
std::optional<PastedNumber> ParsePastedNumber(std::string_view text);

}
