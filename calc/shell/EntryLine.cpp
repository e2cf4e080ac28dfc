#include "EntryLine.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace Kestrom {

double ParseEntryText(std::string const& text)
{
    double value = 0.0;
    // How many places after the point the next digit stands, plus one; 0
    // while no point has been seen.
    std::int8_t fraction = 0;
    for (char c : text) {
        if (c == '.') {
            ++fraction;
            continue;
        }
        if (c < '0' || c > '9')
            continue;
        double digit = double(c - '0');
        if (fraction == 0) {
            value = value * 10.0 + digit;
        } else {
            value += digit / std::pow(10.0, fraction);
            ++fraction;
        }
    }
    return value;
}

EntryLine EntryLineFor(double value)
{
    EntryLine entry;
    if (value < 0.0)
        entry.negative = true;
    // The magnitude, and a minus zero (typed as "-" and "0") made plain zero:
    // zero has no sign, as its row shows it, and printed as -0 it would put a
    // minus into the digits.
    value = std::fabs(value);
    // The sheets store only finite numbers; should another reach here, the
    // line opens empty rather than with letters the keys cannot type.
    if (!std::isfinite(value)) {
        entry.negative = false;
        return entry;
    }
    // The largest double written out in fixed point takes 309 digits before
    // the point; ask for the length rather than guess it.
    int length = std::snprintf(nullptr, 0, "%.8f", value);
    if (length <= 0)
        return entry;
    std::vector<char> buffer(std::size_t(length) + 1);
    std::snprintf(buffer.data(), buffer.size(), "%.8f", value);
    entry.text.assign(buffer.data(), std::size_t(length));
    entry.hasPoint = true;
    while (!entry.text.empty() && entry.text.back() == '0')
        entry.text.pop_back();
    if (!entry.text.empty() && entry.text.back() == '.') {
        entry.text.pop_back();
        entry.hasPoint = false;
    }
    return entry;
}

}
