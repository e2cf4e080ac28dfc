#include "NextLegWind.h"

#include "FormatValue.h"
#include "WindSheet.h"

#include <cmath>
#include <optional>

namespace Kestrom {

namespace {

using namespace WindSlot;

// What the wind sheet holds of the air the aircraft flies in, in the units
// shown. A direction is where the wind blows to, or nothing for a calm.
struct AirMass {
    std::optional<double> windTo;
    double windSpeed;
    double airspeed;
};

std::optional<AirMass> AirMassOf(WindSheet const& sheet)
{
    if (!sheet.isKnown(TrueAirspeed) || !sheet.isKnown(WindSpeed))
        return std::nullopt;
    AirMass air { std::nullopt, ShownValue(sheet.displayValue(WindSpeed)), ShownValue(sheet.displayValue(TrueAirspeed)) };
    if (sheet.isKnown(WindTo))
        air.windTo = ShownValue(sheet.displayValue(WindTo));
    else if (air.windSpeed != 0.0)
        return std::nullopt;
    return air;
}

// A computed value becomes a typed one with the figure its row shows; a
// typed one stays as it was typed.
void EnterAsShown(WindSheet& sheet, int slot, double shown)
{
    if (sheet.state(slot) == SlotState::Entered)
        return;
    sheet.SetSlot(slot, shown, SlotState::Entered, ValueUnits::Display, Propagate::Yes);
}

void Forget(WindSheet& sheet, int slot)
{
    if (sheet.state(slot) == SlotState::Entered)
        sheet.SetSlot(slot, 0.0, SlotState::Empty, ValueUnits::Display, Propagate::Yes);
}

}

bool CarryWindToNextLeg(WindSheet& sheet, double nextTrackDegrees)
{
    std::optional<AirMass> air = AirMassOf(sheet);
    if (!air)
        return false;

    // The air first, while the old leg still shows it; a wind typed as
    // where it blows from (with or without the variation) is kept so.
    EnterAsShown(sheet, TrueAirspeed, air->airspeed);
    EnterAsShown(sheet, WindSpeed, air->windSpeed);
    if (sheet.state(WindFrom) != SlotState::Entered) {
        // A calm points nowhere; along the new track it makes no drift.
        EnterAsShown(sheet, WindTo, air->windTo.value_or(nextTrackDegrees));
    }

    // What belonged to the old track alone.
    Forget(sheet, Heading);
    Forget(sheet, GroundSpeed);
    Forget(sheet, Drift);
    Forget(sheet, WindAngle);

    sheet.SetSlot(Track, nextTrackDegrees, SlotState::Entered, ValueUnits::Internal, Propagate::Yes);
    return true;
}

}
