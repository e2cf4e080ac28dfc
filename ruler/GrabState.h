#pragma once

#include "RulerState.h"

#include "gfx/Point.h"

#include <cstdint>
#include <optional>

namespace tarvel {

// What a press on the rule holds.
enum class GrabMode : int32_t {
    Pan = 0,         // a body strip: the whole rule moves in the window
    Slide = 1,       // the slide
    Cursor = 2,      // the cursor's bottom piece
    CursorNudge = 3, // the cursor band beside the cursor
    MiniView = 4,    // the view frame of the minimap
    MiniSlide = 5,   // the slide strip of the minimap
};

// A one-pixel move that a tap without horizontal motion makes on release.
enum class Nudge {
    None,
    Left,
    Right,
};

struct Grab {
    GrabMode mode;
    Nudge nudge { Nudge::None };

    bool operator==(Grab const&) const = default;
};

// The stylus state of the window.
struct GrabState {
    GrabMode grabMode { GrabMode::Pan };
    int32_t lastX { 0 };       // stylus x of the last press or processed move
    bool nudgeRight { false }; // a pending one-pixel nudge to the right
    bool nudgeLeft { false };  // ... and to the left
    int32_t holdX { 0 };       // the press point, followed while the hold repeat runs
    int32_t holdY { 0 };
    bool repeating { false }; // the hold repeat runs
    // A finger pressed (not a mouse or a pen): a drag ends its hold repeat.
    bool finger { false };
    int32_t repeatFromX { 0 };      // where the stylus stood when the repeat began
    int32_t viewBeforeRepeat { 0 }; // the offsets then, to give the repeat back
    int32_t slideBeforeRepeat { 0 };

    // The one-pixel move the pending nudge stands for: +1 moves the part left.
    int32_t nudgeDelta() const { return int32_t(nudgeLeft) - int32_t(nudgeRight); }
    bool hasNudge() const { return nudgeLeft || nudgeRight; }
};

// The part of the rule a press at `point` grabs, tested zone by zone in a fixed
// order; nothing when the press lands outside every zone.
std::optional<Grab> findGrab(RulerState const&, gfx::Point point);

// Whether the cursor shows at least partly in the window, which is when its band
// takes presses. Its left edge stands at screen x 100 − (cursorOffset + viewOffset).
bool isCursorInView(RulerState const&);

}
