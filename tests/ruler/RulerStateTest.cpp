#include "RulerState.h"
#include "SideImages.h"

#include <gtest/gtest.h>

#include <climits>

namespace tarvel {
namespace {

struct MoveCase {
    char const* name;
    RulerState before;
    bool (*move)(RulerState&);
    bool accepted;
    RulerState after;
};

RulerState at(int32_t view, int32_t slide, int32_t cursor, bool clamped = false)
{
    return { view, slide, cursor, 0, clamped };
}

class MoveTable : public testing::TestWithParam<MoveCase> { };

TEST_P(MoveTable, AcceptsWithinTheLimitsAndRefusesWhole)
{
    MoveCase const& c = GetParam();
    RulerState state = c.before;
    EXPECT_EQ(c.move(state), c.accepted);
    EXPECT_EQ(state, c.after);
}

INSTANTIATE_TEST_SUITE_P(Limits, MoveTable,
    testing::Values(
        MoveCase { "PanToLowestAccepted", at(0, 0, 0), [](RulerState& s) { return s.panBy(-11); }, true, at(-11, 0, 0) },
        MoveCase { "PanToMinus12Refused", at(-11, 0, 0), [](RulerState& s) { return s.panBy(-1); }, false, at(-11, 0, 0) },
        MoveCase { "PanTo1055", at(1050, 0, 0), [](RulerState& s) { return s.panBy(5); }, true, at(1055, 0, 0) },
        MoveCase { "PanTo1056Refused", at(1050, 0, 0), [](RulerState& s) { return s.panBy(6); }, false, at(1050, 0, 0) },
        MoveCase { "PanByHugeDeltaRefused", at(1000, 0, 0), [](RulerState& s) { return s.panBy(INT32_MAX); }, false, at(1000, 0, 0) },
        MoveCase { "SlideTo1199", at(0, 1190, 0), [](RulerState& s) { return s.moveSlideBy(9); }, true, at(0, 1199, 0) },
        MoveCase { "SlideTo1200Refused", at(0, 1190, 0), [](RulerState& s) { return s.moveSlideBy(10); }, false, at(0, 1190, 0) },
        MoveCase { "SlideToMinus1200Refused", at(0, -1190, 0), [](RulerState& s) { return s.moveSlideBy(-10); }, false, at(0, -1190, 0) },
        MoveCase { "CursorTo87", at(0, 0, 80), [](RulerState& s) { return s.moveCursorBy(7); }, true, at(0, 0, 87) },
        MoveCase { "CursorTo88Refused", at(0, 0, 80), [](RulerState& s) { return s.moveCursorBy(8); }, false, at(0, 0, 80) },
        MoveCase { "CursorToMinus1133", at(0, 0, -1130), [](RulerState& s) { return s.moveCursorBy(-3); }, true, at(0, 0, -1133) },
        MoveCase { "CursorToMinus1134Refused", at(0, 0, -1130), [](RulerState& s) { return s.moveCursorBy(-4); }, false, at(0, 0, -1130) },
        MoveCase { "ClampedSlideCarriesCursor", at(0, 10, -20, 1), [](RulerState& s) { return s.moveSlideBy(-15); }, true, at(0, -5, -35, 1) },
        // The hairline on body column 30: the clamped cursor cannot go further left,
        // so the slide, far from its own limit, stays too.
        MoveCase { "ClampedCursorAtLimitStopsSlide", at(0, 0, 87, 1), [](RulerState& s) { return s.moveSlideBy(1); }, false, at(0, 0, 87, 1) },
        MoveCase { "ClampedCursorAtLimitMovesRight", at(0, 0, 87, 1), [](RulerState& s) { return s.moveSlideBy(-1); }, true, at(0, -1, 86, 1) },
        MoveCase { "ClampedSlideAtItsLimitLeavesCursor", at(0, 1199, 0, 1), [](RulerState& s) { return s.moveSlideBy(1); }, false, at(0, 1199, 0, 1) },
        MoveCase { "SlideStepLeft", at(0, 0, 0), [](RulerState& s) { return s.slideStep(StepDirection::Left); }, true, at(0, 20, 0) },
        MoveCase { "SlideStepNeverClamps", at(0, 1185, 0), [](RulerState& s) { return s.slideStep(StepDirection::Left); }, false, at(0, 1185, 0) },
        // One minimap pixel is five strip pixels, each way truncated toward zero.
        MoveCase { "MinimapFrameRight", at(100, 0, 0), [](RulerState& s) { return s.panByMinimap(-1); }, true, at(105, 0, 0) },
        MoveCase { "MinimapFrameLeftTen", at(100, 0, 0), [](RulerState& s) { return s.panByMinimap(10); }, true, at(47, 0, 0) },
        MoveCase { "MinimapFrameBeyondLimitRefused", at(1000, 0, 0), [](RulerState& s) { return s.panByMinimap(-11); }, false, at(1000, 0, 0) },
        MoveCase { "MinimapSlideLeft", at(0, 0, 0), [](RulerState& s) { return s.moveSlideByMinimap(1); }, true, at(0, 5, 0) },
        MoveCase { "MinimapSlideRightTen", at(0, 0, 0), [](RulerState& s) { return s.moveSlideByMinimap(-10); }, true, at(0, -54, 0) },
        MoveCase { "MinimapSlideHugeRefused", at(0, 0, 0), [](RulerState& s) { return s.moveSlideByMinimap(INT32_MIN); }, false, at(0, 0, 0) },
        MoveCase { "MinimapSlideCarriesClampedCursor", at(0, 0, 0, 1), [](RulerState& s) { return s.moveSlideByMinimap(2); }, true, at(0, 10, 10, 1) },
        MoveCase { "HairlineUnderColumn150", at(200, 0, 0), [](RulerState& s) { return s.placeHairlineAt(150); }, true, at(200, 0, -231) },
        // With the view at 0, screen x 2 would need cursor offset 117, beyond 87.
        MoveCase { "HairlineAtX2Refused", at(0, 0, 5), [](RulerState& s) { return s.placeHairlineAt(2); }, false, at(0, 0, 5) },
        MoveCase { "HairlineAtX32", at(0, 0, 5), [](RulerState& s) { return s.placeHairlineAt(32); }, true, at(0, 0, 87) }),
    [](testing::TestParamInfo<MoveCase> const& info) { return info.param.name; });

TEST(RulerState, StartsAtRestOnSideOne)
{
    RulerState state;
    EXPECT_EQ(state, at(0, 0, 0));
    EXPECT_EQ(state.side, 0);
}

TEST(RulerState, PanStepClampsToTheViewBounds)
{
    struct Case {
        int32_t from;
        StepDirection direction;
        int32_t to;
    };
    for (Case c : { Case { 1050, StepDirection::Left, 1056 }, Case { 1036, StepDirection::Left, 1056 },
             Case { 1035, StepDirection::Left, 1055 }, Case { 1056, StepDirection::Left, 1056 },
             Case { -5, StepDirection::Right, -12 }, Case { 8, StepDirection::Right, -12 },
             Case { 9, StepDirection::Right, -11 }, Case { -12, StepDirection::Right, -12 },
             Case { 0, StepDirection::Left, 20 }, Case { 0, StepDirection::Right, -12 } }) {
        RulerState state = at(c.from, 0, 0);
        state.panStep(c.direction);
        EXPECT_EQ(state.viewOffset, c.to) << "from " << c.from;
    }
}

TEST(RulerState, ViewReachedByTheHoldRepeatRefusesADragFurther)
{
    RulerState state = at(1050, 0, 0);
    state.panStep(StepDirection::Left);
    ASSERT_EQ(state.viewOffset, 1056);
    // From 1056 a drag further left stays refused; a drag back is accepted.
    EXPECT_FALSE(state.panBy(1));
    EXPECT_TRUE(state.panBy(-1));
    EXPECT_EQ(state.viewOffset, 1055);
}

TEST(RulerState, RefusedDragDoesNotCatchUpLater)
{
    // The drag is fed as a series of deltas, as the window sends them: the part
    // that hits its limit stays at its last accepted offset, and the way back
    // moves it from there at once.
    RulerState state = at(0, 1190, 0);
    for (int32_t step : { 5, 4, 3, 3 })
        (void)state.moveSlideBy(step);
    EXPECT_EQ(state.slideOffset, 1199);
    EXPECT_TRUE(state.moveSlideBy(-3));
    EXPECT_EQ(state.slideOffset, 1196);
}

TEST(RulerState, ToggleClampFlipsBetweenZeroAndOne)
{
    RulerState state;
    state.toggleClamp();
    EXPECT_EQ(state.cursorClamped, 1);
    state.toggleClamp();
    EXPECT_EQ(state.cursorClamped, 0);
}

TEST(RulerState, SideSwitchExchangesTheImagesAndKeepsTheOffsets)
{
    RulerState state = at(536, -141, -578, 1);
    LoadedImages images;
    EXPECT_EQ(images.current.upperBody, RulerBitmap::Side1UpperBody);

    EXPECT_EQ(setSide(state, images, 1), SideSwitch::Switched);
    EXPECT_EQ(state.side, 1);
    EXPECT_EQ(images.current, (SideImages { RulerBitmap::Side2UpperBody, RulerBitmap::Side2Slide, RulerBitmap::Side2LowerBody, RulerBitmap::Side2MinimapUpper, RulerBitmap::Side2MinimapSlide, RulerBitmap::Side2MinimapLower }));
    EXPECT_EQ(images.cursorBottom, RulerBitmap::CursorBottom);
    EXPECT_EQ(images.cursorTop, RulerBitmap::CursorTop);
    EXPECT_EQ(state.viewOffset, 536);
    EXPECT_EQ(state.slideOffset, -141);
    EXPECT_EQ(state.cursorOffset, -578);
    EXPECT_EQ(state.cursorClamped, 1);

    // The side already shown, and a side that does not exist, change nothing.
    EXPECT_EQ(setSide(state, images, 1), SideSwitch::Unchanged);
    EXPECT_EQ(setSide(state, images, 2), SideSwitch::Unchanged);
    EXPECT_EQ(setSide(state, images, -1), SideSwitch::Unchanged);
    EXPECT_EQ(images.exchanges, 1);
    EXPECT_EQ(state.side, 1);

    EXPECT_EQ(setSide(state, images, 0), SideSwitch::Switched);
    EXPECT_EQ(images.current, sideImages(0));
    EXPECT_EQ(images.current.lowerBody, RulerBitmap::Side1LowerBody);
    EXPECT_EQ(images.current.minimapUpper, RulerBitmap::Side1MinimapUpper);
}

}
}
