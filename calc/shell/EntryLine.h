#pragma once

#include <cstdint>
#include <string>

namespace Kestrom {

// The number being typed on the keypad. The text holds only decimal digits
// and at most one point; the sign is kept apart in `negative`, so a minus can
// be chosen before the first digit.
struct EntryLine {
    std::string text;
    bool hasPoint { false }; // while text holds a "."
    bool negative { false }; // when the number is negative
};

// The number the text stands for: digits before the point build the whole
// part, each digit after it adds its tenth, hundredth and so on. An empty
// text, and a lone ".", are 0.
double ParseEntryText(std::string const& text);

// The text an entered value opens with: fixed point with eight decimals,
// then trailing zeros and a bare point removed, so 12.5 opens as "12.5",
// 100 as "100" and 0 as "0". The magnitude is used; the caller keeps the
// sign.
EntryLine EntryLineFor(double value);

}
