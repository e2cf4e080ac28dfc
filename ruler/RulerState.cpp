#include "RulerState.h"

#include <cmath>

namespace tarvel {

namespace {

// Offsets are computed in 64 bits so that no stylus delta, however wild, can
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

// A minimap drag converted with a factor; anything beyond the 32-bit range is far
// outside every limit, so it is reported as such instead of being converted.
int64_t truncatedProduct(int64_t d, double factor)
{
    double product = std::trunc(static_cast<double>(d) * factor);
    if (product > 1e12)
        return int64_t { 1'000'000'000'000 };
    if (product < -1e12)
        return int64_t { -1'000'000'000'000 };
    return static_cast<int64_t>(product);
}

}

int64_t viewDeltaFromMinimap(int64_t d)
{
    return -truncatedProduct(d, 5.35);
}

int64_t slideDeltaFromMinimap(int64_t d)
{
    return -truncatedProduct(d, -5.45);
}

bool RulerState::panBy(int64_t d)
{
    int64_t next = int64_t { viewOffset } + d;
    if (!isViewAccepted(next))
        return false;
    viewOffset = static_cast<int32_t>(next);
    return true;
}

void RulerState::panStep(StepDirection direction)
{
    // The stepped pan is the one move that clamps: it stops exactly on the bound,
    // which is how the hold repeat reaches −12 and 1056.
    if (direction == StepDirection::Left) {
        int32_t next = viewOffset + kStepPixels;
        viewOffset = next >= OffsetLimits::viewAbove ? OffsetLimits::viewAbove : next;
    } else {
        int32_t next = viewOffset - kStepPixels;
        viewOffset = next <= OffsetLimits::viewBelow ? OffsetLimits::viewBelow : next;
    }
}

bool RulerState::moveSlideBy(int64_t d)
{
    int64_t nextSlide = int64_t { slideOffset } + d;
    if (!isSlideAccepted(nextSlide))
        return false;
    if (cursorClamped != 0) {
        // The clamped cursor rides along; if it cannot, neither part moves.
        int64_t nextCursor = int64_t { cursorOffset } + d;
        if (!isCursorAccepted(nextCursor))
            return false;
        cursorOffset = static_cast<int32_t>(nextCursor);
    }
    slideOffset = static_cast<int32_t>(nextSlide);
    return true;
}

bool RulerState::slideStep(StepDirection direction)
{
    return moveSlideBy(direction == StepDirection::Left ? kStepPixels : -kStepPixels);
}

bool RulerState::moveCursorBy(int64_t d)
{
    int64_t next = int64_t { cursorOffset } + d;
    if (!isCursorAccepted(next))
        return false;
    cursorOffset = static_cast<int32_t>(next);
    return true;
}

bool RulerState::panByMinimap(int64_t d)
{
    return panBy(viewDeltaFromMinimap(d));
}

bool RulerState::moveSlideByMinimap(int64_t d)
{
    return moveSlideBy(slideDeltaFromMinimap(d));
}

bool RulerState::placeHairlineAt(int64_t screenX)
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
    cursorClamped = cursorClamped != 0 ? 0 : 1;
}

}
