#pragma once

#include "StoreOptions.h"
#include "Worksheet.h"

#include <array>
#include <cstdint>

namespace Kestrom {

class WindSheet;

// Slot numbers of the "Полет" worksheet.
namespace FlightSlot {
inline constexpr int IndicatedAirspeed = 0; // "Приборная": the calibrated airspeed
inline constexpr int TrueAirspeed = 1;      // "Истинная", shared with the wind sheet's slot 2
inline constexpr int Mach = 2;              // "Число М"
inline constexpr int PressureAltitude = 3;  // "Баром. высота": the altimeter on 1013.25 hPa
inline constexpr int Temperature = 4;       // "Температура": outside air, °C
inline constexpr int DensityAltitude = 5;   // "Плотностная"
inline constexpr int IndicatedAltitude = 6; // "Приб. высота": the altimeter on the field's pressure
inline constexpr int FieldElevation = 7;    // "Аэродром": the field's height over the sea
inline constexpr int TrueAltitude = 8;      // "Ист. высота"
inline constexpr int Distance = 9;          // "Расстояние"
inline constexpr int GroundSpeed = 10;      // "Путевая", shared with the wind sheet's slot 3
inline constexpr int Time = 11;             // "Время"
inline constexpr int Consumption = 12;      // "Расход в час"
inline constexpr int Fuel = 13;             // "Топливо"
}

// The flight computer's other side: airspeed, altitude, time, distance and
// fuel. The true airspeed and the ground speed are shared with the wind
// sheet in both directions; values typed here travel like values typed on
// the other pages, and values derived here are held by the wind sheet until
// this sheet derives other ones.
class FlightSheet : public Worksheet<14> {
public:
    FlightSheet();

    // The one store path: sign rule, units, state; then, unless this is a
    // solver's own store, SolveFlight; then, with Propagate::Yes and a
    // shared slot, the value after the sign rule goes to the wind sheet.
    // A Computed value arriving with Propagate::No was derived on the wind
    // page and stays until the wind sheet hands over another or finds none.
    void SetSlot(int index, double value, SlotState, ValueUnits, Propagate, Derivation const& how = Derivation());

    // Empties every slot and clears the page state. Units, clearEntry and
    // the link stay; nothing is solved.
    void Reset();

    // Reads the displayed digits of every slot with a unit in the current
    // units, whatever its state; a speed the wind sheet derived keeps its
    // value and is shown in them.
    void ReapplyUnits();

    WindSheet* windSheet() const { return m_windSheet; }

    // Whether a Computed slot came from the wind sheet rather than from this
    // sheet's rules.
    bool isHandedIn(int index) const { return m_handedIn[std::size_t(index)]; }

private:
    friend void SolveFlight(FlightSheet&);
    friend void LinkFlightSheet(WindSheet&, FlightSheet&);

    // A solver's store: Computed, in internal units, with its derivation and
    // without a hand-over (the solve hands its results over once it ends).
    // False when the value was refused.
    bool StoreDerived(int index, double value, Derivation const& how);

    // The clearing step of a solve: what this sheet derived becomes Empty;
    // what the wind sheet handed over stays.
    void DiscardDerived();

    WindSheet* m_windSheet { nullptr };
    std::array<bool, slotCount> m_handedIn {};
};

// Links the flight sheet and the wind sheet of one main window, once.
void LinkFlightSheet(WindSheet&, FlightSheet&);

}
