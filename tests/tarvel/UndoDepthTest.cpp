#include "RulerCommands.h"
#include "TarvelFixture.h"

namespace tarvel::test {

namespace {

using UndoDepth = TarvelFixture;

// Each tap on the left of the slide nudges it one pixel left, so after gesture
// k the slide stands at k.
TEST_F(UndoDepth, KeepsTheLastNinetyNineOf120GesturesAndThenRefuses)
{
    for (int gesture = 1; gesture <= 120; ++gesture)
        tap({ 60, 150 });
    ASSERT_EQ(rule().slideOffset, 120);
    EXPECT_EQ(frame().history().count, 99);

    for (int step = 1; step <= 98; ++step)
        ASSERT_EQ(host.command(command::undo), ui::CommandOutcome::Carried);
    EXPECT_EQ(rule().slideOffset, 22);
    // The 99th undo restores the oldest snapshot still held.
    EXPECT_EQ(host.command(command::undoButton), ui::CommandOutcome::Carried);
    EXPECT_EQ(rule().slideOffset, 21);
    EXPECT_EQ(frame().history().count, 0);

    EXPECT_EQ(host.command(command::undo), ui::CommandOutcome::Disabled);
    EXPECT_EQ(host.command(command::undoButton), ui::CommandOutcome::Disabled);
    EXPECT_EQ(rule().slideOffset, 21);
}

TEST_F(UndoDepth, RestoresTheOffsetsButNeitherTheSideNorTheClamp)
{
    drag({ 100, 80 }, -30);
    drag({ 100, 150 }, 12);
    host.command(command::side2);
    host.command(command::clampCursor);
    host.command(command::undo);
    EXPECT_EQ(rule().viewOffset, 30);
    EXPECT_EQ(rule().slideOffset, 0);
    EXPECT_EQ(rule().side, 1);
    EXPECT_EQ(rule().cursorClamped, 1);
    // The first gesture after the start can be undone back to the start.
    host.command(command::undo);
    EXPECT_EQ(rule().viewOffset, 0);
    EXPECT_EQ(host.command(command::undo), ui::CommandOutcome::Disabled);
}

}

}
