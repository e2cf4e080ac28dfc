// What the calculator makes of text pasted from the clipboard.

#include "EntryLine.h"
#include "PastedNumber.h"

#include <gtest/gtest.h>

#include <cmath>

#include <optional>
#include <string>

namespace Kestrom {
namespace {

struct Pasted {
    char const* text;
    std::optional<PastedNumber> number;
};

void PrintTo(Pasted const& c, std::ostream* out) { *out << '"' << c.text << '"'; }

class PastedText : public ::testing::TestWithParam<Pasted> { };

TEST_P(PastedText, ReadsAsTheNumberOrAsNone)
{
    EXPECT_EQ(ParsePastedNumber(GetParam().text), GetParam().number);
}

PastedNumber Plus(char const* keys, char const* unit = "") { return { keys, false, unit }; }
PastedNumber Minus(char const* keys, char const* unit = "") { return { keys, true, unit }; }

INSTANTIATE_TEST_SUITE_P(Numbers, PastedText,
    ::testing::Values(Pasted { "398", Plus("398") }, Pasted { "398.0", Plus("398.0") },
        Pasted { "398,5", Plus("398.5") }, Pasted { "  12.5 \n", Plus("12.5") }, Pasted { "\t7\r\n", Plus("7") },
        Pasted { "-7", Minus("7") }, Pasted { "+7", Plus("7") }, Pasted { "\u22127,5", Minus("7.5") },
        Pasted { ".5", Plus(".5") }, Pasted { "5.", Plus("5.") }, Pasted { "007", Plus("007") },
        // With the units the calculator copies, and others.
        Pasted { "398.0 км/ч", Plus("398.0", "км/ч") }, Pasted { "045.0°", Plus("045.0", "°") },
        Pasted { "-007.0°", Minus("007.0", "°") }, Pasted { "2179.8 м", Plus("2179.8", "м") }, Pasted { "12 kt", Plus("12", "kt") },
        Pasted { "12\u00a0м/с", Plus("12", "м/с") }, Pasted { "12  морских \t миль ", Plus("12", "морских миль") }));

INSTANTIATE_TEST_SUITE_P(NotNumbers, PastedText,
    ::testing::Values(Pasted { "", std::nullopt }, Pasted { "   ", std::nullopt }, Pasted { "abc", std::nullopt },
        Pasted { "км/ч 398", std::nullopt }, Pasted { ".", std::nullopt }, Pasted { "-", std::nullopt },
        Pasted { "- 5", std::nullopt }, Pasted { "--5", std::nullopt }, Pasted { "5-", std::nullopt },
        Pasted { "1.2.3", std::nullopt }, Pasted { "1,2.3", std::nullopt }, Pasted { "1 234", std::nullopt },
        Pasted { "12 34 км", std::nullopt }, Pasted { "1e5", std::nullopt }, Pasted { "1/2", std::nullopt },
        Pasted { "12 км/ч2", std::nullopt }, Pasted { "12;", std::nullopt }, Pasted { "00:02:43", std::nullopt }));

// A number with a unit, pasted into a row shown in another unit of its kind,
// against the unit's definition: a knot is 1852 m an hour, a nautical mile
// 1852 m.
struct IntoRow {
    char const* text;
    UnitClass row;
    UnitChoice units;
    std::optional<double> shown; // nothing: the paste changes nothing
};

void PrintTo(IntoRow const& c, std::ostream* out) { *out << '"' << c.text << "\" into class " << int(c.row); }

class PastedIntoRow : public ::testing::TestWithParam<IntoRow> { };

TEST_P(PastedIntoRow, IsReadInTheRowsUnitOrRefused)
{
    IntoRow const& c = GetParam();
    std::optional<PastedNumber> pasted = ParsePastedNumber(c.text);
    ASSERT_TRUE(pasted);
    std::optional<PastedNumber> number = InRowUnit(*pasted, c.row, c.units);
    ASSERT_EQ(number.has_value(), c.shown.has_value()) << (number ? number->keys : "nothing");
    if (!number)
        return;
    EXPECT_TRUE(number->unit.empty());
    EXPECT_NEAR(ParseEntryText(number->keys) * (number->negative ? -1.0 : 1.0), *c.shown, 5e-8 * std::fmax(1.0, std::fabs(*c.shown)));
    // The keypad's eight digits, with the point the ninth character.
    EXPECT_LE(number->keys.size(), number->keys.find('.') == std::string::npos ? 8u : 9u) << number->keys;
}

constexpr UnitChoice inKmh { SpeedUnit::KilometresPerHour, WindUnit::KilometresPerHour, DistanceUnit::Kilometres, TimeUnit::Seconds };
constexpr UnitChoice inKnots { SpeedUnit::Knots, WindUnit::MetresPerSecond, DistanceUnit::NauticalMiles, TimeUnit::Minutes };
constexpr UnitChoice inMetres { SpeedUnit::MetresPerSecond, WindUnit::Knots, DistanceUnit::Metres, TimeUnit::Hours };

INSTANTIATE_TEST_SUITE_P(Units, PastedIntoRow,
    ::testing::Values(
        // The row's own unit, or none: the digits as pasted.
        IntoRow { "398.0 км/ч", UnitClass::Speed, inKmh, 398.0 }, IntoRow { "12.5", UnitClass::Distance, inKnots, 12.5 },
        IntoRow { "045.0°", UnitClass::Angle, inKmh, 45.0 }, IntoRow { "-7 deg", UnitClass::Angle, inKmh, -7.0 },
        // Speeds, aircraft and wind alike, in every form the calculator shows.
        IntoRow { "100 м/с", UnitClass::Speed, inKmh, 360.0 }, IntoRow { "100 М/сек", UnitClass::Wind, inKmh, 360.0 },
        IntoRow { "250 kt", UnitClass::Speed, inKmh, 250 * 1.852 }, IntoRow { "250 уз", UnitClass::Wind, inKmh, 250 * 1.852 },
        IntoRow { "250 Knots", UnitClass::Speed, inKmh, 250 * 1.852 }, IntoRow { "463 Км/час", UnitClass::Speed, inKnots, 250.0 },
        IntoRow { "463 km/h", UnitClass::Wind, inKnots, 463 / 3.6 }, IntoRow { "10 m/s", UnitClass::Wind, inMetres, 10 * 3600 / 1852.0 },
        IntoRow { "1 KT", UnitClass::Speed, inMetres, 1852 / 3600.0 },
        // Distances.
        IntoRow { "5 км", UnitClass::Distance, inMetres, 5000.0 }, IntoRow { "3 NM", UnitClass::Distance, inKmh, 5.556 },
        IntoRow { "3 миль", UnitClass::Distance, inMetres, 5556.0 }, IntoRow { "2 Мили", UnitClass::Distance, inKmh, 3.704 },
        IntoRow { "5 km", UnitClass::Distance, inKnots, 5000 / 1852.0 }, IntoRow { "-1500 Метры", UnitClass::Distance, inKmh, -1.5 },
        IntoRow { "1500 m", UnitClass::Distance, inKmh, 1.5 }, IntoRow { "2 морских миль", UnitClass::Distance, inMetres, 3704.0 },
        // Times.
        IntoRow { "10 мин", UnitClass::Time, inKmh, 600.0 }, IntoRow { "10 min", UnitClass::Time, inMetres, 10 / 60.0 },
        IntoRow { "1.5 ч", UnitClass::Time, inKnots, 90.0 }, IntoRow { "90 s", UnitClass::Time, inKnots, 1.5 },
        IntoRow { "2 h", UnitClass::Time, inKmh, 7200.0 }, IntoRow { "30 Сек", UnitClass::Time, inKnots, 0.5 },
        IntoRow { "1 Часы", UnitClass::Time, inKnots, 60.0 },
        // Another kind, or no unit the calculator knows: nothing.
        IntoRow { "100 м/с", UnitClass::Distance, inKmh, std::nullopt }, IntoRow { "5 км", UnitClass::Speed, inKmh, std::nullopt },
        IntoRow { "10 мин", UnitClass::Distance, inMetres, std::nullopt }, IntoRow { "3 NM", UnitClass::Time, inKmh, std::nullopt },
        IntoRow { "45°", UnitClass::Speed, inKmh, std::nullopt }, IntoRow { "250 kt", UnitClass::Angle, inKmh, std::nullopt },
        IntoRow { "12 попугаев", UnitClass::Speed, inKmh, std::nullopt }, IntoRow { "12 km/s", UnitClass::Speed, inKmh, std::nullopt }));

}
}
