// Paints one picture with every drawing operation and writes it to
// test-output/platform-picture.png in the build tree, for a person to look at.

#include "PixelTestSupport.h"

#include "gfx/Painter.h"
#include "gfx/PngWriter.h"
#include "gfx/ResourceTable.h"

#include "platformTestResources.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace gfx;

namespace {

constexpr Color light { 245, 241, 239 };
constexpr Color outlineBlue { 0, 128, 255 };

Font arial(int cellHeight, FontWeight weight)
{
    auto font = Font::create({ "Arial", cellHeight, weight, PitchAndFamily::Swiss });
    EXPECT_TRUE(font) << font.error().message;
    return font ? font.value() : Font {};
}

void drawRoundedButton(Painter& painter, int bx, int by, char const* caption)
{
    Pen previousPen = painter.selectPen(Pen::solid(1, outlineBlue));
    Brush previousBrush = painter.selectBrush(Brush::solid(light));
    painter.ellipse(Rect::fromEdges(bx, by, bx + 20, by + 20));
    painter.ellipse(Rect::fromEdges(bx + 60, by, bx + 80, by + 20));
    painter.ellipse(Rect::fromEdges(bx + 60, by + 10, bx + 80, by + 30));
    painter.ellipse(Rect::fromEdges(bx, by + 10, bx + 20, by + 30));
    painter.fillRect(Rect(bx + 10, by, 60, 30), light);
    painter.fillRect(Rect(bx, by + 10, 80, 10), light);
    auto line = [&](Point a, Point b) {
        painter.moveTo(a);
        painter.lineTo(b);
    };
    line({ bx + 10, by }, { bx + 70, by });
    line({ bx + 79, by + 9 }, { bx + 79, by + 21 });
    line({ bx + 70, by + 29 }, { bx + 10, by + 29 });
    line({ bx, by + 20 }, { bx, by + 9 });
    painter.selectBrush(previousBrush);
    painter.selectPen(previousPen);
    Font previousFont = painter.selectFont(arial(16, FontWeight::Normal));
    painter.drawText(Rect::fromEdges(bx, by, bx + 80, by + 30), caption, TextFlags::Center | TextFlags::VCenter | TextFlags::SingleLine);
    painter.selectFont(previousFont);
}

Bitmap paintPicture()
{
    Bitmap picture({ 240, 268 });
    Painter painter(picture);

    // Page, tab strip and tab labels in the default font.
    painter.fillRect(Rect(0, 0, 240, 246), light);
    painter.fillRect(Rect::fromEdges(0, 246, 240, 268), colors::buttonFace);
    painter.moveTo({ 0, 246 });
    painter.lineTo({ 240, 246 });
    painter.moveTo({ 101, 246 });
    painter.lineTo({ 101, 268 });
    painter.moveTo({ 182, 246 });
    painter.lineTo({ 182, 268 });
    painter.fillRect(Rect(0, 246, 101, 22), light);
    painter.setBackgroundMode(BackgroundMode::Transparent);
    painter.drawText(Point { 5, 250 }, "Скорость и курс");
    painter.drawText(Point { 106, 250 }, "ЛУР и время");

    // Group captions in bold, rows in 12 pixels, one of them computed grey.
    Font previous = painter.selectFont(arial(16, FontWeight::Bold));
    painter.drawText(Point { 7, 5 }, "Самолет:");
    painter.selectFont(arial(12, FontWeight::Normal));
    painter.drawText(Point { 7, 25 }, "Истинная");
    painter.drawText(Point { 70, 25 }, "250.0");
    painter.setTextColor({ 128, 128, 128 });
    painter.drawText(Point { 7, 40 }, "Путевая");
    painter.drawText(Point { 70, 40 }, "236.4");
    painter.setTextColor(colors::black);
    painter.drawText(Point { 7, 55 }, "Съешь же ещё этих мягких французских булок, да выпей чаю.");
    painter.selectFont(previous);

    // The dial: a filled circle, its ticks and a wind arrow in a coloured pen.
    Brush previousBrush = painter.selectBrush(Brush::solid(light));
    painter.ellipse(Rect::fromEdges(148, 105, 218, 175));
    painter.selectBrush(previousBrush);
    Point const ticks[][2] = {
        { { 183, 100 }, { 183, 120 } },
        { { 203, 140 }, { 223, 140 } },
        { { 183, 160 }, { 183, 180 } },
        { { 143, 140 }, { 163, 140 } },
        { { 168, 140 }, { 198, 140 } },
        { { 183, 125 }, { 183, 155 } },
    };
    for (auto const& tick : ticks) {
        painter.moveTo(tick[0]);
        painter.lineTo(tick[1]);
    }
    Pen previousPen = painter.selectPen(Pen::solid(1, { 0, 0, 180 }));
    painter.moveTo({ 183, 140 });
    painter.lineTo({ 205, 112 });
    painter.lineTo({ 196, 114 });
    painter.lineTo({ 200, 118 });
    painter.lineTo({ 203, 121 });
    painter.lineTo({ 205, 112 });
    painter.selectPen(previousPen);
    painter.setTextColor({ 0, 0, 180 });
    painter.drawText(Point { 150, 80 }, "Ветер");
    painter.setTextColor(colors::black);

    // A keypad key with a two-pixel arrow, and a right-aligned number.
    painter.fillRect(Rect(10, 80, 41, 21), colors::white);
    painter.moveTo({ 10, 80 });
    painter.lineTo({ 50, 80 });
    painter.lineTo({ 50, 100 });
    painter.lineTo({ 10, 100 });
    painter.lineTo({ 10, 80 });
    previousPen = painter.selectPen(Pen::solid(2, colors::black));
    painter.moveTo({ 16, 90 });
    painter.lineTo({ 44, 90 });
    painter.moveTo({ 16, 90 });
    painter.lineTo({ 24, 84 });
    painter.moveTo({ 16, 90 });
    painter.lineTo({ 24, 95 });
    painter.selectPen(previousPen);
    painter.fillRect(Rect(60, 80, 80, 20), colors::white);
    painter.drawText(Rect::fromEdges(60, 80, 138, 100), "012.5", TextFlags::Right | TextFlags::VCenter | TextFlags::SingleLine);

    // The step panel of a lesson: frame, rounded button, marker and wrapped text.
    int const l = 10, t = 150, r = 140, b = 240;
    painter.fillRect(Rect(l, t, r - l + 1, b - t + 1), light);
    previousPen = painter.selectPen(Pen::solid(1, outlineBlue));
    painter.moveTo({ l, t });
    painter.lineTo({ r, t });
    painter.lineTo({ r, b });
    painter.lineTo({ l, b });
    painter.lineTo({ l, t });
    painter.selectPen(previousPen);
    drawRoundedButton(painter, l + (r - l + 1) / 2 - 40, b - 40, "Далее...");
    previous = painter.selectFont(arial(14, FontWeight::Normal));
    painter.drawText(Rect::fromEdges(l + 10, t + 10, r, b), "Установите визир на деление 100 шкалы скоростей.", TextFlags::Left | TextFlags::WordBreak);
    painter.selectFont(previous);
    int const mx = 190, my = 215;
    previousPen = painter.selectPen(Pen::solid(3, outlineBlue));
    previousBrush = painter.selectBrush(Brush::hollow());
    painter.ellipse(Rect::fromEdges(mx - 15, my - 15, mx + 15, my + 15));
    painter.moveTo({ mx - 8, my + 13 });
    painter.lineTo({ mx - 23, my + 28 });
    painter.lineTo({ mx - 28, my + 23 });
    painter.lineTo({ mx - 13, my + 8 });
    painter.selectBrush(previousBrush);
    painter.selectPen(previousPen);

    // An embedded strip, copied from before its first column so that its left
    // part stays the page colour.
    auto strip = loadBitmap(platformTestResources(), 128);
    EXPECT_TRUE(strip);
    if (strip)
        painter.bitBlt({ 150, 20 }, { 20, 5 }, strip.value(), { -4, 0 });
    return picture;
}

TEST(Picture, EveryOperationInOnePictureWrittenAsPng)
{
    Bitmap picture = paintPicture();

    // The strip's first column landed four pixels in, the part before it kept
    // the page colour, and the part after its last column too.
    EXPECT_EQ(picture.pixel({ 153, 20 }), light);
    EXPECT_EQ(picture.pixel({ 154, 20 }), Color::fromRgb(0, 0, 0));
    EXPECT_EQ(picture.pixel({ 167, 20 }), light);
    // The rounded button's left edge is closed from its upper to its lower
    // corner circle.
    int const bx = 10 + 131 / 2 - 40, by = 200;
    for (int y = by + 7; y <= by + 22; ++y)
        EXPECT_EQ(picture.pixel({ bx, y }), outlineBlue) << y;

    std::filesystem::create_directories(NAVKIT_TEST_OUTPUT_DIR);
    auto written = writePng(picture, NAVKIT_TEST_OUTPUT_DIR "/platform-picture.png");
    ASSERT_TRUE(written) << written.error().message;
}

}
