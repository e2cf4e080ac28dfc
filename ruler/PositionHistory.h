#pragma once

#include "RulerState.h"

#include <array>
#include <cstdint>

namespace tarvel {

// The undo history of the rule's position: a hundred snapshots of the three
// offsets, entry 99 the newest. The side and the clamp flag are not recorded.
struct PositionHistory {
    static constexpr int32_t kEntries = 100;
    static constexpr int32_t kMaxCount = 99;

    std::array<int32_t, kEntries> slideOffsets {};
    std::array<int32_t, kEntries> viewOffsets {};
    std::array<int32_t, kEntries> cursorOffsets {};
    int32_t count = 0;

    // Starts afresh on the position the rule stands in, as a new history
    // starts on the all-zero one: every entry holds it and no step can be
    // undone, so undoing the first gesture returns to it.
    void startFrom(RulerState const&);

    // Records the position the rule stands in now as the newest snapshot.
    void pushHistory(RulerState const&);

    // Goes back one snapshot and sets the three offsets from it; returns false,
    // changing nothing, when no undo step is available.
    bool undo(RulerState&);

    bool canUndo() const { return count > 0; }
};

}
