#pragma once

#include "InvariantChecker.h"

#include <memory>

namespace navkit::soak {

// The slide rule's rules: each offset within the range its moves keep it in
// (a drag −11 to 1055 and the stepped pan −12 to 1056 for the view, −1199 to
// 1199 for the slide, −1133 to 87 for the cursor) unless a lesson step put it
// there; side and clamp flag 0 or 1; the history count within 0 to 99; the
// grab one of its six modes and the flags of the stylus 0 or 1; no lesson
// (id 0) exactly when there is no step (index −1), and otherwise a step of
// the lesson that plays; and the list flags 0 or 1.
std::unique_ptr<InvariantChecker> tarvelInvariants();

}
