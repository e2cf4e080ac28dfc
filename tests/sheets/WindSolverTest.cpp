#include "SheetPair.h"

#include <gtest/gtest.h>

namespace Kestrom::Testing {
namespace {

using namespace WindSlot;
constexpr Side W = Side::Wind;

class WindTriangle : public testing::TestWithParam<Scenario> { };

TEST_P(WindTriangle, DerivesWhatFollows)
{
    SheetPair pair;
    pair.Enter(GetParam().entries);
    pair.ExpectSlots(GetParam().expected);
    ExpectAllFinite(pair);
}

// All speeds in metres per second.
INSTANTIATE_TEST_SUITE_P(Solutions, WindTriangle,
    testing::Values(
        Scenario { "DriftFromCrossWind",
            { { W, Track, 90 }, { W, TrueAirspeed, 100 }, { W, WindTo, 180 }, { W, WindSpeed, 20 } },
            { Computed(W, WindAngle, 90), Computed(W, Drift, 11.54, 0.005), Computed(W, Heading, 78.46, 0.005),
                Computed(W, GroundSpeed, 97.98, 0.005), Computed(W, WindFrom, 0), Empty(W, MagneticVariation) } },
        Scenario { "MeteoDirectionWithVariation",
            { { W, Track, 90 }, { W, TrueAirspeed, 100 }, { W, WindTo, 180 }, { W, WindSpeed, 20 }, { W, MagneticVariation, 10 } },
            { Computed(W, WindFrom, 10), Computed(W, Heading, 78.46, 0.005) } },
        Scenario { "NavigationalDirectionFromMeteo",
            { { W, WindFrom, 350 }, { W, MagneticVariation, 10 } },
            { Computed(W, WindTo, 160) } },
        Scenario { "NavigationalDirectionWithoutVariation",
            { { W, WindFrom, 350 } },
            { Computed(W, WindTo, 170) } },
        Scenario { "TrackFromHeadingAndDrift",
            { { W, Heading, 10 }, { W, Drift, -15 } },
            { Computed(W, Track, 355) } },
        Scenario { "TrackFromWindDirectionAndAngle",
            { { W, WindTo, 30 }, { W, WindAngle, 60 } },
            { Computed(W, Track, 330), Computed(W, WindFrom, 210) } },
        Scenario { "WindTooStrongForAirspeed",
            { { W, TrueAirspeed, 50 }, { W, WindSpeed, 60 }, { W, WindAngle, 90 } },
            { Empty(W, Drift), Empty(W, GroundSpeed), Empty(W, Heading), Empty(W, Track) } },
        Scenario { "AirspeedZeroDerivesNoDrift",
            { { W, TrueAirspeed, 0 }, { W, WindSpeed, 20 }, { W, WindAngle, 30 } },
            { Empty(W, Drift), Empty(W, GroundSpeed) } },
        Scenario { "AirspeedAndWindZeroDerivesNoDrift",
            { { W, TrueAirspeed, 0 }, { W, WindSpeed, 0 }, { W, WindAngle, 0 } },
            { Empty(W, Drift), Empty(W, GroundSpeed) } },
        Scenario { "TailWindFromSpeeds",
            { { W, Track, 0 }, { W, TrueAirspeed, 100 }, { W, GroundSpeed, 110 }, { W, Drift, 0 } },
            { Computed(W, WindTo, 360), Computed(W, WindAngle, 360), Computed(W, WindSpeed, 10, 1e-9),
                Computed(W, Heading, 0), Computed(W, WindFrom, 180) } },
        Scenario { "HeadWindFromSpeeds",
            { { W, Track, 0 }, { W, TrueAirspeed, 100 }, { W, GroundSpeed, 90 }, { W, Drift, 0 } },
            { Computed(W, WindTo, 180), Computed(W, WindAngle, 180), Computed(W, WindSpeed, 10, 1e-9) } },
        // Rule 9 cuts the wind's angle to the track (63.97 degrees here) to
        // whole degrees, and the two speeds alone decide the wind's side.
        Scenario { "WindDirectionAgainstTravel",
            { { W, Track, 90 }, { W, TrueAirspeed, 100 }, { W, GroundSpeed, 90 }, { W, Drift, 10 } },
            { Computed(W, WindTo, 207), Computed(W, WindAngle, 117) } },
        Scenario { "NegativeDriftTurnsTheWindTheOtherWay",
            { { W, Track, 90 }, { W, TrueAirspeed, 100 }, { W, GroundSpeed, 90 }, { W, Drift, -10 } },
            { Computed(W, WindTo, 333) } },
        Scenario { "WindDirectionWithTravel",
            { { W, Track, 90 }, { W, TrueAirspeed, 100 }, { W, GroundSpeed, 110 }, { W, Drift, 10 } },
            { Computed(W, WindTo, 146), Computed(W, WindAngle, 56), Computed(W, WindSpeed, 20.60, 0.005), Computed(W, Heading, 80) } },
        // Over-determined input is never checked: the drift comes from rule
        // 13 (track minus heading), not from the wind by rule 14.
        Scenario { "DriftAlwaysFromTrackAndHeading",
            { { W, Track, 90 }, { W, Heading, 80 }, { W, TrueAirspeed, 100 }, { W, WindAngle, 90 }, { W, WindSpeed, 20 } },
            { Computed(W, Drift, 10, 1e-9), Computed(W, GroundSpeed, 98.48, 0.005), Computed(W, WindTo, 180) } },
        Scenario { "EnteredValuesAreNeverOverwritten",
            { { W, Track, 90 }, { W, Heading, 80 }, { W, Drift, 3 } },
            { Entered(W, Track, 90), Entered(W, Heading, 80), Entered(W, Drift, 3) } }),
    ScenarioName);

// A rule whose divisor is zero leaves its target Empty and counts as not
// fired; the sheet stays usable and holds only finite numbers.
INSTANTIATE_TEST_SUITE_P(ZeroDivisors, WindTriangle,
    testing::Values(
        Scenario { "AirspeedWithDriftOfNinety",
            { { W, GroundSpeed, 100 }, { W, WindSpeed, 20 }, { W, WindAngle, 0 }, { W, Drift, 90 } },
            { Empty(W, TrueAirspeed) } },
        Scenario { "AirspeedWithDriftOfMinusNinety",
            { { W, GroundSpeed, 100 }, { W, WindSpeed, 20 }, { W, WindAngle, 0 }, { W, Drift, -90 } },
            { Empty(W, TrueAirspeed) } },
        Scenario { "WindSpeedWithWindAngleOfNinetyAndNoDrift",
            { { W, GroundSpeed, 110 }, { W, TrueAirspeed, 100 }, { W, Drift, 0 }, { W, WindAngle, 90 } },
            { Empty(W, WindSpeed) } },
        Scenario { "WindSpeedWithWindAngleOf270AndNoDrift",
            { { W, GroundSpeed, 110 }, { W, TrueAirspeed, 100 }, { W, Drift, 0 }, { W, WindAngle, 270 } },
            { Empty(W, WindSpeed) } },
        // Rule 11 cannot divide by cos 90°, so rule 12 fills the slot.
        Scenario { "WindSpeedFromCrossTrackWhenAlongTrackFails",
            { { W, GroundSpeed, 110 }, { W, TrueAirspeed, 100 }, { W, Drift, 10 }, { W, WindAngle, 90 } },
            { Computed(W, WindSpeed, 20.838, 0.0005) } },
        Scenario { "WindDirectionWithNoDriftAndEqualSpeeds",
            { { W, Track, 0 }, { W, TrueAirspeed, 100 }, { W, GroundSpeed, 100 }, { W, Drift, 0 } },
            { Empty(W, WindTo), Empty(W, WindAngle), Empty(W, WindSpeed), Empty(W, WindFrom), Computed(W, Heading, 0) } },
        Scenario { "LaterEntryStillSolves",
            { { W, Track, 0 }, { W, TrueAirspeed, 100 }, { W, GroundSpeed, 100 }, { W, Drift, 0 }, { W, WindTo, 90 } },
            { Computed(W, WindAngle, 90), Computed(W, WindFrom, 270), Empty(W, WindSpeed) } }),
    ScenarioName);

// A new value typed into an entered slot replaces it, and everything that
// was derived from the old one is derived again.
TEST(SolveWind, ReenteringReplacesAndRederives)
{
    SheetPair pair;
    pair.Enter({ { W, Track, 90 }, { W, TrueAirspeed, 100 }, { W, WindTo, 180 }, { W, WindSpeed, 20 } });
    pair.Enter(W, WindSpeed, 0);
    pair.ExpectSlots({ Computed(W, Drift, 0, 1e-9), Computed(W, Heading, 90, 1e-9), Computed(W, GroundSpeed, 100, 1e-9) });
}

// Emptying the airspeed empties everything derived from it; the turn sheet
// keeps the ground speed and heading it was handed earlier.
TEST(SolveWind, EmptyingAirspeedEmptiesItsConsequences)
{
    SheetPair pair;
    pair.Enter({ { W, Track, 90 }, { W, TrueAirspeed, 100 }, { W, WindTo, 180 }, { W, WindSpeed, 20 } });
    pair.Clear(W, TrueAirspeed);
    pair.ExpectSlots({
        Empty(W, TrueAirspeed), Empty(W, Drift), Empty(W, Heading), Empty(W, GroundSpeed),
        Computed(W, WindAngle, 90), Computed(W, WindFrom, 0),
        Computed(Side::Turn, TurnSlot::GroundSpeed, 97.98, 0.005), Computed(Side::Turn, TurnSlot::Heading, 78.46, 0.005),
    });
}

TEST(SolveWind, DirectionRulesStandInOrder)
{
    // Rule 7 with the variation fills the direction before rule 8 could.
    SheetPair pair;
    pair.Enter({ { W, MagneticVariation, 10 }, { W, WindFrom, 350 } });
    pair.ExpectSlot(Computed(W, WindTo, 160));
    // Emptying the variation lets rule 8 take over at the next solve.
    pair.Clear(W, MagneticVariation);
    pair.ExpectSlot(Computed(W, WindTo, 170));
}

}
}
