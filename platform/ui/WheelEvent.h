#pragma once

#include "gfx/Point.h"
#include "ui/Key.h"

namespace ui {

// A turn of the mouse wheel over a screen point: `delta` whole notches,
// positive away from the user (up), with the modifiers held.
struct WheelEvent {
    gfx::Point point {};
    int delta { 0 };
    Modifiers modifiers { Modifiers::None };
};

}
