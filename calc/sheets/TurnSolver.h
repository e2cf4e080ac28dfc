#pragma once

namespace Kestrom {

class TurnSheet;

// Derives every derivable Empty result of the turn sheet: the turn angle
// (when the linked wind sheet knows airspeed and wind), then rules E to J
// pass after pass until a pass derives nothing, then the time to the turn
// start. Also sets the next-leg results nextHeading and nextOverfly. Bank,
// radius and time in the turn are those of the wind sheet's true airspeed
// when it is known, else of the ground speed. The wind sheet solves this
// sheet again after each of its own solves.
// Computed results are discarded first; the shared track, heading and ground
// speed are never derived and never cleared here.
//
// A rule whose divisor is zero or whose result is not finite derives nothing
// and does not count as having fired.
void SolveTurn(TurnSheet&);

}
