#pragma once

namespace Kestrom {

class TurnSheet;

// Derives every derivable Empty result of the turn sheet: the turn angle
// (when the linked wind sheet knows airspeed and wind), then rules E to J
// pass after pass until a pass derives nothing, then the time to the turn
// start. Also sets the next-leg results nextHeading and nextOverfly.
// Computed results are discarded first; the shared track, heading and ground
// speed are never derived and never cleared here.
//
// A rule whose divisor is zero or whose result is not finite derives nothing
// and does not count as having fired.
void SolveTurn(TurnSheet&);

}
