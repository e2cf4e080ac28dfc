#pragma once

#include "ArrowGeometry.h"
#include "DialBox.h"
#include "StoreOptions.h"
#include "Worksheet.h"

#include <cstdint>

namespace Kestrom {

class FlightSheet;
class TurnSheet;

// Slot numbers of the "Скорость и курс" worksheet.
namespace WindSlot {
inline constexpr int Track = 0;             // "Путевой угол", shared with the turn sheet's slot 0
inline constexpr int Heading = 1;           // "Курс", shared with the turn sheet's slot 2
inline constexpr int TrueAirspeed = 2;      // "Истинная"
inline constexpr int GroundSpeed = 3;       // "Путевая", shared with the turn sheet's slot 1
inline constexpr int WindTo = 4;            // "Навигационный": where the wind blows to
inline constexpr int WindFrom = 5;          // "Метео": where it blows from
inline constexpr int WindAngle = 6;         // "Угол ветра": WindTo minus track
inline constexpr int WindSpeed = 7;         // "Скорость"
inline constexpr int Drift = 8;             // "Угол сноса": track minus heading
inline constexpr int MagneticVariation = 9; // "Маг. склонение"
}

// The wind triangle worksheet: ten slots, the calculator's master copy of the
// unit choices and the cached geometry of its diagram. Every write into a
// slot goes through SetSlot, which re-solves the sheet and hands track,
// heading and ground speed to the linked turn sheet.
class WindSheet : public Worksheet<10> {
public:
    // The diagram's layout. The arrows turn about (183, 140).
    static constexpr std::int32_t diagramLeft = 133;
    static constexpr std::int32_t diagramTop = 90;
    static constexpr std::int32_t arrowRadius = 50;
    static constexpr std::int32_t headAngle = 20;
    static constexpr std::int32_t barbLength = 12;
    static constexpr std::int32_t notchDepth = 7;
    static constexpr std::int32_t dialRadius = 35;
    static constexpr DialBox dialBox { 148, 105, 218, 175 };

    // A direction no slot can hold, so the first solve that finds a value
    // builds its arrow.
    static constexpr double noCachedDirection = -1000.0;

    // The sheets link to each other and are never copied.
    WindSheet();

    // The one store path: sign rule, units, state; then, unless this is a
    // solver's own store (Computed with Propagate::Yes), SolveWind; then,
    // with Propagate::Yes and a shared slot, the value after the sign rule
    // goes to the turn sheet with the same state and units and
    // Propagate::No. A value that is not finite is refused and changes
    // nothing. A Computed value keeps `how` as its record, which a hand-over
    // passes on; any other store forgets the slot's record.
    void SetSlot(int index, double value, SlotState, ValueUnits, Propagate, Derivation const& how = Derivation());

    // Empties every slot, clears the page state and forgets the arrows'
    // directions. Units, clearEntry and the link stay; nothing is solved.
    void Reset();

    // Reads the displayed digits of the speed slots in the current units; a
    // speed the flight sheet derived keeps its value and is shown in them.
    void ReapplyUnits();

    // A true airspeed or ground speed from the flight sheet: stored, solved
    // and, for the ground speed, handed on to the turn sheet, never back. A
    // Computed value taken here is held through every solve until the
    // flight sheet hands over another, as the turn sheet holds what this
    // sheet derives.
    void TakeFromFlight(int index, double value, SlotState, ValueUnits, Derivation const& how = Derivation());

    // Whether the slot holds a value the flight sheet derived.
    bool holdsFromFlight(int index) const { return m_heldFromFlight[std::size_t(index)]; }

    TurnSheet* turnSheet() const { return m_turnSheet; }

    // units and clearEntry are the calculator's master copy of the settings.

    // Arrow caches, rebuilt by UpdateArrows at the end of every solve.
    double cachedHeading { noCachedDirection };
    double cachedTrack { noCachedDirection };
    double cachedWind { noCachedDirection };
    ArrowGeometry headingArrow;
    ArrowGeometry trackArrow;
    ArrowGeometry windArrow;

private:
    friend void SolveWind(WindSheet&);
    friend void LinkSheets(WindSheet&, TurnSheet&);
    friend void LinkFlightSheet(WindSheet&, FlightSheet&);

    // The clearing step of a solve: Computed slots become Empty directly,
    // without a hand-over, so the turn sheet keeps its copies. What the
    // flight sheet derived stays.
    void DiscardComputedSlots();

    // The end of a solve: a true airspeed or ground speed this sheet found
    // before and found no more is taken off the flight sheet too, which
    // times and fuels the leg by it. What the solve found again has been
    // handed over already.
    void WithdrawFromFlight();

    // Which sheets a shared value goes to: both, or every sheet but the one
    // it came from.
    enum class HandTo : std::uint8_t {
        TurnAndFlight,
        Turn,
        Flight,
    };
    void HandOver(int index, double value, SlotState, ValueUnits, HandTo);

    TurnSheet* m_turnSheet { nullptr };
    FlightSheet* m_flightSheet { nullptr };
    std::array<bool, slotCount> m_heldFromFlight {};
};

// Links the two worksheets of one main window to each other, once, right
// after both are built.
void LinkSheets(WindSheet&, TurnSheet&);

}
