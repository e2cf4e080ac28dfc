#pragma once

// Reading the rule as a navigator does, for the tests of the lessons: where a
// lesson leaves the rule, and which value stands on a scale at the hairline or
// opposite a mark of another scale.

#include "LessonTable.h"
#include "RulerState.h"
#include "ScaleModel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace tarvel::test {

// The rule position in force at each step of a lesson: a step without a
// position keeps the one before it. Played from the free state at rest.
inline RulerState positionAtStep(int32_t lessonId, std::size_t stepNumber, RulerState start = {})
{
    RulerState rule = start;
    auto steps = authoredLesson(lessonId);
    for (std::size_t i = 0; i < steps.size() && i < stepNumber; ++i) {
        LessonStep const& step = steps[i].step;
        if (step.setPosition == 0)
            continue;
        rule.viewOffset = step.viewOffset;
        rule.slideOffset = step.slideOffset;
        rule.cursorOffset = step.cursorOffset;
        rule.side = step.side;
        rule.cursorClamped = step.cursorClamped;
    }
    return rule;
}

// Where the lesson leaves the rule after its last step.
inline RulerState finalPosition(int32_t lessonId)
{
    return positionAtStep(lessonId, authoredLesson(lessonId).size());
}

// The value of `scale` at strip column `column`, by bisection over the values
// the scale draws; the column function is monotonic along every scale.
inline std::optional<double> valueAtColumn(ScaleId scale, double column)
{
    ScaleLayout const& layout = scaleLayout(scale);
    double low = layout.firstValue;
    double high = layout.lastValue;
    std::optional<double> lowColumn = findScaleColumn(scale, low);
    std::optional<double> highColumn = findScaleColumn(scale, high);
    if (!lowColumn || !highColumn)
        return std::nullopt;
    bool rising = *highColumn > *lowColumn;
    double first = rising ? *lowColumn : *highColumn;
    double last = rising ? *highColumn : *lowColumn;
    if (column < first - 0.5 || column > last + 0.5)
        return std::nullopt;
    for (int i = 0; i < 200; ++i) {
        double middle = (low + high) / 2;
        std::optional<double> at = findScaleColumn(scale, middle);
        if (!at)
            return std::nullopt;
        if ((*at < column) == rising)
            low = middle;
        else
            high = middle;
    }
    return (low + high) / 2;
}

// The strip column of `scale` that stands at screen column `screenX`.
inline double columnAtScreenX(ScaleId scale, double screenX, RulerState const& rule)
{
    double column = screenX - 2 + rule.viewOffset;
    if (scaleLayout(scale).strip == Strip::Slide)
        column += rule.slideOffset;
    return column;
}

// The value under the hairline on `scale`.
inline std::optional<double> valueAtHairline(ScaleId scale, RulerState const& rule)
{
    return valueAtColumn(scale, columnAtScreenX(scale, 119 - rule.cursorOffset - rule.viewOffset, rule));
}

// The value on `scale` that stands opposite `value` of scale `from`.
inline std::optional<double> valueOpposite(ScaleId scale, ScaleId from, double value, RulerState const& rule)
{
    std::optional<ScreenPosition> at = scaleMarkOnScreen(from, value, rule);
    if (!at)
        return std::nullopt;
    return valueAtColumn(scale, columnAtScreenX(scale, at->x, rule));
}

// The value on `scale` opposite an index mark of ruler/ScaleModel.
inline std::optional<double> valueOppositeIndex(ScaleId scale, char const* index, RulerState const& rule)
{
    IndexMark const& mark = indexMark(index);
    double x = 2 + mark.column - rule.viewOffset - (mark.strip == Strip::Slide ? rule.slideOffset : 0);
    return valueAtColumn(scale, columnAtScreenX(scale, x, rule));
}

// A reading matches a stated result within one unit of the last digit the text
// gives: one pixel of the rule moves a reading by about 0.6 %.
inline void expectReads(std::optional<double> reading, double stated, double lastDigit)
{
    ASSERT_TRUE(reading.has_value());
    EXPECT_NEAR(*reading, stated, lastDigit);
}

}
