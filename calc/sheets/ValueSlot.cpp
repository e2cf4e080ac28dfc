#include "ValueSlot.h"

#include <cmath>

namespace Kestrom {

void ClearSlot(ValueSlot& slot)
{
    slot.displayValue = 0.0;
    slot.internalValue = 0.0;
    slot.radians = 0.0;
    slot.state = SlotState::Empty;
}

void ResetSlot(ValueSlot& slot, SlotTraits const& traits)
{
    ClearSlot(slot);
    slot.label = traits.label;
    slot.rowTop = traits.rowTop;
}

std::optional<double> StoreIntoSlot(ValueSlot& slot, SlotTraits const& traits, UnitChoice const& units, double value, SlotState state, ValueUnits side)
{
    if (state == SlotState::Empty) {
        ClearSlot(slot);
        return 0.0;
    }
    if (!std::isfinite(value))
        return std::nullopt;

    value = ApplySignRule(traits.signRule, value);

    double displayValue = value;
    double internalValue = value;
    double radians = 0.0;
    if (traits.unitClass == UnitClass::Angle) {
        radians = value * radiansPerDegree;
    } else if (side == ValueUnits::Internal) {
        displayValue = value * DisplayFactor(traits.unitClass, units);
    } else {
        internalValue = value * InternalFactor(traits.unitClass, units);
    }
    if (!std::isfinite(displayValue) || !std::isfinite(internalValue) || !std::isfinite(radians))
        return std::nullopt;

    slot.displayValue = displayValue;
    slot.internalValue = internalValue;
    slot.radians = radians;
    slot.state = state;
    return value;
}

void ReapplySlotUnits(ValueSlot& slot, SlotTraits const& traits, UnitChoice const& units)
{
    if (traits.unitClass == UnitClass::Angle)
        return;
    double internalValue = slot.displayValue * InternalFactor(traits.unitClass, units);
    // Only a number near the end of the double range can overflow here; it
    // cannot mean anything in the new unit, so the slot is emptied rather
    // than made to hold an infinity.
    if (!std::isfinite(internalValue)) {
        ClearSlot(slot);
        return;
    }
    slot.internalValue = internalValue;
}

}
