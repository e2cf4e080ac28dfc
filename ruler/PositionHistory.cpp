#include "PositionHistory.h"

#include <algorithm>

namespace tarvel {

void PositionHistory::startFrom(RulerState const& state)
{
    slideOffsets.fill(state.slideOffset);
    viewOffsets.fill(state.viewOffset);
    cursorOffsets.fill(state.cursorOffset);
    count = 0;
}

void PositionHistory::pushHistory(RulerState const& state)
{
    // Shift every array one place toward the old end, dropping entry 0.
    std::copy(slideOffsets.begin() + 1, slideOffsets.end(), slideOffsets.begin());
    std::copy(viewOffsets.begin() + 1, viewOffsets.end(), viewOffsets.begin());
    std::copy(cursorOffsets.begin() + 1, cursorOffsets.end(), cursorOffsets.begin());
    slideOffsets.back() = state.slideOffset;
    viewOffsets.back() = state.viewOffset;
    cursorOffsets.back() = state.cursorOffset;
    count = std::min(count + 1, kMaxCount);
}

bool PositionHistory::undo(RulerState& state)
{
    if (!canUndo())
        return false;
    // Shift toward the new end; entry 0 keeps its value, so the oldest snapshot
    // is doubled and the arrays never hold anything but recorded positions.
    std::copy_backward(slideOffsets.begin(), slideOffsets.end() - 1, slideOffsets.end());
    std::copy_backward(viewOffsets.begin(), viewOffsets.end() - 1, viewOffsets.end());
    std::copy_backward(cursorOffsets.begin(), cursorOffsets.end() - 1, cursorOffsets.end());
    state.slideOffset = slideOffsets.back();
    state.viewOffset = viewOffsets.back();
    state.cursorOffset = cursorOffsets.back();
    --count;
    return true;
}

}
