#pragma once

namespace Kestrom {

class WindSheet;

// The next leg is flown in the same air: the wind found on the leg flown
// (where it blows to or from, its speed, the variation) and the airspeed stay,
// entered as their rows show them, and the heading and the ground speed of
// the next leg follow from its track in that wind. Nothing kept from the old
// leg's heading, ground speed, drift or wind angle survives.
//
// Returns false, and changes nothing, when the sheet knows no wind to carry:
// no airspeed, no wind speed, or a wind with a speed but no direction. A calm
// (a wind speed shown as zero, which has no direction) is carried as a calm
// along the new track.
bool CarryWindToNextLeg(WindSheet&, double nextTrackDegrees);

}
