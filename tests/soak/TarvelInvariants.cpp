#include "TarvelInvariants.h"

#include "ProgramDriver.h"

#include "LessonTable.h"
#include "MainFrame.h"
#include "PositionHistory.h"
#include "RulerState.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace navkit::soak {

namespace {

tarvel::CMainFrame const* frameOf(ProgramDriver& driver)
{
    return dynamic_cast<tarvel::CMainFrame const*>(driver.shell().mainWindow());
}

bool isFlag(std::int32_t value) { return value == 0 || value == 1; }

void checkOffset(char const* name, std::int32_t value, std::int32_t lowest, std::int32_t highest,
    std::set<std::int32_t> const& lessonValues, std::vector<std::string>& violations)
{
    if ((value < lowest || value > highest) && !lessonValues.contains(value))
        violations.push_back(std::string(name) + " is " + std::to_string(value) + ", outside " + std::to_string(lowest)
            + " to " + std::to_string(highest));
}

class TarvelInvariants final : public InvariantChecker {
public:
    void restart(ProgramDriver& driver) override
    {
        m_lessonBefore = false;
        tarvel::CMainFrame const* frame = frameOf(driver);
        m_historyBefore = frame ? frame->history().count : 0;
        // The rule starts where the one before was left, unless a gesture
        // was cut short by the end; and nothing can be undone yet.
        if (frame && m_ruleBefore && !(frame->rule() == *m_ruleBefore))
            m_restartViolations.push_back("started again at view " + std::to_string(frame->rule().viewOffset) + ", slide "
                + std::to_string(frame->rule().slideOffset) + ", cursor " + std::to_string(frame->rule().cursorOffset)
                + ", side " + std::to_string(frame->rule().side) + ", not where it was left");
        if (frame && frame->history().count != 0)
            m_restartViolations.push_back("started again with " + std::to_string(frame->history().count) + " undo steps");
        m_ruleBefore.reset();
    }
    void check(ProgramDriver&, std::vector<std::string>& violations) override;
    std::string reach() const override;

private:
    // Positions a lesson step set: they need not keep the limits, and undo
    // may bring them back after the lesson.
    std::set<std::int32_t> m_lessonViews;
    std::set<std::int32_t> m_lessonSlides;
    std::set<std::int32_t> m_lessonCursors;
    // Whether a lesson played before the action.
    bool m_lessonBefore { false };
    std::set<std::int32_t> m_stepsShown;
    std::int32_t m_deepestHistory { 0 };
    std::int32_t m_historyBefore { 0 };
    // The rule after the last action, while no gesture was under way: what a
    // start after the program ended must show.
    std::optional<tarvel::RulerState> m_ruleBefore;
    std::vector<std::string> m_restartViolations;
};

bool isKeyOrWheel(script::Action const& action)
{
    using script::ActionKind;
    return action.kind == ActionKind::Key || action.kind == ActionKind::KeyHold || action.kind == ActionKind::Wheel
        || action.kind == ActionKind::ShiftWheel;
}

}

std::string TarvelInvariants::reach() const
{
    return std::to_string(m_stepsShown.size()) + " of " + std::to_string(tarvel::lessonSteps().size() - 1)
        + " lesson steps shown, history " + std::to_string(m_deepestHistory) + " deep";
}

void TarvelInvariants::check(ProgramDriver& driver, std::vector<std::string>& violations)
{
    tarvel::CMainFrame const* frame = frameOf(driver);
    if (!frame) {
        violations.push_back("the main window is not the slide rule's");
        return;
    }
    tarvel::RulerState const& rule = frame->rule();
    tarvel::LessonPlayer const& lessons = frame->lessons();
    violations.insert(violations.end(), m_restartViolations.begin(), m_restartViolations.end());
    m_restartViolations.clear();
    m_ruleBefore.reset();
    if (!frame->isGestureUnderway())
        m_ruleBefore = rule;

    // A lesson sets the rule at its steps, and the position its last step
    // left is what ending it records.
    if (m_lessonBefore || lessons.lessonId > 0) {
        m_lessonViews.insert(rule.viewOffset);
        m_lessonSlides.insert(rule.slideOffset);
        m_lessonCursors.insert(rule.cursorOffset);
    }
    m_lessonBefore = lessons.lessonId > 0;

    using Limits = tarvel::OffsetLimits;
    // The stepped pan reaches the view's two bounds themselves.
    checkOffset("the view offset", rule.viewOffset, Limits::viewBelow, Limits::viewAbove, m_lessonViews, violations);
    checkOffset("the slide offset", rule.slideOffset, Limits::slideBelow + 1, Limits::slideAbove - 1, m_lessonSlides,
        violations);
    checkOffset("the cursor offset", rule.cursorOffset, Limits::cursorBelow + 1, Limits::cursorAbove - 1,
        m_lessonCursors, violations);
    if (!isFlag(rule.side))
        violations.push_back("the side is " + std::to_string(rule.side));
    if (!isFlag(rule.cursorClamped))
        violations.push_back("the clamp flag is " + std::to_string(rule.cursorClamped));

    if (lessons.lessonId > 0)
        m_stepsShown.insert(lessons.stepIndex);
    std::int32_t count = frame->history().count;
    m_deepestHistory = std::max(m_deepestHistory, count);
    if (count < 0 || count > tarvel::PositionHistory::kMaxCount)
        violations.push_back("the history count is " + std::to_string(count));

    // A key pressed, held or not, and a turn of the wheel are one gesture
    // each: one undo step at most, and the key let go when it is over (a key
    // left held would keep the hold repeat running). The state dump, which
    // alone shows the held key, costs as much as a paint, so only a held key
    // is looked up there.
    auto const& played = driver.actionsSinceStart();
    if (!played.empty() && isKeyOrWheel(played.back())) {
        script::ActionKind kind = played.back().kind;
        if (count > m_historyBefore + 1)
            violations.push_back("the history grew from " + std::to_string(m_historyBefore) + " to " + std::to_string(count)
                + " in one gesture");
        bool key = kind == script::ActionKind::Key || kind == script::ActionKind::KeyHold;
        if (key && frame->grab().repeating && !frame->hasCapture())
            violations.push_back("the hold repeat runs after a key was let go");
        if (kind == script::ActionKind::KeyHold && frame->dumpState().find("\"heldKey\"") != std::string::npos)
            violations.push_back("a key let go is still held: " + frame->dumpState());
    }
    m_historyBefore = count;

    tarvel::GrabState const& grab = frame->grab();
    auto mode = std::int32_t(grab.grabMode);
    if (mode < 0 || mode > std::int32_t(tarvel::GrabMode::MiniSlide))
        violations.push_back("the grab mode is " + std::to_string(mode));
    if (!isFlag(grab.nudgeLeft) || !isFlag(grab.nudgeRight) || !isFlag(grab.repeating))
        violations.push_back("a stylus flag is neither 0 nor 1");
    if (grab.nudgeLeft == 1 && grab.nudgeRight == 1)
        violations.push_back("both nudges are pending");

    if ((lessons.lessonId == 0) != (lessons.stepIndex == -1))
        violations.push_back("lesson " + std::to_string(lessons.lessonId) + " stands at step " + std::to_string(lessons.stepIndex));
    if (lessons.lessonId > 0) {
        auto steps = tarvel::lessonSteps();
        bool ofThatLesson = lessons.stepIndex >= 0 && std::size_t(lessons.stepIndex) < steps.size()
            && steps[std::size_t(lessons.stepIndex)].lessonId == lessons.lessonId;
        if (!ofThatLesson)
            violations.push_back("lesson " + std::to_string(lessons.lessonId) + " stands at step "
                + std::to_string(lessons.stepIndex) + ", which is not one of its own");
    } else if (lessons.lessonId < 0) {
        violations.push_back("the lesson id is " + std::to_string(lessons.lessonId));
    }
}

std::unique_ptr<InvariantChecker> tarvelInvariants() { return std::make_unique<TarvelInvariants>(); }

}
