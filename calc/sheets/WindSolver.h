#pragma once

namespace Kestrom {

class WindSheet;

// Fills every Empty slot of the wind sheet that follows from the slots that
// hold values, by the sixteen rules of the wind triangle in their fixed order,
// pass after pass until a pass derives nothing; then rebuilds the diagram's
// arrows. Computed slots are discarded first, so the result depends only on
// the Entered slots. Entered slots are never changed and consistency is never
// checked: the first rule that can fill a slot fills it.
//
// A rule whose divisor is zero or whose result is not finite derives nothing
// and does not count as having fired.
void SolveWind(WindSheet&);

}
