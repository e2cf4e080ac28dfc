#pragma once

#include "InvariantChecker.h"

#include <memory>

namespace navkit::soak {

// The calculator's rules: every slot of both sheets in one of its three
// states and holding finite numbers only (the next leg's results too); the
// undo count within 0 to 99; each sheet's selected row −1 or one of its
// slots; the entry line holding digits and at most one point, with its flags
// telling the truth, no second leading zero, and no more than eight digits
// (nine characters with the point) unless it is what an entered value opened
// the line with, cut back by "<-"; and no Entered slot ever changed by a
// solver. An Entered slot may change only by the keypad's "OK" on that slot
// or its shared partner, by undo, by a new calculation or a next leg (each
// asks first, or for undo lowers the count), or, in its internal value only,
// by the settings dialog.
std::unique_ptr<InvariantChecker> kestromInvariants();

}
