#include "PixelTestSupport.h"

#include "gfx/Painter.h"
#include "gfx/PainterStateSaver.h"

#include <gtest/gtest.h>

#include <functional>

using namespace gfx;
using gfx::test::changedPixels;

namespace {

constexpr Color paper { 255, 255, 255 };
constexpr Color ink { 20, 90, 200 };
constexpr Size surface { 40, 30 };

Font arial(int cellHeight)
{
    auto font = Font::create({ "Arial", cellHeight, FontWeight::Normal, PitchAndFamily::Swiss });
    EXPECT_TRUE(font) << font.error().message;
    return font ? font.value() : Font {};
}

// A striped source, so that a copy shows where each pixel came from.
Bitmap stripes()
{
    Bitmap bitmap({ 30, 20 });
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x)
            bitmap.setPixel({ x, y }, Color::fromRgb(std::uint8_t(x * 8), std::uint8_t(y * 12), 77));
    }
    return bitmap;
}

// Each operation drawn with a clip must leave exactly what it draws without
// one inside the clip, and the paper everywhere else.
TEST(Clip, EveryOperationPaintsOnlyInsideIt)
{
    Bitmap const source = stripes();
    Font const font = arial(16);
    struct Operation {
        char const* name;
        std::function<void(Painter&)> draw;
    } const operations[] = {
        { "fill", [](Painter& p) { p.fillRect({ -5, 3, 60, 20 }, ink); } },
        { "level wide line", [](Painter& p) { p.selectPen(Pen::solid(3, ink)); p.drawLine({ -3, 12 }, { 45, 12 }); } },
        { "upright line", [](Painter& p) { p.selectPen(Pen::solid(1, ink)); p.drawLine({ 20, -2 }, { 20, 35 }); } },
        { "sloped wide line", [](Painter& p) { p.selectPen(Pen::solid(2, ink)); p.drawLine({ 0, 0 }, { 39, 29 }); } },
        { "line to", [](Painter& p) { p.moveTo({ 2, 28 }); p.lineTo({ 37, 1 }); } },
        { "filled ellipse", [](Painter& p) {
             p.selectPen(Pen::solid(2, ink));
             p.selectBrush(Brush::solid(Color::fromRgb(240, 200, 0)));
             p.ellipse({ 3, 2, 34, 26 });
         } },
        { "text at a point, opaque", [&](Painter& p) {
             p.selectFont(font);
             p.setBackgroundColor(Color::fromRgb(255, 230, 230));
             p.drawText(Point { 1, 6 }, "Жёсткий");
         } },
        { "text in a rectangle", [&](Painter& p) {
             p.selectFont(font);
             p.setTextColor(ink);
             p.drawText(Rect(0, 0, 40, 30), "Два слова", TextFlags::WordBreak | TextFlags::Center);
         } },
        { "copy", [&](Painter& p) { p.bitBlt({ 4, 3 }, { 30, 20 }, source, { 0, 0 }); } },
    };
    Rect const clips[] = {
        Rect(10, 8, 15, 10),
        Rect(-6, -4, 20, 15),
        Rect(30, 20, 30, 30),
        Rect(-10, -10, 100, 100),
        Rect(12, 12, 0, 5),
    };
    for (auto const& operation : operations) {
        Bitmap whole(surface, paper);
        Painter unclipped(whole);
        operation.draw(unclipped);
        ASSERT_FALSE(changedPixels(whole, paper).empty()) << operation.name;

        for (Rect clip : clips) {
            Bitmap cut(surface, paper);
            Painter painter(cut);
            painter.setClip(clip);
            operation.draw(painter);
            Rect const visible = clip.intersected(cut.rect());
            for (int y = 0; y < surface.height; ++y) {
                for (int x = 0; x < surface.width; ++x) {
                    Color const expected = visible.contains({ x, y }) ? whole.pixel({ x, y }) : paper;
                    ASSERT_EQ(cut.pixel({ x, y }), expected)
                        << operation.name << ", clip " << clip.left() << ',' << clip.top() << ' ' << clip.width() << 'x' << clip.height()
                        << ", at " << x << ',' << y;
                }
            }
        }
    }
}

TEST(Clip, IsTheBitmapUntilSetAndNeverLargerThanTheBitmap)
{
    Bitmap small({ 10, 8 }, paper);
    Bitmap large({ 50, 40 }, paper);
    Painter painter(small);
    EXPECT_EQ(painter.clip(), small.rect());

    // With no clip set, another bitmap is drawn on whole.
    painter.selectBitmap(large);
    EXPECT_EQ(painter.clip(), large.rect());

    painter.setClip(Rect(-5, 30, 20, 20));
    EXPECT_EQ(painter.clip(), Rect::fromEdges(0, 30, 15, 40));
    painter.selectBitmap(small);
    EXPECT_TRUE(painter.clip().isEmpty());

    painter.resetClip();
    EXPECT_EQ(painter.clip(), small.rect());
}

TEST(PainterStateSaver, PutsBackEverythingButThePenPosition)
{
    Bitmap bitmap(surface, paper);
    Painter painter(bitmap);
    Font const large = arial(18);
    painter.selectPen(Pen::solid(2, ink));
    painter.setClip(Rect(1, 2, 30, 20));
    Painter::State const before = painter.state();
    {
        PainterStateSaver saved(painter);
        painter.selectPen(Pen::solid(3, paper));
        painter.selectBrush(Brush::hollow());
        painter.selectFont(large);
        painter.setTextColor(ink);
        painter.setBackgroundColor(ink);
        painter.setBackgroundMode(BackgroundMode::Transparent);
        {
            PainterStateSaver inner(painter);
            painter.resetClip();
            painter.selectPen(Pen::solid(1, paper));
        }
        EXPECT_EQ(painter.pen(), Pen::solid(3, paper));
        EXPECT_EQ(painter.clip(), Rect(1, 2, 30, 20));
        painter.setClip(Rect(5, 5, 2, 2));
        painter.moveTo({ 9, 9 });
    }
    Painter::State const after = painter.state();
    EXPECT_EQ(after.pen, before.pen);
    EXPECT_EQ(after.brush, before.brush);
    EXPECT_EQ(after.font, before.font);
    EXPECT_EQ(after.textColor, before.textColor);
    EXPECT_EQ(after.backgroundColor, before.backgroundColor);
    EXPECT_EQ(after.backgroundMode, before.backgroundMode);
    EXPECT_EQ(after.clip, before.clip);
    EXPECT_EQ(painter.currentPosition(), Point(9, 9));

    // A saver over a painter with no clip restores "no clip", which follows
    // the bitmap, not the rectangle the bitmap had.
    Bitmap larger({ 60, 50 }, paper);
    painter.resetClip();
    {
        PainterStateSaver saved(painter);
        painter.setClip(Rect(0, 0, 3, 3));
    }
    painter.selectBitmap(larger);
    EXPECT_EQ(painter.clip(), larger.rect());
}

}
