#pragma once

#include "gfx/Painter.h"
#include "gfx/Rect.h"

namespace ui {

// The keyboard focus as the platform shows it: a thin dotted frame, every
// other pixel of the rectangle's edge. The framework draws it only once a
// key has been used where it stands, so a stylus-only screen never shows it.
void drawFocusFrame(gfx::Painter& painter, gfx::Rect rect);

}
