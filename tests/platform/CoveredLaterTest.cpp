#include "gfx/Painter.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

using namespace gfx;

namespace {

constexpr Color paper { 255, 255, 255 };
constexpr Color ink { 20, 90, 200 };
constexpr Color cover { 170, 170, 170 };
constexpr Color panel { 200, 220, 200 };

Font arial(int cellHeight)
{
    auto font = Font::create({ "Arial", cellHeight, FontWeight::Normal, PitchAndFamily::Swiss });
    EXPECT_TRUE(font) << font.error().message;
    return font ? font.value() : Font {};
}

// Text, fills and wide lines over the whole surface, some wholly inside the
// covered rectangles, some across their edges, some outside.
void drawScene(Painter& painter)
{
    // A panel's fill across every rectangle and the gaps between them.
    painter.fillRect({ 1, 1, 78, 57 }, panel);
    painter.setBackgroundMode(BackgroundMode::Transparent);
    painter.setTextColor(ink);
    painter.selectFont(arial(14));
    for (int y = 0; y < 60; y += 9)
        painter.drawText(Point { (y * 7) % 30, y }, "Курс 090.0 W");
    painter.fillRect({ 12, 12, 6, 6 }, ink);
    painter.fillRect({ 30, 30, 40, 8 }, ink);
    painter.selectPen(Pen::solid(3, ink));
    painter.drawLine({ 0, 0 }, { 79, 59 });
    painter.drawLine({ 14, 40 }, { 20, 44 });
}

// The scene with `covered` set while it is drawn, then the covered
// rectangles painted over, as a keypad paints its keys.
Bitmap paintWith(std::vector<Rect> const& covered, bool leaveOut)
{
    Bitmap bitmap({ 80, 60 }, paper);
    Painter painter(bitmap);
    if (leaveOut)
        painter.setCoveredLater(covered);
    drawScene(painter);
    painter.setCoveredLater({});
    for (Rect const& rect : covered)
        painter.fillRect(rect, cover);
    return bitmap;
}

TEST(CoveredLater, WhatIsLeftOutCouldNeverBeSeen)
{
    // One rectangle, several with gaps between them as between keys, one
    // the size of the surface, and none.
    std::vector<std::vector<Rect>> const cases = {
        { { 10, 10, 30, 20 } },
        { { 2, 2, 20, 15 }, { 26, 2, 20, 15 }, { 2, 20, 20, 15 }, { 26, 20, 20, 15 }, { 50, 30, 28, 28 } },
        { { 0, 0, 80, 60 } },
        {},
        // Overlapping, sharing edges, reaching past the surface, empty.
        { { 5, 5, 30, 30 }, { 20, 20, 30, 30 }, { 35, 5, 10, 10 }, { 60, -10, 40, 30 }, { -5, 50, 20, 20 }, { 40, 40, 0, 0 } },
        // Gaps of one pixel and of more than a narrow fill's width.
        { { 2, 2, 10, 50 }, { 13, 2, 10, 50 }, { 60, 2, 10, 50 } },
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(paintWith(cases[i], true), paintWith(cases[i], false)) << "case " << i;
}

TEST(CoveredLater, OnlyWhatLiesWhollyInsideIsLeftOut)
{
    Font const font = arial(14);
    for (bool across : { false, true }) {
        Bitmap bitmap({ 40, 30 }, paper);
        Painter painter(bitmap);
        painter.setBackgroundMode(BackgroundMode::Transparent);
        painter.selectFont(font);
        // The glyph's box stands inside columns 5 to 15; a rectangle from
        // column 8 cuts it, one from column 0 holds it whole.
        std::array const covered { Rect { across ? 8 : 0, 0, 40, 30 } };
        painter.setCoveredLater(covered);
        painter.drawText(Point { 5, 5 }, "W");
        painter.fillRect({ 20, 20, 4, 4 }, ink);
        painter.fillRect({ across ? 4 : 20, 10, 8, 4 }, ink);
        bool const drawn = bitmap != Bitmap({ 40, 30 }, paper);
        EXPECT_EQ(drawn, across);
        if (across) {
            EXPECT_EQ(bitmap.pixel({ 20, 20 }), paper);
            EXPECT_EQ(bitmap.pixel({ 4, 10 }), ink);
        }
    }
}

}
