#include "RulerGeometry.h"

#include <cmath>

namespace tarvel {

int32_t bodyColumnScreenX(RulerState const& state, int32_t bodyColumn)
{
    return RulerLayout::viewLeft + bodyColumn - state.viewOffset;
}

int32_t slideColumnScreenX(RulerState const& state, int32_t slideColumn)
{
    return RulerLayout::viewLeft + slideColumn - state.viewOffset - state.slideOffset;
}

int32_t cursorLeftScreenX(RulerState const& state)
{
    return 100 - state.cursorOffset - state.viewOffset;
}

int32_t hairlineScreenX(RulerState const& state)
{
    return 119 - state.cursorOffset - state.viewOffset;
}

int32_t glassLeftScreenX(RulerState const& state)
{
    return 107 - state.cursorOffset - state.viewOffset;
}

int32_t glassRightScreenX(RulerState const& state)
{
    return 131 - state.cursorOffset - state.viewOffset;
}

int32_t hairlineBodyColumn(RulerState const& state)
{
    return 117 - state.cursorOffset;
}

int32_t hairlineSlideColumn(RulerState const& state)
{
    return 117 - state.cursorOffset + state.slideOffset;
}

int32_t minimapBodyScreenX(int32_t minimapColumn)
{
    return 5 + minimapColumn;
}

int32_t minimapSlideShift(RulerState const& state)
{
    return static_cast<int32_t>(std::trunc(state.slideOffset * kMinimapSlideFactor));
}

int32_t minimapSlideScreenX(RulerState const& state, int32_t minimapColumn)
{
    return 5 + minimapColumn - minimapSlideShift(state);
}

int32_t minimapHairlineScreenX(RulerState const& state)
{
    return static_cast<int32_t>(std::trunc((119.0 - state.cursorOffset) * kMinimapSlideFactor + 2.0));
}

int32_t minimapFrameLeft(RulerState const& state)
{
    return static_cast<int32_t>(std::trunc(state.viewOffset * kMinimapViewFactor + 3.0));
}

int32_t minimapFrameRight(RulerState const& state)
{
    return static_cast<int32_t>(std::trunc(state.viewOffset * kMinimapViewFactor + 42.0));
}

}
