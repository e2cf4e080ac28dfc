#include "SheetPair.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>

namespace Kestrom::Testing {
namespace {

constexpr Side W = Side::Wind;
constexpr Side T = Side::Turn;

struct SharedSlot {
    int windSlot;
    int turnSlot;
    double typed;
    double stored;
};

class SharedSlots : public testing::TestWithParam<SharedSlot> { };

// A typed value arrives on the other sheet as typed, after its sign rule.
TEST_P(SharedSlots, EntryOnWindSheetArrivesEntered)
{
    auto const& c = GetParam();
    SheetPair pair;
    pair.Enter(W, c.windSlot, c.typed);
    pair.ExpectSlots({ Entered(W, c.windSlot, c.stored), Entered(T, c.turnSlot, c.stored) });
}

TEST_P(SharedSlots, EntryOnTurnSheetArrivesEntered)
{
    auto const& c = GetParam();
    SheetPair pair;
    pair.Enter(T, c.turnSlot, c.typed);
    pair.ExpectSlots({ Entered(T, c.turnSlot, c.stored), Entered(W, c.windSlot, c.stored) });
}

TEST_P(SharedSlots, EmptyingEmptiesThePartner)
{
    auto const& c = GetParam();
    SheetPair pair;
    pair.Enter(W, c.windSlot, c.typed);
    pair.Clear(W, c.windSlot);
    pair.ExpectSlots({ Empty(W, c.windSlot), Empty(T, c.turnSlot) });

    pair.Enter(T, c.turnSlot, c.typed);
    pair.Clear(T, c.turnSlot);
    pair.ExpectSlots({ Empty(W, c.windSlot), Empty(T, c.turnSlot) });
}

INSTANTIATE_TEST_SUITE_P(TrackHeadingGroundSpeed, SharedSlots,
    testing::Values(
        SharedSlot { WindSlot::Track, TurnSlot::Track, 370, 10 },
        SharedSlot { WindSlot::Heading, TurnSlot::Heading, -10, 350 },
        SharedSlot { WindSlot::GroundSpeed, TurnSlot::GroundSpeed, -120, 120 }));

TEST(CrossSheet, UnsharedSlotsStayOnTheirSheet)
{
    SheetPair pair;
    pair.Enter({ { T, TurnSlot::GroundSpeed, 100 }, { T, TurnSlot::Radius, 2000 } });
    pair.Enter({ { W, WindSlot::TrueAirspeed, 100 }, { W, WindSlot::WindSpeed, 20 } });
    pair.ExpectSlots({ Entered(T, TurnSlot::GroundSpeed, 100), Entered(T, TurnSlot::Radius, 2000), Computed(T, TurnSlot::Bank, 27.0, 0.05) });
    pair.Clear(W, WindSlot::TrueAirspeed);
    pair.Clear(W, WindSlot::WindSpeed);
    pair.ExpectSlots({ Entered(T, TurnSlot::GroundSpeed, 100), Computed(T, TurnSlot::Bank, 27.0, 0.05) });
    pair.Enter(T, TurnSlot::Distance, 5000);
    pair.ExpectSlots({ Empty(W, WindSlot::TrueAirspeed), Entered(W, WindSlot::GroundSpeed, 100) });
}

// A derived heading and ground speed reach the turn sheet as Computed, and
// the turn sheet's own solves leave them alone.
TEST(CrossSheet, ComputedHandOverSurvivesTheReceivingSolver)
{
    SheetPair pair;
    pair.Enter({ { W, WindSlot::Track, 90 }, { W, WindSlot::TrueAirspeed, 100 }, { W, WindSlot::WindTo, 180 }, { W, WindSlot::WindSpeed, 20 } });
    std::vector<Expected> handedOver {
        Entered(T, TurnSlot::Track, 90),
        Computed(T, TurnSlot::Heading, 78.46, 0.005),
        Computed(T, TurnSlot::GroundSpeed, 97.98, 0.005),
    };
    pair.ExpectSlots(handedOver);

    pair.Enter({ { T, TurnSlot::Distance, 20000 }, { T, TurnSlot::NextTrack, 180 }, { T, TurnSlot::Radius, 2000 } });
    SolveTurn(pair.turn);
    pair.ExpectSlots(handedOver);
    // They took part in the solve: the time to the turn start uses the
    // handed ground speed, and the turn starts from the handed heading.
    ASSERT_EQ(pair.turn.state(TurnSlot::Lead), SlotState::Computed);
    double lead = pair.turn.internalValue(TurnSlot::Lead);
    pair.ExpectSlot(Computed(T, TurnSlot::TimeToTurn, (20000 - lead) / 97.98, 0.005));
    EXPECT_TRUE(pair.turn.nextHeadingValid);
}

// A value typed on the turn sheet goes to the wind sheet, whose solve hands
// the derived heading and ground speed back once.
TEST(CrossSheet, MirrorPathHandsDerivedValuesBack)
{
    SheetPair pair;
    pair.Enter({ { W, WindSlot::TrueAirspeed, 100 }, { W, WindSlot::WindTo, 180 }, { W, WindSlot::WindSpeed, 20 } });
    pair.Enter(T, TurnSlot::Track, 90);
    pair.ExpectSlots({
        Entered(W, WindSlot::Track, 90),
        Computed(W, WindSlot::Heading, 78.46, 0.005),
        Computed(T, TurnSlot::Heading, 78.46, 0.005),
        Computed(T, TurnSlot::GroundSpeed, 97.98, 0.005),
    });
}

// Both sheets share the speed unit, so a typed ground speed means the same
// on both; a derived one is handed in internal units and shown alike.
TEST(CrossSheet, GroundSpeedKeepsItsUnitSide)
{
    SheetPair pair({ SpeedUnit::KilometresPerHour, WindUnit::MetresPerSecond, DistanceUnit::Metres, TimeUnit::Seconds });
    pair.Enter(T, TurnSlot::GroundSpeed, 360);
    EXPECT_EQ(pair.wind.displayValue(WindSlot::GroundSpeed), 360.0);
    EXPECT_DOUBLE_EQ(pair.wind.internalValue(WindSlot::GroundSpeed), 100.0);
    EXPECT_DOUBLE_EQ(pair.turn.internalValue(TurnSlot::GroundSpeed), 100.0);
}

// Emptying a typed ground speed that the wind triangle then derives by
// itself: the derived value reaches the turn sheet and stays there, so both
// sheets show the same ground speed.
TEST(CrossSheet, EmptiedSlotDerivedAgainStaysShared)
{
    SheetPair pair;
    pair.Enter({ { W, WindSlot::TrueAirspeed, 100 }, { W, WindSlot::Drift, 0 }, { W, WindSlot::WindSpeed, 0 }, { W, WindSlot::WindAngle, 0 } });
    pair.ExpectSlot(Computed(T, TurnSlot::GroundSpeed, 100));
    pair.Enter(W, WindSlot::GroundSpeed, 120);
    pair.ExpectSlot(Entered(T, TurnSlot::GroundSpeed, 120));
    pair.Clear(W, WindSlot::GroundSpeed);
    pair.ExpectSlots({ Computed(W, WindSlot::GroundSpeed, 100), Computed(T, TurnSlot::GroundSpeed, 100) });
}

// An undo restore re-enters every Entered value after a Reset of both sheets;
// the derived values come back by themselves.
TEST(CrossSheet, ReenteringAfterResetRestoresTheDerivedValues)
{
    SheetPair pair;
    std::vector<Entry> entries { { W, WindSlot::Track, 90 }, { W, WindSlot::TrueAirspeed, 100 }, { W, WindSlot::WindTo, 180 }, { W, WindSlot::WindSpeed, 20 },
        { T, TurnSlot::NextTrack, 180 }, { T, TurnSlot::Radius, 2000 }, { T, TurnSlot::Distance, 30000 } };
    pair.Enter(entries);
    double lead = pair.turn.internalValue(TurnSlot::Lead);
    double time = pair.turn.internalValue(TurnSlot::TimeToTurn);
    ASSERT_EQ(pair.turn.state(TurnSlot::Lead), SlotState::Computed);

    pair.wind.Reset();
    pair.turn.Reset();
    pair.Enter(entries);
    EXPECT_EQ(pair.turn.internalValue(TurnSlot::Lead), lead);
    EXPECT_EQ(pair.turn.internalValue(TurnSlot::TimeToTurn), time);
    ExpectAllFinite(pair);
}

}
}

namespace Kestrom::Testing {
namespace {

// Typing edge values into random rows of both sheets, in the units the user
// may pick, never leaves a number that is not finite on either sheet.
TEST(CrossSheet, EdgeValuesNeverStoreNonFiniteNumbers)
{
    double const edgeValues[] = { 0, 90, 180, 270, 360, -90, 45, 0.0000001, 99999999, 100, 100.0000001, 20, -180 };
    std::mt19937 random(20240611);
    for (auto units : { UnitChoice {}, UnitChoice { SpeedUnit::Knots, WindUnit::KilometresPerHour, DistanceUnit::NauticalMiles, TimeUnit::Hours } }) {
        SheetPair pair(units);
        for (int step = 0; step < 3000; ++step) {
            bool onWind = random() % 2 == 0;
            int slot = static_cast<int>(random() % (onWind ? WindSheet::slotCount : TurnSheet::slotCount));
            Side side = onWind ? Side::Wind : Side::Turn;
            if (random() % 5 == 0)
                pair.Clear(side, slot);
            else
                pair.Enter(side, slot, edgeValues[random() % std::size(edgeValues)]);
            ExpectAllFinite(pair);
            if (HasFailure())
                FAIL() << "after step " << step;
        }
    }
}

TEST(SetSlotDeathTest, SlotNumberOutOfRangeIsAProgrammerError)
{
    WindSheet wind;
    TurnSheet turn;
    EXPECT_DEATH(wind.SetSlot(WindSheet::slotCount, 1, SlotState::Entered, ValueUnits::Display, Propagate::Yes), "NAVKIT_ASSERT");
    EXPECT_DEATH(turn.SetSlot(-1, 1, SlotState::Entered, ValueUnits::Display, Propagate::Yes), "NAVKIT_ASSERT");
    EXPECT_DEATH((void)wind.state(-1), "NAVKIT_ASSERT");
}

}
}
