#include "SheetPair.h"

#include <gtest/gtest.h>

namespace Kestrom::Testing {
namespace {

using namespace TurnSlot;
constexpr Side W = Side::Wind;
constexpr Side T = Side::Turn;

// Airspeed and wind on the wind sheet; no track is known there, so the
// heading and ground speed typed on the turn sheet are the only ones.
std::vector<Entry> CalmAir() { return { { W, WindSlot::TrueAirspeed, 100 }, { W, WindSlot::WindTo, 90 }, { W, WindSlot::WindSpeed, 0 } }; }

std::vector<Entry> WindAt45(double windAngle)
{
    return { { W, WindSlot::TrueAirspeed, 100 }, { W, WindSlot::WindTo, 45 }, { W, WindSlot::WindAngle, windAngle }, { W, WindSlot::WindSpeed, 20 } };
}

std::vector<Entry> Join(std::vector<Entry> first, std::vector<Entry> const& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Heading 0 onto a next track of 90 at 100 m/s with a 2000 m radius.
std::vector<Entry> QuarterTurn() { return { { T, Heading, 0 }, { T, GroundSpeed, 100 }, { T, NextTrack, 90 }, { T, Radius, 2000 } }; }

struct TurnScenario {
    Scenario scenario;
    std::optional<double> nextHeading;  // empty: not valid
    std::optional<double> nextOverfly;  // empty: not valid
    double tolerance { 0.05 };
};

std::ostream& operator<<(std::ostream& out, TurnScenario const& s) { return out << s.scenario.name; }

class TurnSolve : public testing::TestWithParam<TurnScenario> { };

TEST_P(TurnSolve, DerivesWhatFollows)
{
    auto const& param = GetParam();
    SheetPair pair;
    pair.Enter(param.scenario.entries);
    pair.ExpectSlots(param.scenario.expected);
    EXPECT_EQ(pair.turn.nextHeadingValid, param.nextHeading.has_value());
    if (param.nextHeading && pair.turn.nextHeadingValid) {
        EXPECT_NEAR(pair.turn.nextHeading, *param.nextHeading, param.tolerance);
    }
    EXPECT_EQ(pair.turn.nextOverflyValid, param.nextOverfly.has_value());
    if (param.nextOverfly && pair.turn.nextOverflyValid) {
        EXPECT_NEAR(pair.turn.nextOverfly, *param.nextOverfly, param.tolerance);
    }
    ExpectAllFinite(pair);
}

std::string TurnScenarioName(testing::TestParamInfo<TurnScenario> const& info) { return info.param.scenario.name; }

INSTANTIATE_TEST_SUITE_P(Turns, TurnSolve,
    testing::Values(
        TurnScenario { { "CalmAirWithoutWindAngle", Join(CalmAir(), QuarterTurn()),
                           { Computed(T, Bank, 27.0, 0.05), Computed(T, CalmLead, 2000, 0.5), Computed(T, TurnTime, 31.4, 0.05), Empty(T, Lead) } },
            90.0, std::nullopt, 1e-9 },
        TurnScenario { { "CalmAirWithWindAngle", Join(Join(CalmAir(), QuarterTurn()), { { W, WindSlot::WindAngle, 30 } }),
                           { Computed(T, CalmLead, 2000, 0.5), Computed(T, Lead, 2000, 0.5) } },
            90.0, 2000.0, 0.5 },
        TurnScenario { { "WindAngle45", Join(WindAt45(45), QuarterTurn()),
                           { Computed(T, CalmLead, 2306.0, 0.05), Computed(T, TurnTime, 34.25, 0.005), Computed(T, Lead, 2721.2, 0.05), Computed(T, Bank, 27.0, 0.05) } },
            98.13, 1890.8, 0.05 },
        TurnScenario { { "WindAngle135TurnsTheAlongTrackPart", Join(WindAt45(135), QuarterTurn()), { Computed(T, Lead, 2859.6, 0.05) } },
            98.13, 1752.4, 0.05 },
        TurnScenario { { "WindAngle90", Join(WindAt45(90), QuarterTurn()), { Computed(T, Lead, 2208.2, 0.05) } },
            98.13, 2403.9, 0.05 },
        // 90 and 270 lie outside the open interval, so both take k = +1.
        TurnScenario { { "WindAngle270", Join(WindAt45(270), QuarterTurn()), { Computed(T, Lead, 2403.9, 0.05) } },
            98.13, 2208.2, 0.05 },
        // 10 onto 300 is 70 degrees the short way: 20 s per radian.
        TurnScenario { { "TurnTakenTheShortWay",
                           Join(CalmAir(), { { T, Heading, 10 }, { T, GroundSpeed, 100 }, { T, NextTrack, 300 }, { T, Radius, 2000 } }),
                           { Computed(T, TurnTime, 24.43, 0.005), Computed(T, CalmLead, 1400.4, 0.05) } },
            300.0, std::nullopt, 1e-9 },
        TurnScenario { { "NegativeRadius",
                           Join(CalmAir(), { { T, Heading, 0 }, { T, GroundSpeed, 100 }, { T, NextTrack, 90 }, { T, Radius, -2000 } }),
                           { Entered(T, Radius, -2000), Computed(T, CalmLead, 2000, 0.5), Computed(T, Bank, 27.0, 0.05), Computed(T, TurnTime, -31.4, 0.05) } },
            90.0, std::nullopt, 1e-9 },
        TurnScenario { { "RadiusFromBank", { { T, GroundSpeed, 100 }, { T, Bank, 30 } }, { Computed(T, Radius, 1765.6, 0.05) } },
            std::nullopt, std::nullopt },
        TurnScenario { { "RadiusFromCalmLead", Join(CalmAir(), { { T, Heading, 0 }, { T, NextTrack, 90 }, { T, CalmLead, 1500 }, { T, GroundSpeed, 100 } }),
                           { Computed(T, Radius, 1500, 0.05), Computed(T, Bank, 34.2, 0.05), Computed(T, TurnTime, 23.6, 0.05) } },
            90.0, std::nullopt },
        TurnScenario { { "NoTurnWithoutWindSheet", QuarterTurn(),
                           { Computed(T, Bank, 27.0, 0.05), Empty(T, CalmLead), Empty(T, TurnTime), Empty(T, Lead) } },
            std::nullopt, std::nullopt },
        // The wind across the next track is stronger than the airspeed.
        TurnScenario { { "CrossWindTooStrong",
                           Join({ { W, WindSlot::TrueAirspeed, 10 }, { W, WindSlot::WindTo, 0 }, { W, WindSlot::WindSpeed, 20 } }, QuarterTurn()),
                           { Computed(T, Bank, 27.0, 0.05), Empty(T, CalmLead), Empty(T, TurnTime) } },
            std::nullopt, std::nullopt }),
    TurnScenarioName);

// Distances in kilometres here, as the user would type them.
TEST(SolveTurn, TimeToTheTurnStart)
{
    SheetPair pair({ SpeedUnit::MetresPerSecond, WindUnit::MetresPerSecond, DistanceUnit::Kilometres, TimeUnit::Seconds });
    pair.Enter({ { T, Distance, 20 }, { T, OverflyLine, 1 }, { T, GroundSpeed, 100 } });
    pair.ExpectSlot(Computed(T, TimeToTurn, 190, 0.05));

    pair.Enter(WindAt45(45));
    pair.Enter({ { T, Heading, 0 }, { T, NextTrack, 90 }, { T, Radius, 2 } });
    pair.ExpectSlots({ Computed(T, Lead, 2.7212, 0.00005), Computed(T, TimeToTurn, 162.8, 0.05) });
    EXPECT_EQ(pair.turn.text(TimeToTurn), "162.8");

    // Without the overfly line the lead alone is taken off.
    pair.Clear(T, OverflyLine);
    pair.ExpectSlot(Computed(T, TimeToTurn, 172.8, 0.05));
}

TEST(SolveTurn, TimeToTheTurnStartWithOverflyLineOnly)
{
    SheetPair pair;
    pair.Enter({ { T, Distance, 20000 }, { T, GroundSpeed, 100 } });
    pair.ExpectSlot(Computed(T, TimeToTurn, 200, 1e-9));
    pair.Enter(T, OverflyLine, 1000);
    pair.ExpectSlot(Computed(T, TimeToTurn, 190, 1e-9));
}

// A computed radius cannot be typed over, but clearing the bank frees it.
TEST(SolveTurn, ClearingTheBankFreesTheRadius)
{
    SheetPair pair;
    pair.Enter({ { T, GroundSpeed, 100 }, { T, Bank, 30 } });
    pair.ExpectSlot(Computed(T, Radius, 1765.6, 0.05));
    pair.Clear(T, Bank);
    pair.ExpectSlots({ Empty(T, Radius), Empty(T, Bank) });
    pair.Enter(T, Radius, 2000);
    pair.ExpectSlot(Computed(T, Bank, 27.0, 0.05));
}

// A wind speed of 0 means no drift on the next leg either.
TEST(SolveTurn, CalmAirNextHeadingIsTheNextTrack)
{
    SheetPair pair;
    pair.Enter(Join(CalmAir(), { { T, Heading, 350 }, { T, NextTrack, 20 } }));
    ASSERT_TRUE(pair.turn.nextHeadingValid);
    EXPECT_EQ(pair.turn.nextHeading, 20.0);
}

TEST(SolveTurn, ResultsAreRederivedOnEverySolve)
{
    SheetPair pair;
    pair.Enter(Join(WindAt45(45), QuarterTurn()));
    ASSERT_TRUE(pair.turn.nextOverflyValid);
    // Without the radius nothing that depends on it remains, and the flags
    // go back to false while the values stay.
    pair.Clear(T, Radius);
    pair.ExpectSlots({ Empty(T, CalmLead), Empty(T, Lead), Empty(T, TurnTime), Empty(T, Bank) });
    EXPECT_FALSE(pair.turn.nextOverflyValid);
    EXPECT_NEAR(pair.turn.nextOverfly, 1890.8, 0.05);
    EXPECT_TRUE(pair.turn.nextHeadingValid);
}

TEST(SolveTurn, DistanceUnitChangeKeepsTheDigits)
{
    SheetPair pair({ SpeedUnit::MetresPerSecond, WindUnit::MetresPerSecond, DistanceUnit::Kilometres, TimeUnit::Seconds });
    pair.Enter({ { T, Distance, 20 }, { T, OverflyLine, 1.5 }, { T, Radius, 2 } });
    UnitChoice miles { SpeedUnit::MetresPerSecond, WindUnit::MetresPerSecond, DistanceUnit::NauticalMiles, TimeUnit::Seconds };
    pair.turn.units = miles;
    pair.turn.ReapplyUnits();
    SolveTurn(pair.turn);
    EXPECT_EQ(pair.turn.text(Distance), "020.0");
    EXPECT_EQ(pair.turn.internalValue(Distance), 20 * 1852.0);
    EXPECT_EQ(pair.turn.internalValue(OverflyLine), 1.5 * 1852.0);
    EXPECT_EQ(pair.turn.internalValue(Radius), 2 * 1852.0);
}

// Ground speed 0, radius 0, a turn of 0, bank 0 and airspeed 0: no rule
// stores a number that is not finite, and whatever has no divisor of zero is
// still derived.
INSTANTIATE_TEST_SUITE_P(ZeroDivisors, TurnSolve,
    testing::Values(
        // The bank follows as atan(0) = 0, without a division by zero; the
        // time in the turn, the lead with wind and the time to the turn
        // start all divide by the ground speed.
        TurnScenario { { "GroundSpeedZeroWithRadius",
                           Join(WindAt45(45), { { T, Heading, 0 }, { T, GroundSpeed, 0 }, { T, NextTrack, 90 }, { T, Radius, 2000 }, { T, Distance, 20000 } }),
                           { Computed(T, Bank, 0), Computed(T, CalmLead, 2306.0, 0.05), Empty(T, TurnTime), Empty(T, Lead), Empty(T, TimeToTurn) } },
            98.13, std::nullopt },
        // Zero speed over a finite bank is a radius of 0, from which again
        // no time can follow.
        TurnScenario { { "GroundSpeedZeroWithBank", { { T, GroundSpeed, 0 }, { T, Bank, 30 }, { T, Distance, 20000 } },
                           { Computed(T, Radius, 0), Empty(T, TimeToTurn) } },
            std::nullopt, std::nullopt },
        TurnScenario { { "RadiusZero", Join(CalmAir(), { { T, Heading, 0 }, { T, GroundSpeed, 100 }, { T, NextTrack, 90 }, { T, Radius, 0 } }),
                           { Empty(T, Bank), Computed(T, CalmLead, 0), Computed(T, TurnTime, 0) } },
            90.0, std::nullopt },
        TurnScenario { { "TurnAngleZeroWithRadius",
                           Join(Join(CalmAir(), { { W, WindSlot::WindAngle, 0 } }), { { T, Heading, 90 }, { T, GroundSpeed, 100 }, { T, NextTrack, 90 }, { T, Radius, 2000 } }),
                           { Computed(T, CalmLead, 0), Computed(T, TurnTime, 0), Empty(T, Lead) } },
            90.0, std::nullopt },
        TurnScenario { { "TurnAngleZeroWithCalmLead",
                           Join(CalmAir(), { { T, Heading, 90 }, { T, GroundSpeed, 100 }, { T, NextTrack, 90 }, { T, CalmLead, 1000 } }),
                           { Empty(T, Radius), Empty(T, Bank), Empty(T, TurnTime) } },
            90.0, std::nullopt },
        // A half turn puts the calm-air lead's tangent on its pole.
        TurnScenario { { "HalfTurn", Join(CalmAir(), { { T, Heading, 0 }, { T, GroundSpeed, 100 }, { T, NextTrack, 180 }, { T, Radius, 2000 } }),
                           { Empty(T, CalmLead), Computed(T, TurnTime, 62.83, 0.005) } },
            180.0, std::nullopt },
        TurnScenario { { "BankZero", { { T, GroundSpeed, 100 }, { T, Bank, 0 } }, { Empty(T, Radius) } },
            std::nullopt, std::nullopt },
        // The tangent of 90 degrees is huge, not infinite: the radius comes
        // out as its limit, zero, rather than as a division by zero.
        TurnScenario { { "BankNinety", { { T, GroundSpeed, 100 }, { T, Bank, 90 } }, { Computed(T, Radius, 0, 1e-9) } },
            std::nullopt, std::nullopt },
        // A half turn makes tan(UR) zero in the lead with wind.
        TurnScenario { { "HalfTurnLeadWithWind",
                           Join(Join(CalmAir(), { { W, WindSlot::WindAngle, 30 } }), { { T, Heading, 0 }, { T, GroundSpeed, 100 }, { T, NextTrack, 180 }, { T, Radius, 2000 }, { T, CalmLead, 1000 } }),
                           { Empty(T, Lead) } },
            180.0, std::nullopt },
        TurnScenario { { "AirspeedZero",
                           Join({ { W, WindSlot::TrueAirspeed, 0 }, { W, WindSlot::WindTo, 45 }, { W, WindSlot::WindSpeed, 20 } }, QuarterTurn()),
                           { Computed(T, Bank, 27.0, 0.05), Empty(T, CalmLead), Empty(T, TurnTime), Empty(T, Lead) } },
            std::nullopt, std::nullopt },
        TurnScenario { { "AirspeedAndWindZero",
                           Join({ { W, WindSlot::TrueAirspeed, 0 }, { W, WindSlot::WindTo, 45 }, { W, WindSlot::WindSpeed, 0 } }, QuarterTurn()),
                           { Empty(T, CalmLead), Empty(T, TurnTime) } },
            std::nullopt, std::nullopt }),
    TurnScenarioName);

}
}
