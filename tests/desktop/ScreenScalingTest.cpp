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
