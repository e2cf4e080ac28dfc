#include "desktop/ScreenScaling.h"

#include <gtest/gtest.h>

namespace {

using desktop::comfortableScale;
using desktop::screenPlacement;
using desktop::windowToScreen;

constexpr gfx::Size handheld { 240, 294 };

TEST(ScreenScalingTest, TheWindowStartsAtTheLargestWholeScaleThatFitsComfortably)
{
    struct Case {
        gfx::Size usable;
        int scale;
    };
    for (auto const& c : {
             Case { { 1024, 768 }, 2 },
             Case { { 1920, 1040 }, 3 },
             Case { { 3840, 2160 }, 6 },
             // 85 % of 692 is 588.2: just room for twice the height.
             Case { { 1000, 692 }, 2 },
             Case { { 1000, 691 }, 1 },
             // Wide but low: the height decides.
             Case { { 4000, 400 }, 1 },
             // Smaller than the handheld itself: still its own size.
             Case { { 200, 150 }, 1 },
         }) {
        EXPECT_EQ(comfortableScale(handheld, c.usable), c.scale) << c.usable.width << " × " << c.usable.height;
    }
}

TEST(ScreenScalingTest, AResizedWindowKeepsWholeScalingCentredAndShrinksOnlyBelowTheScreenSize)
{
    struct Case {
        gfx::Size window;
        gfx::Rect placement;
    };
    for (auto const& c : {
             Case { { 480, 588 }, { 0, 0, 480, 588 } },
             Case { { 700, 700 }, { 110, 56, 480, 588 } },
             Case { { 719, 881 }, { 119, 146, 480, 588 } },
             Case { { 720, 882 }, { 0, 0, 720, 882 } },
             Case { { 241, 2000 }, { 0, 853, 240, 294 } },
             Case { { 200, 294 }, { 0, 24, 200, 245 } },
             Case { { 240, 100 }, { 79, 0, 81, 100 } },
             Case { { 0, 0 }, {} },
         }) {
        EXPECT_EQ(screenPlacement(handheld, c.window), c.placement) << c.window.width << " × " << c.window.height;
    }
}

TEST(ScreenScalingTest, WindowPointsBecomeScreenPixelsAndOutsideStaysOutside)
{
    gfx::Rect const twice { 110, 56, 480, 588 };
    struct Case {
        gfx::Point window;
        gfx::Point screen;
    };
    for (auto const& c : {
             Case { { 110, 56 }, { 0, 0 } },
             Case { { 111, 57 }, { 0, 0 } },
             Case { { 112, 58 }, { 1, 1 } },
             Case { { 589, 643 }, { 239, 293 } },
             Case { { 590, 644 }, { 240, 294 } },
             // Left of and above the screen: negative, not clamped to 0.
             Case { { 109, 55 }, { -1, -1 } },
             Case { { 108, 54 }, { -1, -1 } },
             Case { { 107, 53 }, { -2, -2 } },
             Case { { 0, 0 }, { -55, -28 } },
         }) {
        EXPECT_EQ(windowToScreen(c.window, twice, handheld), c.screen) << c.window.x << ", " << c.window.y;
    }
    // Shrunk below the screen's own size, the far edge still maps inside.
    gfx::Rect const shrunk = screenPlacement(handheld, { 200, 294 });
    EXPECT_EQ(windowToScreen({ 199, shrunk.bottom() - 1 }, shrunk, handheld), (gfx::Point { 238, 292 }));
}

}

TEST(ScreenScalingTest, TheLargestScaleLeavesRoomForTheFrameOnTheScreen)
{
    using desktop::largestFittingScale;
    constexpr desktop::FrameBorders frame { 30, 2, 2, 2 };
    struct Case {
        gfx::Size usable;
        desktop::FrameBorders borders;
        int scale;
    };
    for (auto const& c : {
             // A 1080-line screen with a panel: 3 × 294 = 882 and its title
             // bar fit, 4 × 294 = 1176 does not.
             Case { { 1920, 1053 }, frame, 3 },
             // Exactly room for 2 × 294 + 32 lines, and one line short of it.
             Case { { 800, 620 }, frame, 2 },
             Case { { 800, 619 }, frame, 1 },
             // Without a frame the whole height counts.
             Case { { 800, 588 }, {}, 2 },
             // Narrow: the width decides (3 × 240 + 4 = 724).
             Case { { 723, 2000 }, frame, 2 },
             Case { { 724, 2000 }, frame, 3 },
             // Never beyond the largest scale, never below the smallest.
             Case { { 7680, 4320 }, frame, 8 },
             Case { { 200, 150 }, frame, 1 },
             Case { { 0, 0 }, frame, 1 },
         }) {
        EXPECT_EQ(largestFittingScale(handheld, c.usable, c.borders), c.scale) << c.usable.width << " × " << c.usable.height;
    }
}

TEST(ScreenScalingTest, TheStartScaleIsTheAskedOneLoweredToWhatFits)
{
    using desktop::startScale;
    struct Case {
        std::optional<int> asked;
        int comfortable;
        int largest;
        int scale;
    };
    for (auto const& c : {
             Case { std::nullopt, 3, 3, 3 },
             Case { std::nullopt, 3, 4, 3 },
             Case { 2, 3, 4, 2 },
             Case { 4, 3, 4, 4 },
             // A scale saved on a larger screen.
             Case { 5, 2, 3, 3 },
             Case { 8, 1, 1, 1 },
             // Out of range asks are held to it all the same.
             Case { 0, 2, 3, 1 },
             Case { 99, 2, 8, 8 },
         }) {
        EXPECT_EQ(startScale(c.asked, c.comfortable, c.largest), c.scale) << c.asked.value_or(-1) << " " << c.largest;
    }
}

TEST(ScreenScalingTest, AWindowIsPlacedWhollyOnTheScreenWithItsTitleBarReachable)
{
    using desktop::centredOnScreen;
    using desktop::keptOnScreen;
    constexpr desktop::FrameBorders frame { 30, 2, 2, 2 };
    // A screen with a panel of 27 lines at its top.
    constexpr gfx::Rect usable { 0, 27, 1920, 1053 };
    struct Case {
        gfx::Point wanted;
        gfx::Size window;
        gfx::Point placed;
    };
    for (auto const& c : {
             // Already on the screen: left where it is.
             Case { { 100, 150 }, { 720, 882 }, { 100, 150 } },
             // Grown past the bottom edge: moved up just so far that the
             // frame's bottom border is the last line (27 + 1053 − 2 − 882).
             Case { { 100, 300 }, { 720, 882 }, { 100, 196 } },
             // Above the top (as a window manager put a window at y = −175):
             // the title bar comes down below the panel.
             Case { { 100, -175 }, { 720, 882 }, { 100, 57 } },
             // Past the right edge and left of the left one.
             Case { { 1800, 100 }, { 720, 882 }, { 1198, 100 } },
             Case { { -50, 100 }, { 720, 882 }, { 2, 100 } },
             // Higher than the screen: the title bar's start stays on it.
             Case { { 300, -400 }, { 1200, 1470 }, { 300, 57 } },
             Case { { 300, 400 }, { 1200, 1470 }, { 300, 57 } },
         }) {
        gfx::Point const placed = keptOnScreen(c.wanted, c.window, usable, frame);
        EXPECT_EQ(placed, c.placed) << c.wanted.x << ", " << c.wanted.y;
    }
    // Centred: equal room on either side of the frame, to the pixel an odd
    // room leaves over.
    gfx::Point const centred = centredOnScreen({ 720, 882 }, usable, frame);
    int const roomLeft = centred.x - frame.left - usable.left();
    int const roomRight = usable.right() - (centred.x + 720 + frame.right);
    int const roomAbove = centred.y - frame.top - usable.top();
    int const roomBelow = usable.bottom() - (centred.y + 882 + frame.bottom);
    EXPECT_EQ(roomLeft, roomRight);
    EXPECT_TRUE(roomBelow - roomAbove == 0 || roomBelow - roomAbove == 1) << roomAbove << " above, " << roomBelow << " below";
    // A screen smaller than the window: the title bar's start on it.
    EXPECT_EQ(centredOnScreen({ 1200, 1470 }, usable, frame), (gfx::Point { 360, 57 }));
}
