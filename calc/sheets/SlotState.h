#pragma once

#include <cstdint>

namespace Kestrom {

// What a slot holds. The numeric values are part of the undo history's
// snapshot format, so they must not change.
enum class SlotState : std::uint8_t {
    Empty = 0,    // no value; every number of the slot is 0
    Entered = 1,  // typed by the user, or restored or handed over as typed
    Computed = 2, // derived by a solver, which discards it again when it starts
};

inline bool IsKnown(SlotState state) { return state != SlotState::Empty; }

// Which side of a slot the value given to SetSlot is in.
enum class ValueUnits : std::uint8_t {
    Display,  // the unit the user chose for the slot's quantity
    Internal, // degrees, metres per second, metres, seconds
};

// Whether a store re-solves and hands shared values to the partner sheet.
// A solver stores with Yes (no nested solve, but the hand-over happens); a
// hand-over arrives with No, so it is never handed back.
enum class Propagate : std::uint8_t {
    No,
    Yes,
};

}
