#include "PositionHistory.h"

#include <gtest/gtest.h>

namespace tarvel {
namespace {

// The position after gesture n of a run of recorded gestures.
RulerState afterGesture(int32_t n)
{
    return { n, -n, 2 * n, 0, 0 };
}

TEST(PositionHistory, FirstGestureCanBeUndoneToTheStart)
{
    PositionHistory history;
    RulerState state;
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(history.undo(state));

    state.viewOffset = 40;
    state.slideOffset = 7;
    history.pushHistory(state);
    EXPECT_EQ(history.count, 1);
    EXPECT_TRUE(history.undo(state));
    EXPECT_EQ(state, RulerState {});
    EXPECT_EQ(history.count, 0);
}

TEST(PositionHistory, UndoReturnsToThePositionBeforeTheLastGesture)
{
    PositionHistory history;
    RulerState state;
    for (int32_t n = 1; n <= 3; ++n) {
        state = afterGesture(n);
        history.pushHistory(state);
    }
    ASSERT_TRUE(history.undo(state));
    EXPECT_EQ(state, afterGesture(2));
    ASSERT_TRUE(history.undo(state));
    EXPECT_EQ(state, afterGesture(1));
    EXPECT_EQ(history.count, 1);
}

TEST(PositionHistory, AfterOneHundredTwentyGesturesNinetyNineUndoStepsRemain)
{
    PositionHistory history;
    RulerState state;
    for (int32_t n = 1; n <= 120; ++n) {
        state = afterGesture(n);
        history.pushHistory(state);
    }
    EXPECT_EQ(history.count, 99);
    for (int32_t i = 1; i <= 99; ++i)
        ASSERT_TRUE(history.undo(state)) << "undo " << i;
    // The oldest snapshot still held is the position after the 21st gesture.
    EXPECT_EQ(state, afterGesture(21));
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(history.undo(state));
    EXPECT_EQ(state, afterGesture(21));
}

TEST(PositionHistory, UndoRestoresOffsetsButNotSideOrClamp)
{
    PositionHistory history;
    RulerState state { 100, 20, -30, 0, 0 };
    history.pushHistory(state);
    state = { 300, 40, -50, 1, 1 };
    history.pushHistory(state);
    ASSERT_TRUE(history.undo(state));
    EXPECT_EQ(state, (RulerState { 100, 20, -30, 1, 1 }));
}

}
}
