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

// The state's name, as the state dump writes it.
constexpr char const* SlotStateName(SlotState state)
{
    switch (state) {
    case SlotState::Empty:
        return "Empty";
    case SlotState::Entered:
        return "Entered";
    case SlotState::Computed:
        return "Computed";
    }
    return "Empty";
}

}
