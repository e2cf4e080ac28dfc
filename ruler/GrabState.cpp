#include "GrabState.h"

#include "RulerGeometry.h"

namespace tarvel {

namespace {

// The three strips of the view take presses between x 3 and 235.
bool isInViewColumns(int32_t x)
{
    return x >= 3 && x <= 235;
}

// Presses in the cursor band, measured from where the cursor's left edge would
// stand at offset zero: the bottom piece covers 100 to 138; 99 and 139 belong
// to neither the piece nor the band beside it.
std::optional<Grab> findCursorGrab(RulerState const& state, gfx::Point point)
{
    if (state.cursorClamped || !isCursorInView(state))
        return std::nullopt;
    if (point.y < 252 || point.y > 264)
        return std::nullopt;
    int64_t q = int64_t { state.cursorOffset } + state.viewOffset + point.x;
    if (q >= 100 && q <= 138)
        return Grab { GrabMode::Cursor };
    if (q <= 98)
        return Grab { GrabMode::CursorNudge, Nudge::Left };
    if (q >= 140)
        return Grab { GrabMode::CursorNudge, Nudge::Right };
    return std::nullopt;
}

}

bool isCursorInView(RulerState const& state)
{
    int64_t w = int64_t { state.cursorOffset } + state.viewOffset;
    return w > -140 && w < 139;
}

std::optional<Grab> findGrab(RulerState const& state, gfx::Point point)
{
    int32_t x = point.x;
    int32_t y = point.y;
    if (isInViewColumns(x)) {
        if (y >= 59 && y <= 104)
            return Grab { GrabMode::Pan };
        if (y >= 106 && y <= 193) {
            // The slide's nudge goes toward the side of the hairline the press
            // lies on; the two columns at the hairline itself nudge nowhere.
            Nudge nudge = x < 119 ? Nudge::Left : (x > 120 && x < 238) ? Nudge::Right
                                                                       : Nudge::None;
            return Grab { GrabMode::Slide, nudge };
        }
        if (y >= 196 && y <= 249)
            return Grab { GrabMode::Pan };
    }
    if (auto cursor = findCursorGrab(state, point))
        return cursor;
    if (x >= 2 && x <= 238 && y >= 20 && y <= 34)
        return Grab { GrabMode::MiniSlide };
    if (x > minimapFrameLeft(state) && x < minimapFrameRight(state) && y >= 6 && y <= 49)
        return Grab { GrabMode::MiniView };
    return std::nullopt;
}

}
