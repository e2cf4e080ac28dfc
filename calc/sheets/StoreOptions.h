#pragma once

#include <cstdint>

namespace Kestrom {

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
