#include "WindSheet.h"

#include "base/Assert.h"
#include "FormatValue.h"
#include "TurnSheet.h"
#include "WindSolver.h"

namespace Kestrom {

namespace {

constexpr std::array<SlotTraits, WindSheet::slotCount> windSlotTable { {
    { "Путевой угол", 24, SignRule::Direction, UnitClass::Angle, TurnSlot::Track },
    { "Курс", 38, SignRule::Direction, UnitClass::Angle, TurnSlot::Heading },
    { "Истинная", 52, SignRule::Magnitude, UnitClass::Speed, noPartnerSlot },
    { "Путевая", 66, SignRule::Magnitude, UnitClass::Speed, TurnSlot::GroundSpeed },
    { "Навигационный", 119, SignRule::Direction, UnitClass::Angle, noPartnerSlot },
    { "Метео", 133, SignRule::Direction, UnitClass::Angle, noPartnerSlot },
    { "Угол ветра", 147, SignRule::Direction, UnitClass::Angle, noPartnerSlot },
    { "Скорость", 161, SignRule::Magnitude, UnitClass::Wind, noPartnerSlot },
    { "Угол сноса", 175, SignRule::Signed, UnitClass::Angle, noPartnerSlot },
    { "Маг. склонение", 205, SignRule::None, UnitClass::Angle, noPartnerSlot },
} };

}

WindSheet::WindSheet()
{
    Reset();
}

ValueSlot const& WindSheet::slot(int index) const
{
    NAVKIT_ASSERT(index >= 0 && index < slotCount);
    return m_slots[index];
}

std::string WindSheet::text(int index) const
{
    return FormatValue(displayValue(index));
}

void WindSheet::SetSlot(int index, double value, SlotState state, ValueUnits side, Propagate propagate)
{
    NAVKIT_ASSERT(index >= 0 && index < slotCount);
    SlotTraits const& traits = windSlotTable[index];
    auto stored = StoreIntoSlot(m_slots[index], traits, units, value, state, side);
    if (!stored)
        return;

    // The solver's own stores must not start another solve; every other
    // store, an emptying one or a hand-over included, re-solves the sheet.
    bool isSolverStore = state == SlotState::Computed && propagate == Propagate::Yes;
    if (!isSolverStore)
        SolveWind(*this);

    if (propagate == Propagate::Yes && traits.partnerSlot != noPartnerSlot && m_turnSheet) {
        // Emptying a shared slot may let the solve derive it anew, and that
        // solve has already handed the derived value over; passing the
        // emptying on afterwards would wipe it from the turn sheet and leave
        // the two sheets disagreeing.
        bool rederived = state == SlotState::Empty && m_slots[index].state == SlotState::Computed;
        if (!rederived)
            m_turnSheet->SetSlot(traits.partnerSlot, *stored, state, side, Propagate::No);
    }
}

void WindSheet::Reset()
{
    for (int index = 0; index < slotCount; ++index)
        ResetSlot(m_slots[index], windSlotTable[index]);
    selectedRow = -1;
    rowPressed = 0;
    cachedHeading = noCachedDirection;
    cachedTrack = noCachedDirection;
    cachedWind = noCachedDirection;
}

void WindSheet::ReapplyUnits()
{
    for (int index : { WindSlot::TrueAirspeed, WindSlot::GroundSpeed, WindSlot::WindSpeed })
        ReapplySlotUnits(m_slots[index], windSlotTable[index], units);
}

void WindSheet::DiscardComputedSlots()
{
    for (auto& slot : m_slots) {
        if (slot.state == SlotState::Computed)
            ClearSlot(slot);
    }
}

void LinkSheets(WindSheet& windSheet, TurnSheet& turnSheet)
{
    windSheet.m_turnSheet = &turnSheet;
    turnSheet.m_windSheet = &windSheet;
}

}
