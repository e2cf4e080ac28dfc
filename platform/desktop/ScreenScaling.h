#pragma once

#include "gfx/Point.h"
#include "gfx/Rect.h"
#include "gfx/Size.h"

#include <optional>

namespace desktop {

// What a window manager's frame adds around the window: the title bar above,
// borders on the other sides.
struct FrameBorders {
    int top { 0 };
    int left { 0 };
    int bottom { 0 };
    int right { 0 };

    bool operator==(FrameBorders const&) const = default;
};

// The frame assumed before the window manager has told its own (and where
// there is none): a title bar of the usual height and thin borders, so that a
// window placed by it keeps its title bar on the screen.
inline constexpr FrameBorders assumedBorders { 32, 4, 4, 4 };

// How much of the display's usable area the window may take at start: enough
// to leave room for other windows and the panel, yet large enough that the
// handheld's small screen is readable on a large display.
inline constexpr int comfortablePercent = 85;

// The largest whole factor at which `screen` fits within comfortablePercent of
// `usable`; 1 when not even that fits, so the window is never smaller than
// the handheld's own screen at start.
int comfortableScale(gfx::Size screen, gfx::Size usable);

// The largest whole factor, up to largestScale, at which `screen` in its
// frame fits within `usable`; smallestScale when not even that fits.
int largestFittingScale(gfx::Size screen, gfx::Size usable, FrameBorders borders);

// The scale the window opens at: the one asked for (the command line's, else
// the saved one), else the comfortable one, and never more than `largest`.
// A saved scale lowered so is lowered for this run only: it stays saved.
int startScale(std::optional<int> asked, int comfortable, int largest);

// Where a window of client size `window` stands so that it and its frame lie
// within `usable`, moved as little as that needs from `wanted`; where the
// frame is wider or higher than `usable`, its top left corner (the title
// bar's start, with the menu and the close box) is kept on the screen.
gfx::Point keptOnScreen(gfx::Point wanted, gfx::Size window, gfx::Rect usable, FrameBorders borders);

// The window centred in `usable`, frame included, and kept on the screen.
gfx::Point centredOnScreen(gfx::Size window, gfx::Rect usable, FrameBorders borders);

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
