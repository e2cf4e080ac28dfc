#pragma once

#include "gfx/Point.h"
#include "gfx/Rect.h"
#include "gfx/Size.h"

namespace desktop {

// How much of the display's usable area the window may take at start: enough
// to leave room for other windows and the panel, yet large enough that the
// handheld's small screen is readable on a large display.
inline constexpr int comfortablePercent = 85;

// The largest whole factor at which `screen` fits within comfortablePercent of
// `usable`; 1 when not even that fits, so the window is never smaller than
// the handheld's own screen at start.
int comfortableScale(gfx::Size screen, gfx::Size usable);

// Where the screen shows inside a window of `window` size: magnified by the
// largest whole number that fits and centred, with black bars around it.
// When the window is smaller than the screen itself it is shrunk to fit,
// keeping its proportions (pixels then drop out, nearest neighbour).
gfx::Rect screenPlacement(gfx::Size screen, gfx::Size window);

// The screen pixel under a window point. Points outside the placement give
// pixels outside the screen, negative ones included, as a stylus that holds
// the capture reports them.
gfx::Point windowToScreen(gfx::Point windowPoint, gfx::Rect placement, gfx::Size screen);

}
