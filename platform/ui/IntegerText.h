#pragma once

#include <climits>
#include <optional>
#include <string>
#include <string_view>

namespace ui {

// Whether a number may also be written in hexadecimal, after 0x or 0X, as
// resource files and playback scripts write command and control identifiers.
enum class IntegerBase {
    Decimal,
    DecimalOrHex,
};

// The numbers a value may take, both ends included.
struct IntegerRange {
    long long lowest { 0 };
    long long highest { 0 };
};

inline constexpr IntegerRange intRange { INT_MIN, INT_MAX };

// An integer as the framework's text formats write it (resource files,
// playback scripts): an optional sign, then decimal digits, or where `base`
// allows it 0x and hexadecimal digits. Nothing for anything else, and for a
// number outside `range`.
std::optional<long long> parseInteger(std::string_view text, IntegerBase base, IntegerRange range = intRange);

// A command identifier or key code as those formats write it in hexadecimal:
// 0x and at least four lowercase digits (0x8012, 0x0041), which parseInteger
// reads back.
std::string hexText(unsigned value);

}
