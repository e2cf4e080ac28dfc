// The night palette maps a finished frame, pixel by pixel, to red of each
// pixel's brightness on black, and leaves the day frame as it was.

#include "PngFile.h"
#include "gfx/NightPalette.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Brightness as the eye weighs it (Rec. 601), worked out in floating point
// here, apart from the integer form the palette uses; a half rounds up (the
// small addend keeps 81.5, which doubles hold as 81.4999…, a half).
int expectedRed(gfx::Color day) { return int(std::floor(0.299 * day.red + 0.587 * day.green + 0.114 * day.blue + 0.5 + 1e-9)); }

TEST(NightPaletteTest, TheScreenIsRedOfItsBrightnessOnBlack)
{
    struct Case {
        gfx::Color day;
        gfx::Color night;
    } const cases[] = {
        { { 0, 0, 0 }, { 0, 0, 0 } },
        { { 255, 255, 255 }, { 255, 0, 0 } },
        { { 255, 0, 0 }, { 76, 0, 0 } },
        { { 0, 255, 0 }, { 150, 0, 0 } },
        { { 0, 0, 255 }, { 29, 0, 0 } },
        { { 245, 241, 239 }, { 242, 0, 0 } },
        { { 170, 170, 170 }, { 170, 0, 0 } },
    };
    for (auto const& c : cases)
        EXPECT_EQ(gfx::nightColor(c.day), c.night) << int(c.day.red) << ',' << int(c.day.green) << ',' << int(c.day.blue);
}

TEST(NightPaletteTest, EveryPixelOfAScreenshotIsMappedAndTheDayFrameStays)
{
    for (char const* name : { "kestrom-wind.png", "kestrom-turn.png", "tarvel-side1.png" }) {
        SCOPED_TRACE(name);
        auto day = navkit::test::readPng(std::string(NAVKIT_SCREENSHOTS_DIR) + "/" + name);
        ASSERT_TRUE(day) << day.error().message;
        gfx::Bitmap const before = day.value();
        gfx::Bitmap night(day.value().size());
        gfx::mapToNight(day.value(), night);
        EXPECT_EQ(navkit::test::comparePixels(day.value(), before).count, 0);
        int coloured = 0;
        for (int y = 0; y < night.height(); ++y) {
            for (int x = 0; x < night.width(); ++x) {
                gfx::Color const from = before.pixel({ x, y });
                gfx::Color const to = night.pixel({ x, y });
                ASSERT_EQ(to.green, 0) << x << ',' << y;
                ASSERT_EQ(to.blue, 0) << x << ',' << y;
                ASSERT_EQ(int(to.red), expectedRed(from)) << x << ',' << y;
                coloured += from.red != from.green || from.green != from.blue ? 1 : 0;
            }
        }
        // The pictures hold colours, not only greys.
        EXPECT_GT(coloured, 0);
    }
}

}
