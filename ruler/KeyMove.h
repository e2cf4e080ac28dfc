#pragma once

#include "RulerGeometry.h"
#include "RulerState.h"

#include "ui/Key.h"

#include <cstdint>
#include <optional>

namespace tarvel {

// The part of the rule a key or the wheel moves.
enum class RulePart {
    Rule,   // the whole rule in the window, as a drag on a body strip
    Slide,  // the slide against the body
    Cursor, // the cursor along the body
};

// How far one press of the key goes.
enum class KeyReach {
    Pixel, // an arrow: one pixel a press, one hold-repeat step each repeat of the keyboard
    Page,  // a window width, stopping at the rule's end
    End,   // to the rule's end
};

// What a key does to the free rule. `direction` is the way the part travels on
// the screen: Left makes its offset grow, as a drag to the left does.
struct KeyMove {
    RulePart part;
    KeyReach reach;
    StepDirection direction;

    bool operator==(KeyMove const&) const = default;
};

// The move a key stands for: the arrows nudge the slide, with Shift the cursor,
// with Ctrl the whole rule; PageUp/PageDown and Home/End move the whole rule.
// Nothing for every other key.
std::optional<KeyMove> keyMoveFor(ui::KeyEvent const& key);

// The offset change one press of a key asks for (positive moves the part left),
// before the limits are tested: ±1 for an arrow, up to a window width for a
// page, and what brings the view to the rule's end for Home and End.
int32_t keyMoveDelta(KeyMove const& move, RulerState const& rule);

// The view offsets that show the rule's two ends at the window's edges: its
// first column at the left edge, its last at the right.
inline constexpr int32_t kViewAtRuleStart = 0;
inline constexpr int32_t kViewAtRuleEnd = RulerLayout::stripLength - RulerLayout::viewWidth;

}
