#include "KeyMove.h"

#include <algorithm>

namespace tarvel {

std::optional<KeyMove> keyMoveFor(ui::KeyEvent const& key)
{
    using ui::Modifiers;
    namespace keys = ui::keys;
    struct Binding {
        ui::KeySym key;
        Modifiers modifiers;
        KeyMove move;
    };
    static constexpr Binding bindings[] = {
        { keys::Left, Modifiers::None, { RulePart::Slide, KeyReach::Pixel, StepDirection::Left } },
        { keys::Right, Modifiers::None, { RulePart::Slide, KeyReach::Pixel, StepDirection::Right } },
        { keys::Left, Modifiers::Shift, { RulePart::Cursor, KeyReach::Pixel, StepDirection::Left } },
        { keys::Right, Modifiers::Shift, { RulePart::Cursor, KeyReach::Pixel, StepDirection::Right } },
        { keys::Left, Modifiers::Ctrl, { RulePart::Rule, KeyReach::Pixel, StepDirection::Left } },
        { keys::Right, Modifiers::Ctrl, { RulePart::Rule, KeyReach::Pixel, StepDirection::Right } },
        // Forward along the rule is toward its far end: the rule travels left.
        { keys::PageDown, Modifiers::None, { RulePart::Rule, KeyReach::Page, StepDirection::Left } },
        { keys::PageUp, Modifiers::None, { RulePart::Rule, KeyReach::Page, StepDirection::Right } },
        { keys::End, Modifiers::None, { RulePart::Rule, KeyReach::End, StepDirection::Left } },
        { keys::Home, Modifiers::None, { RulePart::Rule, KeyReach::End, StepDirection::Right } },
    };
    for (Binding const& binding : bindings) {
        if (key.is(binding.key, binding.modifiers))
            return binding.move;
    }
    return std::nullopt;
}

namespace {

// A page goes a window width toward the end it faces and stops there; a view
// that already shows that end, or lies past it, stays.
int32_t pageDelta(StepDirection direction, int32_t view)
{
    if (direction == StepDirection::Left)
        return view >= kViewAtRuleEnd ? 0 : std::min(view + RulerLayout::viewWidth, kViewAtRuleEnd) - view;
    return view <= kViewAtRuleStart ? 0 : std::max(view - RulerLayout::viewWidth, kViewAtRuleStart) - view;
}

}

int32_t keyMoveDelta(KeyMove const& move, RulerState const& rule)
{
    switch (move.reach) {
    case KeyReach::Pixel:
        return move.direction == StepDirection::Left ? 1 : -1;
    case KeyReach::Page:
        return pageDelta(move.direction, rule.viewOffset);
    case KeyReach::End:
        return (move.direction == StepDirection::Left ? kViewAtRuleEnd : kViewAtRuleStart) - rule.viewOffset;
    }
    return 0;
}

}
