#include "SheetPair.h"

#include <sheets/FormatValue.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Kestrom::Testing {
namespace {

struct SignCase {
    Side side;
    int slot;
    double typed;
    double stored;
    char const* text;
};

std::ostream& operator<<(std::ostream& out, SignCase const& c)
{
    return out << (c.side == Side::Wind ? "wind" : "turn") << " slot " << c.slot << " typed " << c.typed;
}

class SignRuleOnEntry : public testing::TestWithParam<SignCase> { };

// Each case types one value into an otherwise empty, unlinked sheet.
TEST_P(SignRuleOnEntry, StoresTheFoldedValue)
{
    auto const& c = GetParam();
    SheetPair pair;
    pair.Enter(c.side, c.slot, c.typed);
    EXPECT_EQ(pair.displayValue(c.side, c.slot), c.stored);
    std::string text = c.side == Side::Wind ? pair.wind.text(c.slot) : pair.turn.text(c.slot);
    EXPECT_EQ(text, c.text);
}

INSTANTIATE_TEST_SUITE_P(WindSheet, SignRuleOnEntry,
    testing::Values(
        SignCase { Side::Wind, WindSlot::Track, 370, 10, "010.0" },
        SignCase { Side::Wind, WindSlot::Track, -10, 350, "350.0" },
        SignCase { Side::Wind, WindSlot::Heading, 360, 360, "360.0" },
        SignCase { Side::Wind, WindSlot::WindTo, 720, 360, "360.0" },
        SignCase { Side::Wind, WindSlot::WindFrom, 0, 0, "000.0" },
        SignCase { Side::Wind, WindSlot::WindAngle, -360, 0, "000.0" },
        SignCase { Side::Wind, WindSlot::Drift, 190, -170, "-170.0" },
        SignCase { Side::Wind, WindSlot::Drift, -180, -180, "-180.0" },
        SignCase { Side::Wind, WindSlot::Drift, 180, 180, "180.0" },
        SignCase { Side::Wind, WindSlot::Drift, -190, 170, "170.0" },
        SignCase { Side::Wind, WindSlot::Drift, 540, 180, "180.0" },
        SignCase { Side::Wind, WindSlot::MagneticVariation, -7, -7, "-007.0" },
        SignCase { Side::Wind, WindSlot::MagneticVariation, 400, 400, "400.0" },
        SignCase { Side::Wind, WindSlot::TrueAirspeed, -250, 250, "250.0" },
        SignCase { Side::Wind, WindSlot::WindSpeed, -250, 250, "250.0" }));

INSTANTIATE_TEST_SUITE_P(TurnSheet, SignRuleOnEntry,
    testing::Values(
        SignCase { Side::Turn, TurnSlot::Track, 725, 5, "005.0" },
        SignCase { Side::Turn, TurnSlot::Track, -30, 330, "330.0" },
        SignCase { Side::Turn, TurnSlot::Heading, 360, 360, "360.0" },
        SignCase { Side::Turn, TurnSlot::NextTrack, -360, 0, "000.0" },
        SignCase { Side::Turn, TurnSlot::Bank, -25, 25, "025.0" },
        SignCase { Side::Turn, TurnSlot::Bank, 400, 400, "400.0" },
        SignCase { Side::Turn, TurnSlot::Distance, -5, 5, "005.0" },
        SignCase { Side::Turn, TurnSlot::CalmLead, -100, 100, "100.0" },
        SignCase { Side::Turn, TurnSlot::Radius, -2000, -2000, "-2000.0" }));

// Folding is one exact remainder step, so a huge direction neither hangs the
// store nor loses the rule's result.
TEST(SignRule, HugeDirectionsFoldAtOnce)
{
    SheetPair pair;
    pair.Enter(Side::Wind, WindSlot::Track, 360.0 * 1e12 + 10.0);
    EXPECT_EQ(pair.wind.displayValue(WindSlot::Track), 10.0);
    pair.Enter(Side::Wind, WindSlot::Heading, 1e300);
    double folded = pair.wind.displayValue(WindSlot::Heading);
    EXPECT_GE(folded, 0.0);
    EXPECT_LE(folded, 360.0);
    pair.Enter(Side::Wind, WindSlot::Drift, -1e300);
    EXPECT_GE(pair.wind.displayValue(WindSlot::Drift), -180.0);
    EXPECT_LE(pair.wind.displayValue(WindSlot::Drift), 180.0);
}

TEST(SetSlot, AngleSlotsKeepTheirRadians)
{
    SheetPair pair;
    pair.Enter(Side::Wind, WindSlot::Drift, -15);
    EXPECT_EQ(pair.wind.internalValue(WindSlot::Drift), -15.0);
    EXPECT_EQ(pair.wind.radians(WindSlot::Drift), -15.0 * 0.017453292519943278);
    pair.Enter(Side::Turn, TurnSlot::Bank, 30);
    EXPECT_EQ(pair.turn.radians(TurnSlot::Bank), 30.0 * 0.017453292519943278);
    pair.Enter(Side::Wind, WindSlot::TrueAirspeed, 100);
    EXPECT_EQ(pair.wind.radians(WindSlot::TrueAirspeed), 0.0);
}

TEST(SetSlot, StoringEmptyStoresZeros)
{
    SheetPair pair;
    pair.Enter(Side::Wind, WindSlot::Heading, 45);
    pair.wind.SetSlot(WindSlot::Heading, 123.0, SlotState::Empty, ValueUnits::Display, Propagate::Yes);
    pair.ExpectSlot(Empty(Side::Wind, WindSlot::Heading));
    EXPECT_EQ(pair.wind.radians(WindSlot::Heading), 0.0);
}

TEST(SetSlot, RefusesNumbersThatAreNotFinite)
{
    SheetPair pair;
    pair.Enter(Side::Wind, WindSlot::Track, 90);
    pair.Enter(Side::Wind, WindSlot::TrueAirspeed, 100);
    for (double bad : { std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN() }) {
        pair.Enter(Side::Wind, WindSlot::Track, bad);
        pair.Enter(Side::Wind, WindSlot::Heading, bad);
        pair.Enter(Side::Turn, TurnSlot::Distance, bad);
    }
    pair.ExpectSlots({
        Entered(Side::Wind, WindSlot::Track, 90),
        Empty(Side::Wind, WindSlot::Heading),
        Entered(Side::Turn, TurnSlot::Track, 90),
        Empty(Side::Turn, TurnSlot::Heading),
        Empty(Side::Turn, TurnSlot::Distance),
    });
    // A value whose conversion would overflow is refused the same way.
    pair.wind.units.speedUnit = SpeedUnit::KilometresPerHour;
    pair.wind.SetSlot(WindSlot::TrueAirspeed, std::numeric_limits<double>::max(), SlotState::Entered, ValueUnits::Internal, Propagate::Yes);
    EXPECT_EQ(pair.wind.internalValue(WindSlot::TrueAirspeed), 100.0);
}

struct UnitCase {
    SpeedUnit speedUnit;
    double internal;
    char const* text;
};

class ComputedGroundSpeedText : public testing::TestWithParam<UnitCase> { };

// A ground speed of 50 m/s derived from an airspeed of 50 m/s with no wind
// and no drift.
TEST_P(ComputedGroundSpeedText, ShowsInTheChosenUnit)
{
    auto const& c = GetParam();
    SheetPair pair({ c.speedUnit, WindUnit::MetresPerSecond, DistanceUnit::Metres, TimeUnit::Seconds });
    pair.wind.SetSlot(WindSlot::TrueAirspeed, c.internal, SlotState::Entered, ValueUnits::Internal, Propagate::Yes);
    pair.Enter(Side::Wind, WindSlot::Drift, 0);
    pair.Enter(Side::Wind, WindSlot::WindSpeed, 0);
    pair.Enter(Side::Wind, WindSlot::WindAngle, 0);
    ASSERT_EQ(pair.wind.state(WindSlot::GroundSpeed), SlotState::Computed);
    EXPECT_DOUBLE_EQ(pair.wind.internalValue(WindSlot::GroundSpeed), c.internal);
    EXPECT_EQ(pair.wind.text(WindSlot::GroundSpeed), c.text);
    // The turn sheet converts with its own, equal, speed unit.
    EXPECT_EQ(pair.turn.text(TurnSlot::GroundSpeed), c.text);
}

INSTANTIATE_TEST_SUITE_P(Units, ComputedGroundSpeedText,
    testing::Values(
        UnitCase { SpeedUnit::KilometresPerHour, 50, "180.0" },
        UnitCase { SpeedUnit::MetresPerSecond, 50, "050.0" },
        UnitCase { SpeedUnit::Knots, 50, "097.2" }));

TEST(Units, KnotsUseTheStoredFactors)
{
    SheetPair pair({ SpeedUnit::Knots, WindUnit::Knots, DistanceUnit::NauticalMiles, TimeUnit::Minutes });
    pair.Enter(Side::Wind, WindSlot::TrueAirspeed, 100);
    EXPECT_EQ(pair.wind.internalValue(WindSlot::TrueAirspeed), 51.44444444444445);
    EXPECT_EQ(pair.wind.text(WindSlot::TrueAirspeed), "100.0");

    SheetPair kmh({ SpeedUnit::KilometresPerHour, WindUnit::MetresPerSecond, DistanceUnit::Metres, TimeUnit::Seconds });
    kmh.wind.SetSlot(WindSlot::TrueAirspeed, 51.44444444444445, SlotState::Entered, ValueUnits::Internal, Propagate::Yes);
    EXPECT_EQ(kmh.wind.text(WindSlot::TrueAirspeed), "185.2");

    pair.Enter(Side::Wind, WindSlot::WindSpeed, 10);
    EXPECT_EQ(pair.wind.internalValue(WindSlot::WindSpeed), 10 * 0.5144444444444445);
    pair.Enter(Side::Turn, TurnSlot::Distance, 2);
    EXPECT_EQ(pair.turn.internalValue(TurnSlot::Distance), 3704.0);
    pair.Enter(Side::Turn, TurnSlot::OverflyLine, 1);
    pair.Enter(Side::Turn, TurnSlot::GroundSpeed, 100);
    // 3704 m less 1852 m at 51.44 m/s is 36 s, shown in minutes.
    EXPECT_EQ(pair.turn.text(TurnSlot::TimeToTurn), "000.6");
    EXPECT_DOUBLE_EQ(pair.turn.internalValue(TurnSlot::TimeToTurn), 1852.0 / 51.44444444444445);
}

TEST(ReapplyUnits, KeepsTheDigitsAndRederivesComputedSpeeds)
{
    SheetPair pair({ SpeedUnit::MetresPerSecond, WindUnit::MetresPerSecond, DistanceUnit::Kilometres, TimeUnit::Seconds });
    pair.Enter(Side::Wind, WindSlot::TrueAirspeed, 100);
    pair.Enter(Side::Wind, WindSlot::Drift, 0);
    pair.Enter(Side::Wind, WindSlot::WindAngle, 0);
    pair.Enter(Side::Wind, WindSlot::WindSpeed, 10);
    EXPECT_EQ(pair.wind.text(WindSlot::GroundSpeed), "110.0");
    pair.Enter(Side::Turn, TurnSlot::Distance, 20);

    // What the settings command does after the dialog closes.
    UnitChoice changed { SpeedUnit::KilometresPerHour, WindUnit::MetresPerSecond, DistanceUnit::NauticalMiles, TimeUnit::Seconds };
    pair.wind.units = changed;
    pair.turn.units = changed;
    pair.wind.ReapplyUnits();
    pair.turn.ReapplyUnits();
    SolveWind(pair.wind);
    SolveTurn(pair.turn);

    EXPECT_EQ(pair.wind.text(WindSlot::TrueAirspeed), "100.0");
    EXPECT_EQ(pair.wind.internalValue(WindSlot::TrueAirspeed), 100 * 0.2777777777777778);
    EXPECT_DOUBLE_EQ(pair.wind.internalValue(WindSlot::TrueAirspeed), 27.77777777777778);
    // 10 m/s of wind plus 27.78 m/s of airspeed, now shown in km/h.
    EXPECT_EQ(pair.wind.text(WindSlot::GroundSpeed), "136.0");
    EXPECT_EQ(pair.turn.text(TurnSlot::GroundSpeed), "136.0");
    EXPECT_EQ(pair.turn.text(TurnSlot::Distance), "020.0");
    EXPECT_EQ(pair.turn.internalValue(TurnSlot::Distance), 20 * 1852.0);
    EXPECT_EQ(pair.turn.state(TurnSlot::Distance), SlotState::Entered);
}

TEST(Reset, EmptiesEverythingButKeepsUnitsAndLink)
{
    SheetPair pair({ SpeedUnit::Knots, WindUnit::KilometresPerHour, DistanceUnit::Metres, TimeUnit::Minutes });
    pair.wind.clearEntry = 1;
    pair.Enter(Side::Wind, WindSlot::Track, 90);
    pair.Enter(Side::Wind, WindSlot::Heading, 80);
    pair.wind.selectedRow = 3;
    pair.wind.rowPressed = 1;
    pair.turn.selectedRow = 2;
    pair.turn.nextHeading = 5;
    pair.turn.nextHeadingValid = true;
    ASSERT_NE(pair.wind.cachedHeading, WindSheet::noCachedDirection);

    pair.wind.Reset();
    pair.turn.Reset();
    for (int slot = 0; slot < WindSheet::slotCount; ++slot)
        pair.ExpectSlot(Empty(Side::Wind, slot));
    for (int slot = 0; slot < TurnSheet::slotCount; ++slot)
        pair.ExpectSlot(Empty(Side::Turn, slot));
    EXPECT_EQ(pair.wind.selectedRow, -1);
    EXPECT_EQ(pair.wind.rowPressed, 0);
    EXPECT_EQ(pair.turn.selectedRow, -1);
    EXPECT_FALSE(pair.turn.nextHeadingValid);
    EXPECT_EQ(pair.turn.nextHeading, 0.0);
    EXPECT_EQ(pair.wind.cachedHeading, -1000.0);
    EXPECT_EQ(pair.wind.cachedTrack, -1000.0);
    EXPECT_EQ(pair.wind.cachedWind, -1000.0);
    EXPECT_EQ(pair.wind.units.speedUnit, SpeedUnit::Knots);
    EXPECT_EQ(pair.turn.units.timeUnit, TimeUnit::Minutes);
    EXPECT_EQ(pair.wind.clearEntry, 1);
    EXPECT_EQ(pair.wind.turnSheet(), &pair.turn);
    EXPECT_EQ(pair.turn.windSheet(), &pair.wind);
}

TEST(Reset, GivesEveryRowItsCaptionAndPlace)
{
    WindSheet wind;
    EXPECT_EQ(wind.label(WindSlot::Track), "Путевой угол");
    EXPECT_EQ(wind.label(WindSlot::MagneticVariation), "Маг. склонение");
    int const windRows[] = { 24, 38, 52, 66, 119, 133, 147, 161, 175, 205 };
    for (int slot = 0; slot < WindSheet::slotCount; ++slot)
        EXPECT_EQ(wind.rowTop(slot), windRows[slot]) << slot;

    TurnSheet turn;
    EXPECT_EQ(turn.label(TurnSlot::Heading), "Текущий курс");
    EXPECT_EQ(turn.label(TurnSlot::CalmLead), "ЛУРштиль");
    int const turnRows[] = { 24, 38, 52, 66, 80, 94, 147, 161, 175, 189, 203, 217 };
    for (int slot = 0; slot < TurnSheet::slotCount; ++slot)
        EXPECT_EQ(turn.rowTop(slot), turnRows[slot]) << slot;
}

}
}
