#include "RulerGeometry.h"

#include <gtest/gtest.h>

namespace tarvel {
namespace {

TEST(RulerGeometry, InitialHairlineStandsOnColumn117AtScreenX119)
{
    RulerState state;
    EXPECT_EQ(hairlineScreenX(state), 119);
    EXPECT_EQ(hairlineBodyColumn(state), 117);
    EXPECT_EQ(hairlineSlideColumn(state), 117);
    EXPECT_EQ(cursorLeftScreenX(state), 100);
    EXPECT_EQ(glassLeftScreenX(state), 107);
    EXPECT_EQ(glassRightScreenX(state), 131);
    EXPECT_EQ(bodyColumnScreenX(state, 0), 2);
    EXPECT_EQ(bodyColumnScreenX(state, 235), 237);
}

TEST(RulerGeometry, ColumnsFollowTheViewAndTheSlide)
{
    // Lesson 4's third step: the hairline on the 40° mark of the sines.
    RulerState state { 703, -1, -644, 0, 0 };
    EXPECT_EQ(hairlineScreenX(state), 60);
    EXPECT_EQ(slideColumnScreenX(state, 760), 60);
    EXPECT_EQ(hairlineSlideColumn(state), 760);
    EXPECT_EQ(bodyColumnScreenX(state, 761), 60);
    EXPECT_EQ(hairlineBodyColumn(state), 761);
}

TEST(RulerGeometry, MinimapSlideShiftTruncatesTheProductWithK1)
{
    struct Case {
        int32_t slide;
        int32_t shift;
    };
    // 109 × k1 lies just below 20; a division by 5.45 would give 20.
    for (Case c : { Case { 109, 19 }, Case { -109, -19 }, Case { 110, 20 }, Case { 5, 0 }, Case { -6, -1 } }) {
        RulerState state { 0, c.slide, 0, 0, 0 };
        EXPECT_EQ(minimapSlideShift(state), c.shift) << c.slide;
        EXPECT_EQ(minimapSlideScreenX(state, 10), 15 - c.shift);
    }
}

TEST(RulerGeometry, MinimapFrameAndHairline)
{
    RulerState start;
    EXPECT_EQ(minimapFrameLeft(start), 3);
    EXPECT_EQ(minimapFrameRight(start), 42);
    EXPECT_EQ(minimapHairlineScreenX(start), 23); // 119 × k1 + 2 = 23.83
    EXPECT_EQ(minimapBodyScreenX(0), 5);

    RulerState far { 1056, 0, -1133, 0, 0 };
    EXPECT_EQ(minimapFrameLeft(far), 200);       // 197.38 + 3
    EXPECT_EQ(minimapFrameRight(far), 239);      // 197.38 + 42
    EXPECT_EQ(minimapHairlineScreenX(far), 231); // 1252 × k1 + 2 = 231.72

    RulerState before { -12, 0, 87, 0, 0 };
    EXPECT_EQ(minimapFrameLeft(before), 0); // −2.24 + 3 = 0.76
    EXPECT_EQ(minimapFrameRight(before), 39);
    EXPECT_EQ(minimapHairlineScreenX(before), 7);
}

}
}
