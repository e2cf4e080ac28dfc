#pragma once

#include <cstdint>

namespace tarvel {

// Which way a step of the hold repeat goes: toward the left half of the window
// (the held part travels left, its offset grows) or toward the right half.
enum class StepDirection {
    Left,
    Right,
};

// The limits of the three offsets. A move whose result falls outside its open
// interval is refused whole; only the stepped pan clamps to the view's bounds.
struct OffsetLimits {
    static constexpr int32_t viewBelow = -12;  // accepted view offsets lie strictly between
    static constexpr int32_t viewAbove = 1056; // these two (−11 to 1055 by a drag)
    static constexpr int32_t slideBelow = -1200;
    static constexpr int32_t slideAbove = 1200;
    static constexpr int32_t cursorBelow = -1134;
    static constexpr int32_t cursorAbove = 88;
};

// One hold-repeat step moves the body or the slide by this many pixels.
constexpr int32_t kStepPixels = 20;

// The position of the rule: where the view, the slide and the cursor stand, which
// side is shown and whether the cursor is clamped to the slide. Every offset is a
// whole pixel of the strip artwork and grows when its part moves left.
struct RulerState {
    int32_t viewOffset = 0;
    int32_t slideOffset = 0;
    int32_t cursorOffset = 0;
    int32_t side = 0;
    bool cursorClamped = false;

    // Each move returns true when it was accepted (and so changed the state).
    bool panBy(int32_t d);
    void panStep(StepDirection);
    bool moveSlideBy(int32_t d);
    bool slideStep(StepDirection);
    bool moveCursorBy(int32_t d);
    bool panByMinimap(int32_t d);
    bool moveSlideByMinimap(int32_t d);
    bool placeHairlineAt(int32_t screenX);
    void toggleClamp();

    bool operator==(RulerState const&) const = default;
};

// The offset changes a drag on the minimap stands for. The factors are applied as
// written and truncated toward zero, so a drag of one pixel is five strip pixels.
int32_t viewDeltaFromMinimap(int32_t d);
int32_t slideDeltaFromMinimap(int32_t d);

}
