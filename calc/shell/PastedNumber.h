#pragma once

#include "sheets/Units.h"

#include <optional>
#include <string>
#include <string_view>

namespace Kestrom {

// A number read from pasted text, as the keypad's keys type it: its digits
// with at most one "." in `keys`, the sign apart, and the unit written after
// it (its words one space apart; empty when there was none).
struct PastedNumber {
    std::string keys;
    bool negative { false };
    std::string unit;

    bool operator==(PastedNumber const&) const = default;
};

// Reads the clipboard's text as a number: spaces around it, then an optional
// "+", "-" or "−", digits with at most one "." or "," for the decimal point,
// and optionally a unit after them ("398.0 км/ч", "045.0°"), made of letters
// and "/" only. Anything else (no digit, a second point, a digit inside the
// unit, two numbers) is no number.
std::optional<PastedNumber> ParsePastedNumber(std::string_view text);

// The pasted number in the unit a row shows. Without a unit, or in the
// row's own, it is as pasted; in another unit of the row's kind ("250 kt"
// into a row in km/h) it is converted and written to the keypad's eight
// digits ("463"). A unit of another kind, or one the calculator does not
// know, gives nothing. Known are the units the calculator shows, in its rows
// ("км/ч", "уз", "миль", "мин"), its settings and its sheet of all units
// ("Км/час", "М/сек", "Knots", "Метры"), and the usual Latin ones ("kt",
// "km/h", "m/s", "NM", "km", "m", "min", "s", "h"), in either case.
std::optional<PastedNumber> InRowUnit(PastedNumber const&, UnitClass, UnitChoice const&);

}
