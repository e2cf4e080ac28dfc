// Every lesson played through the window as a user plays it: chosen from the
// list, stepped with its button to the end.

#include "LessonTable.h"
#include "RulerCommands.h"
#include "TarvelFixture.h"

#include "ui/ListBox.h"

#include <gtest/gtest.h>

#include <string_view>

namespace tarvel {
namespace {

// Plays lessons through the window: the fixture opens the list, selects a row, confirms it with a
// tap and then taps the step button until the lesson ends. The tests compare the player's lesson
// and step, the rule's offsets and the history with the lesson tables. Between lessons the player
// is idle, with lesson id 0 and step index -1, and each test relies on a finished or cancelled
// lesson list leaving the window ready for the next opening.
class LessonPlayback : public test::TarvelFixture {
protected:
    LessonPlayer const& player() { return frame().lessons(); }

    void openList()
    {
        host.command(command::lessons);
        host.wait(ui::Milliseconds(600));
    }

    // Rows count from zero. The ASSERT leaves only this helper when no list is shown, so callers
    // check afterwards which lesson has started.
    void chooseRow(int row)
    {
        openList();
        ui::ListBox* list = host.shell().shownListBox();
        ASSERT_NE(list, nullptr);
        list->setSelection(row);
        tap({ 165, 215 });
    }

    // The middle of the current step's button.
    gfx::Point stepButton()
    {
        auto panel = player().stepPanel();
        EXPECT_TRUE(panel.has_value());
        int left = panel->left();
        // right() is taken as one past the last column. With left() 10 and right() 110, the last
        // column is 109 and x is 10 + 100 / 2 = 60; y lies 26 above bottom().
        int right = panel->right() - 1;
        return { left + (right - left + 1) / 2, panel->bottom() - 1 - 25 };
    }
};

TEST_F(LessonPlayback, EveryRowPlaysTheLessonOfItsIdFromFirstStepToLast)
{
    auto list = lessonList();
    for (int row = 0; row < 36; ++row) {
        int32_t id = list[static_cast<std::size_t>(row)].lessonId;
        SCOPED_TRACE(testing::Message() << "row " << row + 1 << ", lesson " << id);
        auto steps = authoredLesson(id);
        int32_t historyBefore = frame().history().count;

        chooseRow(row);
        ASSERT_FALSE(player().isListShown());
        ASSERT_EQ(player().lessonId, id);
        EXPECT_EQ(player().stepIndex, findNextStep(id, -1));
        EXPECT_EQ(rule().cursorClamped, 0);

        for (std::size_t i = 0; i < steps.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "step " << i + 1);
            // Stops at the step where a lesson ends too early or changes, before later taps land
            // on something else.
            ASSERT_EQ(player().lessonId, id);
            LessonStep const& step = steps[i].step;
            EXPECT_EQ(player().stepButtonCaption(), i + 1 < steps.size() ? "Далее..." : "Закончить");
            // A step with setPosition 0 does not prescribe a position, so its offsets are not
            // compared with the rule.
            if (step.setPosition != 0) {
                EXPECT_EQ(rule().viewOffset, step.viewOffset);
                EXPECT_EQ(rule().slideOffset, step.slideOffset);
                EXPECT_EQ(rule().cursorOffset, step.cursorOffset);
                EXPECT_EQ(rule().side, step.side);
            }
            EXPECT_EQ(player().stepMarker().has_value(), step.showMarker != 0);
            tap(stepButton());
        }
        EXPECT_EQ(player().lessonId, 0);
        EXPECT_EQ(player().stepIndex, -1);
        // The end of a lesson is one record in the history; 36 stay well within its depth.
        EXPECT_EQ(frame().history().count, historyBefore + 1);
    }
}

TEST_F(LessonPlayback, RowsThirtyOneAndThirtyTwoPlayTheLessonsOfTheOtherId)
{
    // Zero-based row 30 is the thirty-first in the list and plays lesson 32, while row 31 plays
    // lesson 31. A row number therefore cannot stand in for a lesson id.
    chooseRow(30);
    EXPECT_EQ(player().lessonId, 32);
    int steps = 0;
    // The limit of 20 ends the loop if a lesson never finishes; the exact count below then fails.
    // The tap that closes the lesson is counted too.
    while (player().isPlaying() && steps < 20) {
        tap(stepButton());
        ++steps;
    }
    EXPECT_EQ(steps, 9);

    chooseRow(31);
    EXPECT_EQ(player().lessonId, 31);
    steps = 0;
    while (player().isPlaying() && steps < 20) {
        tap(stepButton());
        ++steps;
    }
    EXPECT_EQ(steps, 7);
}

TEST_F(LessonPlayback, TheListShowsEveryTitleInTableOrder)
{
    openList();
    ui::ListBox* list = host.shell().shownListBox();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 36);
    EXPECT_EQ(list->selection(), 0);
    EXPECT_EQ(list->rect(), gfx::Rect::fromEdges(15, 30, 225, 200));
    for (int row = 0; row < 36; ++row) {
        LessonEntry const& entry = lessonList()[static_cast<std::size_t>(row)];
        EXPECT_EQ(list->itemText(row), entry.title);
        EXPECT_EQ(list->itemData(row), entry.lessonId);
    }
    // A second showing makes the control afresh, its first row selected again.
    list->setSelection(5);
    tap({ 75, 215 });
    EXPECT_EQ(host.shell().shownListBox(), nullptr);
    openList();
    ASSERT_NE(host.shell().shownListBox(), nullptr);
    EXPECT_EQ(host.shell().shownListBox()->selection(), 0);
    EXPECT_EQ(host.shell().shownListBox()->count(), 36);
}

// The list's "Отменить" button stands at (35, 200), 80 by 30: a tap closes
// the list strictly inside those edges and does nothing on them.
TEST_F(LessonPlayback, TheCancelButtonTakesTapsOnlyStrictlyInsideItsEdges)
{
    struct Case {
        gfx::Point point;
        bool closes;
    };
    // Each edge is tried with a pair, one point on it and one a pixel inside: 35 and 36, 115 and
    // 114 across, 200 and 201, 230 and 229 down. The far edges are 35 + 80 and 200 + 30.
    for (Case c : { Case { { 35, 215 }, false }, Case { { 36, 215 }, true }, Case { { 114, 215 }, true },
             Case { { 115, 215 }, false }, Case { { 75, 200 }, false }, Case { { 75, 201 }, true },
             Case { { 75, 229 }, true }, Case { { 75, 230 }, false } }) {
        openList();
        ASSERT_TRUE(player().isListShown());
        tap(c.point);
        EXPECT_EQ(!player().isListShown(), c.closes) << c.point.x << "," << c.point.y;
        // A tap on an edge leaves the list open, so it is cancelled here and the next case starts
        // with no list shown.
        if (player().isListShown())
            tap({ 75, 215 });
    }
}

}
}
