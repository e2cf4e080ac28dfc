#include "TurnSheet.h"

#include "base/Assert.h"
#include "FormatValue.h"
#include "TurnSolver.h"
#include "WindSheet.h"

namespace Kestrom {

namespace {

constexpr std::array<SlotTraits, TurnSheet::slotCount> turnSlotTable { {
    { "Путевой угол", 24, SignRule::Direction, UnitClass::Angle, WindSlot::Track },
    { "Путевая", 38, SignRule::Magnitude, UnitClass::Speed, WindSlot::GroundSpeed },
    { "Текущий курс", 52, SignRule::Direction, UnitClass::Angle, WindSlot::Heading },
    { "Расстояние", 66, SignRule::Magnitude, UnitClass::Distance, noPartnerSlot },
    { "Линия пролета", 80, SignRule::Magnitude, UnitClass::Distance, noPartnerSlot },
    { "Время до ЛУР", 94, SignRule::Magnitude, UnitClass::Time, noPartnerSlot },
    { "Следующий ПУ", 147, SignRule::Direction, UnitClass::Angle, noPartnerSlot },
    { "Крен", 161, SignRule::Magnitude, UnitClass::Angle, noPartnerSlot },
    { "ЛУРштиль", 175, SignRule::Magnitude, UnitClass::Distance, noPartnerSlot },
    { "ЛУР", 189, SignRule::None, UnitClass::Distance, noPartnerSlot },
    { "Время", 203, SignRule::None, UnitClass::Time, noPartnerSlot },
    { "Радиус", 217, SignRule::None, UnitClass::Distance, noPartnerSlot },
} };

constexpr std::array derivedResultSlots {
    TurnSlot::TimeToTurn, TurnSlot::Bank, TurnSlot::CalmLead, TurnSlot::Lead, TurnSlot::TurnTime, TurnSlot::Radius,
};

}

TurnSheet::TurnSheet()
{
    Reset();
}

ValueSlot const& TurnSheet::slot(int index) const
{
    NAVKIT_ASSERT(index >= 0 && index < slotCount);
    return m_slots[index];
}

std::string TurnSheet::text(int index) const
{
    return FormatValue(displayValue(index));
}

void TurnSheet::SetSlot(int index, double value, SlotState state, ValueUnits side, Propagate propagate)
{
    NAVKIT_ASSERT(index >= 0 && index < slotCount);
    SlotTraits const& traits = turnSlotTable[index];
    auto stored = StoreIntoSlot(m_slots[index], traits, units, value, state, side);
    if (!stored)
        return;

    // This sheet is solved before the value travels on, so an entry here
    // is already reflected when the wind sheet's solve hands values back.
    bool isSolverStore = state == SlotState::Computed && propagate == Propagate::Yes;
    if (!isSolverStore)
        SolveTurn(*this);

    if (propagate == Propagate::Yes && traits.partnerSlot != noPartnerSlot && m_windSheet)
        m_windSheet->SetSlot(traits.partnerSlot, *stored, state, side, Propagate::No);
}

void TurnSheet::Reset()
{
    for (int index = 0; index < slotCount; ++index)
        ResetSlot(m_slots[index], turnSlotTable[index]);
    selectedRow = -1;
    rowPressed = 0;
    nextOverfly = 0.0;
    nextOverflyValid = false;
    nextHeading = 0.0;
    nextHeadingValid = false;
}

void TurnSheet::ReapplyUnits()
{
    for (int index = 0; index < slotCount; ++index)
        ReapplySlotUnits(m_slots[index], turnSlotTable[index], units);
}

void TurnSheet::DiscardComputedResults()
{
    for (int index : derivedResultSlots) {
        if (m_slots[index].state == SlotState::Computed)
            ClearSlot(m_slots[index]);
    }
}

}
