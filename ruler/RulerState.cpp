#include "RulerState.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace tarvel {

namespace {

// New offsets are computed in 64 bits so that no delta, however wild, can
// overflow before it is tested against the limits.
bool isViewAccepted(int64_t value)
{
    return value > OffsetLimits::viewBelow && value < OffsetLimits::viewAbove;
}

bool isSlideAccepted(int64_t value)
{
    return value > OffsetLimits::slideBelow && value < OffsetLimits::slideAbove;
}

bool isCursorAccepted(int64_t value)
{
    return value > OffsetLimits::cursorBelow && value < OffsetLimits::cursorAbove;
}

// A drag on the minimap stands for this many strip pixels. The products are
// taken in double precision and truncated toward zero; for any 32-bit drag they
// stay below 2^35, so they fit the 64-bit offsets the limits are tested in.
int64_t viewDeltaFromMinimapWide(int32_t d)
{
    return -static_cast<int64_t>(std::trunc(d * 5.35));
}

int64_t slideDeltaFromMinimapWide(int32_t d)
{
    return -static_cast<int64_t>(std::trunc(d * -5.45));
}

int32_t clampToInt32(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

}

int32_t viewDeltaFromMinimap(int32_t d)
{
    return clampToInt32(viewDeltaFromMinimapWide(d));
}

int32_t slideDeltaFromMinimap(int32_t d)
{
    return clampToInt32(slideDeltaFromMinimapWide(d));
}

namespace {

bool panByWide(RulerState& state, int64_t d)
{
    int64_t next = int64_t { state.viewOffset } + d;
    if (!isViewAccepted(next))
        return false;
    state.viewOffset = static_cast<int32_t>(next);
    return true;
}

bool moveSlideByWide(RulerState& state, int64_t d)
{
    int64_t nextSlide = int64_t { state.slideOffset } + d;
    if (!isSlideAccepted(nextSlide))
        return false;
    if (state.cursorClamped) {
        // The clamped cursor rides along; if it cannot, neither part moves.
        int64_t nextCursor = int64_t { state.cursorOffset } + d;
        if (!isCursorAccepted(nextCursor))
            return false;
        state.cursorOffset = static_cast<int32_t>(nextCursor);
    }
    state.slideOffset = static_cast<int32_t>(nextSlide);
    return true;
}

}

bool RulerState::panBy(int32_t d)
{
    return panByWide(*this, d);
}

void RulerState::panStep(StepDirection direction)
{
    // The stepped pan is the one move that clamps: it stops exactly on the bound,
    // which is how the hold repeat reaches −12 and 1056.
    if (direction == StepDirection::Left) {
        int64_t next = int64_t { viewOffset } + kStepPixels;
        viewOffset = next >= OffsetLimits::viewAbove ? OffsetLimits::viewAbove : static_cast<int32_t>(next);
    } else {
        int64_t next = int64_t { viewOffset } - kStepPixels;
        viewOffset = next <= OffsetLimits::viewBelow ? OffsetLimits::viewBelow : static_cast<int32_t>(next);
    }
}

bool RulerState::moveSlideBy(int32_t d)
{
    return moveSlideByWide(*this, d);
}

bool RulerState::slideStep(StepDirection direction)
{
    return moveSlideBy(direction == StepDirection::Left ? kStepPixels : -kStepPixels);
}

bool RulerState::moveCursorBy(int32_t d)
{
    int64_t next = int64_t { cursorOffset } + d;
    if (!isCursorAccepted(next))
        return false;
    cursorOffset = static_cast<int32_t>(next);
    return true;
}

bool RulerState::panByMinimap(int32_t d)
{
    return panByWide(*this, viewDeltaFromMinimapWide(d));
}

bool RulerState::moveSlideByMinimap(int32_t d)
{
    return moveSlideByWide(*this, slideDeltaFromMinimapWide(d));
}

bool RulerState::placeHairlineAt(int32_t screenX)
{
    // The hairline stands at screen x 119 − cursorOffset − viewOffset.
    int64_t next = 119 - int64_t { viewOffset } - screenX;
    if (!isCursorAccepted(next))
        return false;
    cursorOffset = static_cast<int32_t>(next);
    return true;
}

void RulerState::toggleClamp()
{
    cursorClamped = !cursorClamped;
}

}
