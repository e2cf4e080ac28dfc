// The true airspeed and the ground speed between the flight sheet and the
// two sheets of the wind triangle and the turn.

#include "SheetPair.h"

#include <sheets/FlightSheet.h>
#include <sheets/FlightSolver.h>

#include <gtest/gtest.h>

namespace Kestrom::Testing {
namespace {

constexpr Side W = Side::Wind;
constexpr Side T = Side::Turn;

struct ThreeSheets : SheetPair {
    FlightSheet flight;

    ThreeSheets()
    {
        flight.units = wind.units;
        LinkFlightSheet(wind, flight);
    }

    void EnterFlight(int slot, double value) { flight.SetSlot(slot, value, SlotState::Entered, ValueUnits::Display, Propagate::Yes); }
    void ClearFlight(int slot) { flight.SetSlot(slot, 0.0, SlotState::Empty, ValueUnits::Display, Propagate::Yes); }

    void ExpectFlight(int slot, SlotState state, double value = 0.0) const
    {
        SCOPED_TRACE("flight slot " + std::to_string(slot));
        EXPECT_STREQ(SlotStateName(flight.state(slot)), SlotStateName(state));
        EXPECT_NEAR(flight.displayValue(slot), value, 1e-9);
    }
};

// A wind triangle that needs only the airspeed: track 90, wind from the
// north at 20 m/s.
void EnterWindWithoutAirspeed(ThreeSheets& sheets)
{
    sheets.Enter(W, WindSlot::Track, 90);
    sheets.Enter(W, WindSlot::WindFrom, 0);
    sheets.Enter(W, WindSlot::WindSpeed, 20);
}

// The true airspeed found from the instrument solves the wind triangle; the
// ground speed it gives comes back and times the leg.
TEST(FlightHandOver, TrueAirspeedFromTheInstrumentSolvesTheWindAndTimesTheLeg)
{
    ThreeSheets sheets;
    EnterWindWithoutAirspeed(sheets);
    sheets.EnterFlight(FlightSlot::PressureAltitude, 0);
    sheets.EnterFlight(FlightSlot::Temperature, 15);
    sheets.EnterFlight(FlightSlot::Distance, 30000);
    sheets.EnterFlight(FlightSlot::IndicatedAirspeed, 100);

    // On a standard day at sea level the true airspeed is the indicated.
    sheets.ExpectSlot(Computed(W, WindSlot::TrueAirspeed, 100, 1e-9));
    EXPECT_TRUE(sheets.wind.holdsFromFlight(WindSlot::TrueAirspeed));
    // Each value travels with the record of how it was found.
    ASSERT_TRUE(sheets.wind.derivation(WindSlot::TrueAirspeed).IsFound());
    EXPECT_EQ(sheets.wind.derivation(WindSlot::TrueAirspeed).rule()->name, "flight.2.trueOfMach");
    ASSERT_TRUE(sheets.flight.derivation(FlightSlot::GroundSpeed).IsFound());
    EXPECT_EQ(sheets.flight.derivation(FlightSlot::GroundSpeed).rule()->name,
        sheets.wind.derivation(WindSlot::GroundSpeed).rule()->name);
    // Across a 20 m/s wind at 100 m/s: √(100² − 20²) along the track.
    double const groundSpeed = std::sqrt(100.0 * 100 - 20 * 20);
    sheets.ExpectSlots({ Computed(W, WindSlot::GroundSpeed, groundSpeed, 1e-9), Computed(T, TurnSlot::GroundSpeed, groundSpeed, 1e-9) });
    sheets.ExpectFlight(FlightSlot::GroundSpeed, SlotState::Computed, groundSpeed);
    EXPECT_TRUE(sheets.flight.isHandedIn(FlightSlot::GroundSpeed));
    sheets.ExpectFlight(FlightSlot::Time, SlotState::Computed, 30000 / groundSpeed);

    // Another solve of the wind sheet keeps the airspeed it was given.
    sheets.Enter(W, WindSlot::WindSpeed, 10);
    sheets.ExpectSlot(Computed(W, WindSlot::TrueAirspeed, 100, 1e-9));
    double const slower = std::sqrt(100.0 * 100 - 10 * 10);
    sheets.ExpectFlight(FlightSlot::Time, SlotState::Computed, 30000 / slower);

    // Without the instrument's speed the flight sheet takes its airspeed back.
    sheets.ClearFlight(FlightSlot::IndicatedAirspeed);
    sheets.ExpectSlot(Empty(W, WindSlot::TrueAirspeed));
    EXPECT_FALSE(sheets.wind.holdsFromFlight(WindSlot::TrueAirspeed));
    sheets.ExpectFlight(FlightSlot::TrueAirspeed, SlotState::Empty);
}

// A true airspeed typed on the wind page gives the indicated one to fly.
TEST(FlightHandOver, TrueAirspeedTypedOnTheWindPageGivesTheIndicatedSpeed)
{
    ThreeSheets sheets;
    sheets.EnterFlight(FlightSlot::PressureAltitude, 0);
    sheets.EnterFlight(FlightSlot::Temperature, 15);
    sheets.Enter(W, WindSlot::TrueAirspeed, 120);
    sheets.ExpectFlight(FlightSlot::TrueAirspeed, SlotState::Entered, 120);
    EXPECT_NEAR(sheets.flight.displayValue(FlightSlot::IndicatedAirspeed), 120, 1e-9);
    EXPECT_EQ(sheets.flight.state(FlightSlot::IndicatedAirspeed), SlotState::Computed);
}

// A ground speed typed on any page reaches the other two.
TEST(FlightHandOver, GroundSpeedTypedAnywhereReachesEveryPage)
{
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        ThreeSheets sheets;
        if (page == 0)
            sheets.Enter(W, WindSlot::GroundSpeed, 200);
        else if (page == 1)
            sheets.Enter(T, TurnSlot::GroundSpeed, 200);
        else
            sheets.EnterFlight(FlightSlot::GroundSpeed, 200);
        sheets.ExpectSlots({ Entered(W, WindSlot::GroundSpeed, 200), Entered(T, TurnSlot::GroundSpeed, 200) });
        sheets.ExpectFlight(FlightSlot::GroundSpeed, SlotState::Entered, 200);

        if (page == 2)
            sheets.ClearFlight(FlightSlot::GroundSpeed);
        else
            sheets.Clear(page == 0 ? W : T, page == 0 ? WindSlot::GroundSpeed : TurnSlot::GroundSpeed);
        sheets.ExpectSlots({ Empty(W, WindSlot::GroundSpeed), Empty(T, TurnSlot::GroundSpeed) });
        sheets.ExpectFlight(FlightSlot::GroundSpeed, SlotState::Empty);
    }
}

// A ground speed found from a timed leg reaches the wind and turn pages,
// where it solves the triangle for the airspeed.
TEST(FlightHandOver, GroundSpeedOfATimedLegSolvesTheTriangle)
{
    ThreeSheets sheets;
    sheets.Enter(W, WindSlot::Track, 90);
    sheets.Enter(W, WindSlot::Heading, 90);
    sheets.Enter(W, WindSlot::WindFrom, 270);
    sheets.Enter(W, WindSlot::WindSpeed, 10);
    sheets.EnterFlight(FlightSlot::Distance, 66000);
    sheets.EnterFlight(FlightSlot::Time, 600);
    sheets.ExpectSlots({ Computed(W, WindSlot::GroundSpeed, 110), Computed(T, TurnSlot::GroundSpeed, 110),
        Computed(W, WindSlot::TrueAirspeed, 100, 1e-9) });
    // The airspeed the wind page found reaches the flight sheet as its own.
    sheets.ExpectFlight(FlightSlot::TrueAirspeed, SlotState::Computed, 100);
    EXPECT_TRUE(sheets.flight.isHandedIn(FlightSlot::TrueAirspeed));
    ExpectAllFinite(sheets);

    // Without the distance there is no ground speed, the wind page finds no
    // airspeed, and the flight sheet keeps none of it.
    sheets.ClearFlight(FlightSlot::Distance);
    sheets.ExpectSlots({ Empty(W, WindSlot::GroundSpeed), Empty(W, WindSlot::TrueAirspeed) });
    sheets.ExpectFlight(FlightSlot::GroundSpeed, SlotState::Empty);
    sheets.ExpectFlight(FlightSlot::TrueAirspeed, SlotState::Empty);
    EXPECT_FALSE(sheets.flight.isHandedIn(FlightSlot::TrueAirspeed));
}

}
}
