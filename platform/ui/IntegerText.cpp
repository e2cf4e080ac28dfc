#include "ui/IntegerText.h"

#include <charconv>
#include <cstdio>
#include <limits>

namespace ui {

namespace {

bool hasHexPrefix(std::string_view text)
{
    return text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
}

}

std::optional<long long> parseInteger(std::string_view text, IntegerBase base, IntegerRange range)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int radix = 10;
    if (base == IntegerBase::DecimalOrHex && hasHexPrefix(text)) {
        radix = 16;
        text.remove_prefix(2);
    }
    // Read unsigned, so that a second sign ("--5", "0x-5") is no number.
    unsigned long long magnitude = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude, radix);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    constexpr auto largest = static_cast<unsigned long long>(std::numeric_limits<long long>::max());
    if (magnitude > largest + (negative ? 1 : 0))
        return std::nullopt;
    long long value = 0;
    if (!negative)
        value = static_cast<long long>(magnitude);
    else if (magnitude == largest + 1)
        value = std::numeric_limits<long long>::min();
    else
        value = -static_cast<long long>(magnitude);
    if (value < range.lowest || value > range.highest)
        return std::nullopt;
    return value;
}

std::string hexText(unsigned value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%04x", value);
    return text;
}

}
