#include "WindSheet.h"

#include "FlightSheet.h"
#include "TurnSheet.h"
#include "WindSolver.h"

namespace Kestrom {

namespace {

constexpr WindSheet::SlotTable windSlotTable { {
    { "Путевой угол", 24, SignRule::Direction, UnitClass::Angle, TurnSlot::Track },
    { "Курс", 38, SignRule::Direction, UnitClass::Angle, TurnSlot::Heading },
    { "Истинная", 52, SignRule::Magnitude, UnitClass::Speed, noPartnerSlot },
    { "Путевая", 66, SignRule::Magnitude, UnitClass::Speed, TurnSlot::GroundSpeed },
    { "Навигационный", 119, SignRule::Direction, UnitClass::Angle, noPartnerSlot },
    { "Метео", 133, SignRule::Direction, UnitClass::Angle, noPartnerSlot },
    { "Угол ветра", 147, SignRule::Direction, UnitClass::Angle, noPartnerSlot, FullTurn::ShownAsZero },
    { "Скорость", 161, SignRule::Magnitude, UnitClass::Wind, noPartnerSlot, FullTurn::ShownAs360, "Скорость ветра" },
    { "Угол сноса", 175, SignRule::Signed, UnitClass::Angle, noPartnerSlot },
    { "Маг. склонение", 205, SignRule::None, UnitClass::Angle, noPartnerSlot },
} };

}

WindSheet::WindSheet()
    : Worksheet(windSlotTable)
{
    Reset();
}

void WindSheet::SetSlot(int index, double value, SlotState state, ValueUnits side, Propagate propagate, Derivation const& how)
{
    auto stored = StoreSlot(index, value, state, side, how);
    if (!stored)
        return;
    m_heldFromFlight[std::size_t(index)] = false;

    // An emptying store and a hand-over re-solve the sheet too.
    if (!IsSolverStore(state, propagate))
        SolveWind(*this);

    // A value from the turn sheet goes on to the flight sheet, which shares
    // the ground speed with both, and never back.
    HandOver(index, *stored, state, side, propagate == Propagate::Yes ? HandTo::TurnAndFlight : HandTo::Flight);
}

void WindSheet::TakeFromFlight(int index, double value, SlotState state, ValueUnits side, Derivation const& how)
{
    NAVKIT_ASSERT(index == WindSlot::TrueAirspeed || index == WindSlot::GroundSpeed);
    auto stored = StoreSlot(index, value, state, side, how);
    if (!stored)
        return;
    m_heldFromFlight[std::size_t(index)] = state == SlotState::Computed;
    SolveWind(*this);
    HandOver(index, *stored, state, side, HandTo::Turn);
}

namespace {

int FlightSlotOf(int windSlot)
{
    switch (windSlot) {
    case WindSlot::TrueAirspeed:
        return FlightSlot::TrueAirspeed;
    case WindSlot::GroundSpeed:
        return FlightSlot::GroundSpeed;
    default:
        return noPartnerSlot;
    }
}

}

void WindSheet::HandOver(int index, double value, SlotState state, ValueUnits side, HandTo to)
{
    // Emptying a shared slot may let the solve derive it anew, and that
    // solve has already handed the derived value over; passing the emptying
    // on afterwards would wipe it from the other sheets and leave them
    // disagreeing.
    if (state == SlotState::Empty && m_slots[index].state == SlotState::Computed)
        return;
    int turnSlot = traits(index).partnerSlot;
    if (to != HandTo::Flight && turnSlot != noPartnerSlot && m_turnSheet)
        m_turnSheet->SetSlot(turnSlot, value, state, side, Propagate::No, m_derivations[index]);
    int flightSlot = FlightSlotOf(index);
    if (to != HandTo::Turn && flightSlot != noPartnerSlot && m_flightSheet)
        m_flightSheet->SetSlot(flightSlot, value, state, side, Propagate::No, m_derivations[index]);
}

void WindSheet::Reset()
{
    ResetSlotsAndPage();
    m_heldFromFlight.fill(false);
    cachedHeading = noCachedDirection;
    cachedTrack = noCachedDirection;
    cachedWind = noCachedDirection;
}

void WindSheet::ReapplyUnits()
{
    for (int index : { WindSlot::TrueAirspeed, WindSlot::GroundSpeed, WindSlot::WindSpeed }) {
        if (m_heldFromFlight[std::size_t(index)])
            ShowInCurrentUnits(index);
        else
            ReapplyUnitsOf(index);
    }
}

void WindSheet::DiscardComputedSlots()
{
    for (int index = 0; index < slotCount; ++index) {
        if (m_slots[index].state == SlotState::Computed && !m_heldFromFlight[std::size_t(index)])
            DiscardSlot(index);
    }
}

void WindSheet::WithdrawFromFlight()
{
    if (!m_flightSheet)
        return;
    for (int index : { WindSlot::TrueAirspeed, WindSlot::GroundSpeed }) {
        int const flightSlot = FlightSlotOf(index);
        bool const stale = m_slots[index].state == SlotState::Empty && m_flightSheet->isHandedIn(flightSlot);
        if (stale)
            m_flightSheet->SetSlot(flightSlot, 0.0, SlotState::Empty, ValueUnits::Display, Propagate::No);
    }
}

void LinkSheets(WindSheet& windSheet, TurnSheet& turnSheet)
{
    windSheet.m_turnSheet = &turnSheet;
    turnSheet.m_windSheet = &windSheet;
}

}
