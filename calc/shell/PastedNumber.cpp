#include "PastedNumber.h"

#include "EntryLine.h"
#include "Keypad.h"

#include "base/Assert.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace Kestrom {

namespace {

constexpr std::string_view typographicMinus = "\u2212";
constexpr std::string_view noBreakSpace = "\u00a0";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Any byte of a character outside ASCII: the Cyrillic letters of a unit,
// and "°".
bool IsNonAsciiByte(char c) { return static_cast<unsigned char>(c) >= 0x80; }

// Reads the text from the front, one piece after another.
class Reader {
public:
    explicit Reader(std::string_view text)
        : m_rest(text) { }

    bool atEnd() const { return m_rest.empty(); }
    char peek() const { return m_rest.front(); }
    void skip() { m_rest.remove_prefix(1); }

    bool take(std::string_view piece)
    {
        if (!m_rest.starts_with(piece))
            return false;
        m_rest.remove_prefix(piece.size());
        return true;
    }

    // True when there were any.
    bool skipSpaces()
    {
        std::size_t before = m_rest.size();
        while (take(" ") || take("\t") || take("\n") || take("\r") || take(noBreakSpace)) { }
        return m_rest.size() != before;
    }

private:
    std::string_view m_rest;
};

void TakeSign(Reader& reader, bool& negative)
{
    if (reader.take("-") || reader.take(typographicMinus))
        negative = true;
    else
        (void)reader.take("+");
}

// Digits and at most one decimal point, written as "."; false when no digit
// was read.
bool TakeDigits(Reader& reader, std::string& keys)
{
    bool hasPoint = false;
    bool hasDigit = false;
    while (!reader.atEnd()) {
        char c = reader.peek();
        if (IsDigit(c)) {
            hasDigit = true;
        } else if ((c == '.' || c == ',') && !hasPoint) {
            hasPoint = true;
            c = '.';
        } else {
            break;
        }
        keys.push_back(c);
        reader.skip();
    }
    return hasDigit;
}

// A unit of one or more words of letters and "/", up to the end of the text
// but for the spaces after it.
bool TakeUnit(Reader& reader, std::string& unit)
{
    while (!reader.atEnd()) {
        char c = reader.peek();
        if (IsAsciiLetter(c) || IsNonAsciiByte(c) || c == '/') {
            unit.push_back(c);
            reader.skip();
        } else if (reader.skipSpaces()) {
            if (!reader.atEnd())
                unit.push_back(' ');
        } else {
            return false;
        }
    }
    return true;
}

}

std::optional<PastedNumber> ParsePastedNumber(std::string_view text)
{
    Reader reader(text);
    PastedNumber number;
    reader.skipSpaces();
    TakeSign(reader, number.negative);
    if (!TakeDigits(reader, number.keys))
        return std::nullopt;
    reader.skipSpaces();
    if (!TakeUnit(reader, number.unit))
        return std::nullopt;
    return number;
}

namespace {

// What a unit measures. Aircraft and wind speeds share their units.
enum class Quantity : std::uint8_t { Angle,
    Speed,
    Distance,
    Time,
    Temperature,
    Plain };

Quantity QuantityOf(UnitClass unitClass)
{
    switch (unitClass) {
    case UnitClass::Angle:
        return Quantity::Angle;
    case UnitClass::Speed:
    case UnitClass::Wind:
        return Quantity::Speed;
    case UnitClass::Distance:
        return Quantity::Distance;
    case UnitClass::Time:
        return Quantity::Time;
    // A height is a distance upwards: "1,5 км" is 1500 m.
    case UnitClass::Altitude:
        return Quantity::Distance;
    case UnitClass::Temperature:
        return Quantity::Temperature;
    case UnitClass::Plain:
        return Quantity::Plain;
    }
    NAVKIT_ASSERT(!"unknown unit class");
    return Quantity::Angle;
}

struct NamedUnit {
    std::string_view name; // in small letters
    Quantity quantity;
    double internalFactor; // into degrees, m/s, metres or seconds
};

double const kmh = InternalFactor(SpeedUnit::KilometresPerHour);
double const metresPerSecond = InternalFactor(SpeedUnit::MetresPerSecond);
double const knots = InternalFactor(SpeedUnit::Knots);
double const kilometres = InternalFactor(DistanceUnit::Kilometres);
double const metres = InternalFactor(DistanceUnit::Metres);
double const nauticalMiles = InternalFactor(DistanceUnit::NauticalMiles);
double const hours = InternalFactor(TimeUnit::Hours);
double const minutes = InternalFactor(TimeUnit::Minutes);
double const seconds = InternalFactor(TimeUnit::Seconds);

std::array<NamedUnit, 46> const namedUnits { {
    { "°", Quantity::Angle, 1.0 },
    { "градусы", Quantity::Angle, 1.0 },
    { "deg", Quantity::Angle, 1.0 },
    { "км/ч", Quantity::Speed, kmh },
    { "км/час", Quantity::Speed, kmh },
    { "km/h", Quantity::Speed, kmh },
    { "kmh", Quantity::Speed, kmh },
    { "kph", Quantity::Speed, kmh },
    { "м/с", Quantity::Speed, metresPerSecond },
    { "м/сек", Quantity::Speed, metresPerSecond },
    { "m/s", Quantity::Speed, metresPerSecond },
    { "уз", Quantity::Speed, knots },
    { "узлы", Quantity::Speed, knots },
    { "узлов", Quantity::Speed, knots },
    { "knots", Quantity::Speed, knots },
    { "knot", Quantity::Speed, knots },
    { "kt", Quantity::Speed, knots },
    { "kts", Quantity::Speed, knots },
    { "kn", Quantity::Speed, knots },
    { "км", Quantity::Distance, kilometres },
    { "километры", Quantity::Distance, kilometres },
    { "km", Quantity::Distance, kilometres },
    { "м", Quantity::Distance, metres },
    { "метры", Quantity::Distance, metres },
    { "m", Quantity::Distance, metres },
    { "миль", Quantity::Distance, nauticalMiles },
    { "мили", Quantity::Distance, nauticalMiles },
    { "морских миль", Quantity::Distance, nauticalMiles },
    { "nm", Quantity::Distance, nauticalMiles },
    { "nmi", Quantity::Distance, nauticalMiles },
    { "фт", Quantity::Distance, metresPerFoot },
    { "футы", Quantity::Distance, metresPerFoot },
    { "ft", Quantity::Distance, metresPerFoot },
    // The degree sign with a Latin or a Cyrillic C.
    { "°c", Quantity::Temperature, 1.0 },
    { "°с", Quantity::Temperature, 1.0 },
    { "ч", Quantity::Time, hours },
    { "час", Quantity::Time, hours },
    { "часы", Quantity::Time, hours },
    { "h", Quantity::Time, hours },
    { "мин", Quantity::Time, minutes },
    { "минуты", Quantity::Time, minutes },
    { "min", Quantity::Time, minutes },
    { "с", Quantity::Time, seconds },
    { "сек", Quantity::Time, seconds },
    { "s", Quantity::Time, seconds },
    { "sec", Quantity::Time, seconds },
} };

// Small letters of the Latin and the Russian alphabet; every other byte as
// it is. The capitals А to П are D0 90..9F in UTF-8, their small letters
// D0 B0..BF; Р to Я are D0 A0..AF, and theirs D1 80..8F; Ё is D0 81, ё D1 91.
std::string InSmallLetters(std::string_view text)
{
    std::string small;
    small.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c >= 'A' && c <= 'Z') {
            small.push_back(char(c - 'A' + 'a'));
            continue;
        }
        if (c == 0xD0 && i + 1 < text.size()) {
            auto next = static_cast<unsigned char>(text[i + 1]);
            if (next >= 0x90 && next <= 0x9F) {
                small += { char(0xD0), char(next + 0x20) };
                ++i;
                continue;
            }
            if (next >= 0xA0 && next <= 0xAF) {
                small += { char(0xD1), char(next - 0x20) };
                ++i;
                continue;
            }
            if (next == 0x81) {
                small += { char(0xD1), char(0x91) };
                ++i;
                continue;
            }
        }
        small.push_back(char(c));
    }
    return small;
}

NamedUnit const* UnitNamed(std::string_view text)
{
    std::string name = InSmallLetters(text);
    auto found = std::find_if(namedUnits.begin(), namedUnits.end(), [&](NamedUnit const& unit) { return unit.name == name; });
    return found == namedUnits.end() ? nullptr : &*found;
}

// The keys of a magnitude with as many decimals as the keypad's eight
// digits leave beside its whole part, then no trailing zeros or bare point.
// A whole part of more than eight digits keeps them all; the keypad then
// refuses the number.
std::string KeysOf(double magnitude)
{
    NAVKIT_ASSERT(std::isfinite(magnitude) && magnitude >= 0.0);
    int wholeDigits = std::max(1, int(std::floor(std::log10(std::max(magnitude, 1.0)))) + 1);
    int decimals = std::max(0, int(Keypad::digitLimit) - wholeDigits);
    // The largest double has 309 whole digits.
    std::array<char, 320> text {};
    int const length = std::snprintf(text.data(), text.size(), "%.*f", decimals, magnitude);
    NAVKIT_ASSERT(length > 0 && std::size_t(length) < text.size());
    std::string keys(text.data(), std::size_t(length));
    if (keys.find('.') != std::string::npos) {
        while (keys.back() == '0')
            keys.pop_back();
        if (keys.back() == '.')
            keys.pop_back();
    }
    return keys;
}

}

std::optional<PastedNumber> InRowUnit(PastedNumber const& number, UnitClass unitClass, UnitChoice const& units)
{
    if (number.unit.empty())
        return number;
    NamedUnit const* unit = UnitNamed(number.unit);
    if (!unit || unit->quantity != QuantityOf(unitClass))
        return std::nullopt;
    PastedNumber inRowUnit { number.keys, number.negative, {} };
    // The row's own unit keeps the digits as pasted.
    if (unit->internalFactor == InternalFactor(unitClass, units))
        return inRowUnit;
    double value = ParseEntryText(number.keys) * unit->internalFactor * DisplayFactor(unitClass, units);
    if (!std::isfinite(value))
        return std::nullopt;
    inRowUnit.keys = KeysOf(value);
    return inRowUnit;
}

}
