#pragma once

#include <sheets/TurnSheet.h>
#include <sheets/TurnSolver.h>
#include <sheets/WindSheet.h>
#include <sheets/WindSolver.h>

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace Kestrom::Testing {

enum class Side {
    Wind,
    Turn,
};

// A value typed on the keypad into a row of one of the sheets.
struct Entry {
    Side side;
    int slot;
    double value;
};

// What a slot should hold afterwards. The value is the displayed one and is
// compared to within tolerance, which matches the precision the number is
// known to (2464.3 is compared to 0.05).
struct Expected {
    Side side;
    int slot;
    SlotState state;
    double value { 0.0 };
    double tolerance { 0.0 };
};

inline Expected Empty(Side side, int slot) { return { side, slot, SlotState::Empty }; }
inline Expected Entered(Side side, int slot, double value, double tolerance = 1e-9) { return { side, slot, SlotState::Entered, value, tolerance }; }
inline Expected Computed(Side side, int slot, double value, double tolerance = 1e-9) { return { side, slot, SlotState::Computed, value, tolerance }; }

// The two worksheets of one main window, linked, in the units a test needs;
// by default speeds in metres per second, distances in metres, times in
// seconds.
struct SheetPair {
    WindSheet wind;
    TurnSheet turn;

    explicit SheetPair(UnitChoice units = { SpeedUnit::MetresPerSecond, WindUnit::MetresPerSecond, DistanceUnit::Metres, TimeUnit::Seconds })
    {
        wind.units = units;
        turn.units = units;
        LinkSheets(wind, turn);
    }

    // The keypad's "OK" with a typed number.
    void Enter(Side side, int slot, double value)
    {
        if (side == Side::Wind)
            wind.SetSlot(slot, value, SlotState::Entered, ValueUnits::Display, Propagate::Yes);
        else
            turn.SetSlot(slot, value, SlotState::Entered, ValueUnits::Display, Propagate::Yes);
    }

    // The keypad's "OK" on an empty entry line.
    void Clear(Side side, int slot)
    {
        if (side == Side::Wind)
            wind.SetSlot(slot, 0.0, SlotState::Empty, ValueUnits::Display, Propagate::Yes);
        else
            turn.SetSlot(slot, 0.0, SlotState::Empty, ValueUnits::Display, Propagate::Yes);
    }

    void Enter(std::vector<Entry> const& entries)
    {
        for (auto const& entry : entries)
            Enter(entry.side, entry.slot, entry.value);
    }

    SlotState state(Side side, int slot) const { return side == Side::Wind ? wind.state(slot) : turn.state(slot); }
    double displayValue(Side side, int slot) const { return side == Side::Wind ? wind.displayValue(slot) : turn.displayValue(slot); }

    void ExpectSlot(Expected const& expected) const
    {
        char const* sheet = expected.side == Side::Wind ? "wind" : "turn";
        SCOPED_TRACE(std::string(sheet) + " slot " + std::to_string(expected.slot));
        SlotState actual = state(expected.side, expected.slot);
        EXPECT_STREQ(SlotStateName(actual), SlotStateName(expected.state));
        if (expected.state != SlotState::Empty)
            EXPECT_NEAR(displayValue(expected.side, expected.slot), expected.value, expected.tolerance);
        else
            EXPECT_EQ(displayValue(expected.side, expected.slot), 0.0);
    }

    void ExpectSlots(std::vector<Expected> const& expectations) const
    {
        for (auto const& expected : expectations)
            ExpectSlot(expected);
    }
};

// Every number of every slot is finite: no solve may store anything else.
inline void ExpectAllFinite(SheetPair const& pair)
{
    for (int slot = 0; slot < WindSheet::slotCount; ++slot) {
        EXPECT_TRUE(std::isfinite(pair.wind.displayValue(slot))) << "wind slot " << slot;
        EXPECT_TRUE(std::isfinite(pair.wind.internalValue(slot))) << "wind slot " << slot;
        EXPECT_TRUE(std::isfinite(pair.wind.radians(slot))) << "wind slot " << slot;
    }
    for (int slot = 0; slot < TurnSheet::slotCount; ++slot) {
        EXPECT_TRUE(std::isfinite(pair.turn.displayValue(slot))) << "turn slot " << slot;
        EXPECT_TRUE(std::isfinite(pair.turn.internalValue(slot))) << "turn slot " << slot;
        EXPECT_TRUE(std::isfinite(pair.turn.radians(slot))) << "turn slot " << slot;
    }
    EXPECT_TRUE(std::isfinite(pair.turn.nextHeading));
    EXPECT_TRUE(std::isfinite(pair.turn.nextOverfly));
}

// One row of a scenario table: entries typed in order, the slots afterwards.
struct Scenario {
    char const* name;
    std::vector<Entry> entries;
    std::vector<Expected> expected;
};

inline std::ostream& operator<<(std::ostream& out, Scenario const& scenario) { return out << scenario.name; }

inline std::string ScenarioName(testing::TestParamInfo<Scenario> const& info) { return info.param.name; }

}
