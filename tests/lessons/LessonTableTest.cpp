// Checks of the whole step table: the shape every lesson keeps, and that each
// step shows what its text says: the marker on the mark it names, the hairline
// on the mark it is set to, the panel clear of both.

#include "LessonPlayer.h"
#include "LessonTable.h"
#include "RuleReading.h"
#include "RulerGeometry.h"
#include "ScaleModel.h"

#include "gfx/Font.h"
#include "ui/TextLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

namespace tarvel {
namespace {

using test::positionAtStep;

// The steps of each lesson, as the lesson table fixes them.
std::map<int32_t, std::size_t> const kStepCounts {
    { 1, 19 },
    { 2, 5 },
    { 3, 5 },
    { 4, 4 },
    { 5, 1 },
    { 6, 4 },
    { 7, 1 },
    { 8, 4 },
    { 9, 1 },
    { 10, 4 },
    { 11, 1 },
    { 12, 4 },
    { 13, 1 },
    { 14, 3 },
    { 15, 1 },
    { 16, 10 },
    { 17, 10 },
    { 18, 9 },
    { 19, 4 },
    { 20, 9 },
    { 21, 6 },
    { 22, 2 },
    { 23, 6 },
    { 24, 5 },
    { 25, 13 },
    { 26, 10 },
    { 27, 6 },
    { 28, 5 },
    { 29, 5 },
    { 30, 5 },
    { 31, 7 },
    { 32, 9 },
    { 33, 10 },
    { 34, 7 },
    { 35, 5 },
    { 36, 7 },
};

// A lesson whose author has not delivered it yet still holds stand-in steps.
bool isPlaceholder(int32_t id)
{
    auto steps = authoredLesson(id);
    return std::any_of(steps.begin(), steps.end(), [](AuthoredStep const& s) { return std::string_view(s.step.stepText) == "…"; });
}

bool anyPlaceholder()
{
    for (auto const& [id, count] : kStepCounts) {
        if (isPlaceholder(id))
            return true;
    }
    return false;
}

int32_t sideOfScale(ScaleId scale)
{
    return scaleLayout(scale).side;
}

// Where a mark stands on the screen for a rule position.
std::optional<ScreenPosition> markOnScreen(MarkRef const& mark, RulerState const& rule)
{
    switch (mark.kind) {
    case MarkRef::Kind::None:
        return std::nullopt;
    case MarkRef::Kind::Value:
        return scaleMarkOnScreen(mark.scale, mark.value, rule);
    case MarkRef::Kind::Number:
        return scaleNumberOnScreen(mark.scale, rule);
    case MarkRef::Kind::Index: {
        IndexMark const& index = indexMark(mark.index);
        double x = RulerLayout::viewLeft + index.column - rule.viewOffset - (index.strip == Strip::Slide ? rule.slideOffset : 0);
        return ScreenPosition { x, stripTopY(index.strip) + index.baselineRow };
    }
    }
    return std::nullopt;
}

ScaleId scaleOf(MarkRef const& mark)
{
    return mark.kind == MarkRef::Kind::Index ? indexMark(mark.index).scale : mark.scale;
}

// The rows a scale's reading takes on the screen: from its baseline across the
// ticks to the far edge of its figures, where a marker may sit to point at a
// mark and its figure together.
struct RowSpan {
    int32_t first;
    int32_t last;
};

RowSpan readingRows(ScaleId scale)
{
    ScaleLayout const& layout = scaleLayout(scale);
    int32_t top = stripTopY(layout.strip);
    int32_t baseline = top + layout.baselineRow;
    int32_t far = baseline;
    for (TextBox const& figure : scaleDrawing(scale).figures) {
        if (layout.direction == TickDirection::Down)
            far = std::max(far, top + figure.top + figure.height);
        else
            far = std::min(far, top + figure.top);
    }
    return { std::min(baseline, far), std::max(baseline, far) };
}

// A marker centre stands within 3 px of its mark's column. Across the scale
// it may sit anywhere on the rows of the ticks and figures, a few pixels over
// their edge: the ring, 15 px in radius, still goes round mark and figure, and
// stays clear of the next scale's figures.
constexpr double kMarkerSlack = 3;
constexpr int32_t kMarkerRowSlack = 6;
constexpr double kHairlineSlack = 1;

// Runs `check` on each step of every delivered lesson, with the position in
// force at that step.
template<typename Check>
void forEachDeliveredStep(Check check)
{
    for (auto const& [id, count] : kStepCounts) {
        if (isPlaceholder(id))
            continue;
        auto steps = authoredLesson(id);
        for (std::size_t i = 0; i < steps.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "lesson " << id << ", step " << i + 1);
            check(id, i, steps[i], positionAtStep(id, i + 1));
        }
    }
}

TEST(LessonTable, HoldsEveryLessonWithItsStepCountInAscendingIdAndClosesWithIdZero)
{
    auto steps = lessonSteps();
    ASSERT_EQ(steps.size(), 209u);
    EXPECT_EQ(steps.back().lessonId, 0);
    std::size_t total = 0;
    for (auto const& [id, count] : kStepCounts) {
        EXPECT_EQ(authoredLesson(id).size(), count) << "lesson " << id;
        total += authoredLesson(id).size();
    }
    EXPECT_EQ(total, 208u);
    EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end() - 1,
        [](LessonStep const& a, LessonStep const& b) { return a.lessonId < b.lessonId; }));
    EXPECT_TRUE(authoredLesson(0).empty());
    EXPECT_TRUE(authoredLesson(37).empty());
}

TEST(LessonTable, PlainStepsAreTheAuthoredOnes)
{
    auto plain = lessonSteps();
    auto authored = authoredSteps();
    ASSERT_EQ(plain.size(), authored.size());
    for (std::size_t i = 0; i < plain.size(); ++i) {
        EXPECT_EQ(plain[i].lessonId, authored[i].step.lessonId);
        EXPECT_EQ(plain[i].markerX, authored[i].step.markerX);
        EXPECT_EQ(plain[i].stepText, authored[i].step.stepText);
    }
}

TEST(LessonTable, ListNamesThirtySixLessonsInTableOrderWithRowsThirtyOneAndThirtyTwoSwapped)
{
    auto list = lessonList();
    ASSERT_EQ(list.size(), 37u);
    EXPECT_EQ(list.back().lessonId, 0);
    for (std::size_t row = 0; row < 36; ++row) {
        int32_t expected = row == 30 ? 32 : row == 31 ? 31
                                                      : static_cast<int32_t>(row + 1);
        EXPECT_EQ(list[row].lessonId, expected) << "row " << row + 1;
        EXPECT_EQ(list[row].title[0], ' ') << "row " << row + 1;
    }
    EXPECT_STREQ(list[0].title, " Обзор шкал Тарвел");
    EXPECT_STREQ(list[30].title, " Доп.поправка и поправка в курс");
    EXPECT_STREQ(list[31].title, " Поправка на схожд.меридианов");
    EXPECT_STREQ(list[35].title, " Расчет времени разворота");
}

TEST(LessonTable, FindsTheNextStepOfTheSameLessonOnly)
{
    int32_t first = findNextStep(2, -1);
    ASSERT_GE(first, 0);
    EXPECT_EQ(lessonSteps()[static_cast<std::size_t>(first)].lessonId, 2);
    EXPECT_EQ(first, 19);
    EXPECT_EQ(findNextStep(2, first), first + 1);
    EXPECT_EQ(findNextStep(2, first + 4), -1);
    EXPECT_EQ(findNextStep(36, -1), 201);
    EXPECT_EQ(findNextStep(36, 207), -1);
    EXPECT_EQ(findNextStep(37, -1), -1);
    EXPECT_EQ(findNextStep(0, -1), -1);
}

struct Budget {
    std::vector<int32_t> lessons;
    int positions;
    int markers;
};

// The positions and markers of each group of lessons, so that the whole table
// comes to 132 and 139; each group is checked as soon as it is delivered.
std::vector<Budget> const kBudgets {
    { { 1, 2, 4 }, 19, 24 },
    { { 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15 }, 14, 14 },
    { { 16, 17, 18, 19, 20, 21, 22, 23, 24 }, 40, 41 },
    { { 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36 }, 59, 60 },
};

TEST(LessonTable, EachGroupOfLessonsKeepsItsBudgetOfPositionsAndMarkers)
{
    for (Budget const& budget : kBudgets) {
        if (std::any_of(budget.lessons.begin(), budget.lessons.end(), isPlaceholder))
            continue;
        int positions = 0;
        int markers = 0;
        for (int32_t id : budget.lessons) {
            for (AuthoredStep const& s : authoredLesson(id)) {
                positions += s.step.setPosition;
                markers += s.step.showMarker;
            }
        }
        EXPECT_EQ(positions, budget.positions) << "lessons from " << budget.lessons.front();
        EXPECT_EQ(markers, budget.markers) << "lessons from " << budget.lessons.front();
    }
}

TEST(LessonTable, BudgetsOfPositionsAndMarkersAddUp)
{
    if (anyPlaceholder())
        GTEST_SKIP() << "some lessons still hold stand-in steps";
    int positions = 0;
    int markers = 0;
    for (LessonStep const& step : lessonSteps().first(208)) {
        positions += step.setPosition;
        markers += step.showMarker;
    }
    EXPECT_EQ(positions, 132);
    EXPECT_EQ(markers, 139);
}

TEST(LessonTable, EveryValueStaysInItsRange)
{
    forEachDeliveredStep([](int32_t, std::size_t, AuthoredStep const& authored, RulerState const&) {
        LessonStep const& s = authored.step;
        EXPECT_TRUE(s.showMarker == 0 || s.showMarker == 1);
        EXPECT_TRUE(s.setPosition == 0 || s.setPosition == 1);
        EXPECT_GE(s.panelLeft, 7);
        EXPECT_GE(s.panelTop, 10);
        EXPECT_LE(s.panelRight, 235);
        EXPECT_LE(s.panelBottom, 265);
        EXPECT_LT(s.panelLeft, s.panelRight);
        EXPECT_LT(s.panelTop, s.panelBottom);
        if (s.showMarker != 0) {
            EXPECT_GE(s.markerX, 23);
            EXPECT_LE(s.markerX, 182);
            EXPECT_GE(s.markerY, 64);
            EXPECT_LE(s.markerY, 246);
        } else {
            EXPECT_EQ(s.markerX, 0);
            EXPECT_EQ(s.markerY, 0);
        }
        EXPECT_EQ(s.cursorClamped, 0);
        if (s.setPosition != 0) {
            EXPECT_GE(s.viewOffset, 0);
            EXPECT_LE(s.viewOffset, 1055);
            EXPECT_GE(s.slideOffset, -460);
            EXPECT_LE(s.slideOffset, 510);
            EXPECT_GE(s.cursorOffset, -998);
            EXPECT_LE(s.cursorOffset, 0);
        } else {
            EXPECT_EQ(s.viewOffset, 0);
            EXPECT_EQ(s.slideOffset, 0);
            EXPECT_EQ(s.cursorOffset, 0);
            EXPECT_EQ(s.side, 0);
        }
        EXPECT_NE(std::string_view(s.stepText), "");
    });
}

TEST(LessonTable, SideTwoOnlyInTheSecondHalfOfTheTourAndTheAtmosphereLessons)
{
    forEachDeliveredStep([](int32_t id, std::size_t index, AuthoredStep const& authored, RulerState const& rule) {
        bool sideTwoLesson = id == 20 || id == 21 || id == 23 || (id == 1 && index >= 8);
        if (authored.step.setPosition != 0) {
            EXPECT_EQ(authored.step.side, sideTwoLesson ? 1 : 0);
        }
        // A step that draws a marker has the side of the mark in force.
        if (authored.marker.kind != MarkRef::Kind::None) {
            EXPECT_EQ(rule.side, sideOfScale(scaleOf(authored.marker)));
        }
    });
}

TEST(LessonTable, EveryLessonButTheTourOpensWithALargeCentralPanelAlone)
{
    for (auto const& [id, count] : kStepCounts) {
        if (id == 1 || isPlaceholder(id))
            continue;
        SCOPED_TRACE(testing::Message() << "lesson " << id);
        LessonStep const& first = authoredLesson(id).front().step;
        EXPECT_EQ(first.setPosition, 0);
        EXPECT_EQ(first.showMarker, 0);
        EXPECT_GE(first.panelRight - first.panelLeft, 150);
        EXPECT_GE(first.panelBottom - first.panelTop, 100);
        EXPECT_TRUE(first.panelLeft < 120 && first.panelRight > 120 && first.panelTop < 134 && first.panelBottom > 134);
    }
    for (int32_t id : { 5, 7, 9, 11, 13, 15 })
        EXPECT_EQ(authoredLesson(id).size(), 1u) << "lesson " << id;
}

TEST(LessonTable, EveryMarkerSitsOnTheMarkItsStepNames)
{
    forEachDeliveredStep([](int32_t, std::size_t, AuthoredStep const& authored, RulerState const& rule) {
        LessonStep const& s = authored.step;
        ASSERT_EQ(s.showMarker != 0, authored.marker.kind != MarkRef::Kind::None);
        if (s.showMarker == 0)
            return;
        std::optional<ScreenPosition> at = markOnScreen(authored.marker, rule);
        ASSERT_TRUE(at.has_value());
        EXPECT_LE(std::abs(s.markerX - at->x), kMarkerSlack) << "the mark stands at x " << at->x;
        if (authored.marker.kind == MarkRef::Kind::Number) {
            EXPECT_LE(std::abs(s.markerY - at->y), kMarkerSlack) << "the number stands at y " << at->y;
        } else {
            RowSpan rows = readingRows(scaleOf(authored.marker));
            EXPECT_GE(s.markerY, rows.first - kMarkerRowSlack) << "the scale reads on rows " << rows.first << "–" << rows.last;
            EXPECT_LE(s.markerY, rows.last + kMarkerRowSlack) << "the scale reads on rows " << rows.first << "–" << rows.last;
        }
    });
}

TEST(LessonTable, EveryHairlineStandsOnTheMarkItsStepNames)
{
    forEachDeliveredStep([](int32_t, std::size_t, AuthoredStep const& authored, RulerState const& rule) {
        if (authored.hairline.kind == MarkRef::Kind::None)
            return;
        EXPECT_EQ(rule.side, sideOfScale(scaleOf(authored.hairline)));
        std::optional<ScreenPosition> at = markOnScreen(authored.hairline, rule);
        ASSERT_TRUE(at.has_value());
        EXPECT_LE(std::abs(hairlineScreenX(rule) - at->x), kHairlineSlack) << "the mark stands at x " << at->x;
    });
}

TEST(LessonTable, NoPanelHidesTheMarkItsMarkerPointsAt)
{
    forEachDeliveredStep([](int32_t, std::size_t, AuthoredStep const& authored, RulerState const& rule) {
        std::optional<ScreenPosition> at = markOnScreen(authored.marker, rule);
        if (!at)
            return;
        LessonStep const& s = authored.step;
        bool covered = at->x >= s.panelLeft && at->x <= s.panelRight && at->y >= s.panelTop && at->y <= s.panelBottom;
        EXPECT_FALSE(covered) << "the mark stands at (" << at->x << ", " << at->y << ")";
    });
}

TEST(LessonTable, EveryTextFitsItsPanelAboveTheButton)
{
    auto font = gfx::Font::create({ "Arial", kStepTextHeight, gfx::FontWeight::Normal, gfx::PitchAndFamily::Swiss });
    ASSERT_TRUE(font);
    forEachDeliveredStep([&](int32_t, std::size_t, AuthoredStep const& authored, RulerState const&) {
        LessonStep const& s = authored.step;
        gfx::Rect text = stepTextRect(s);
        auto lines = ui::wrapText(font.value(), s.stepText, text.width());
        for (auto const& line : lines)
            EXPECT_LE(font.value().textWidth(line), text.width()) << line;
        int bottom = text.top() + static_cast<int>(lines.size()) * font.value().cellHeight();
        EXPECT_LE(bottom, stepButtonRect(s).top()) << lines.size() << " lines";
    });
}

}
}
