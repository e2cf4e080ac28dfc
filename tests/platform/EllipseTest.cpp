#include "PixelTestSupport.h"

#include "gfx/Painter.h"

#include <gtest/gtest.h>

#include <vector>

using namespace gfx;
using gfx::test::changedPixels;
using gfx::test::inkBounds;

namespace {

constexpr Color panel { 245, 241, 239 };
constexpr Color outline { 0, 128, 255 };
constexpr Color paper { 255, 255, 255 };

struct EllipseCase {
    char const* name;
    Rect box;
};

TEST(Ellipse, StaysInsideItsBoxAndTouchesEveryEdge)
{
    EllipseCase const cases[] = {
        { "rounded button corner", Rect::fromEdges(4, 4, 24, 24) },
        { "dial", Rect::fromEdges(2, 3, 72, 73) },
        { "wide", Rect(1, 2, 30, 9) },
        { "odd sizes", Rect(3, 3, 7, 5) },
        { "one pixel", Rect(5, 5, 1, 1) },
    };
    for (auto const& c : cases) {
        Bitmap bitmap({ 80, 80 }, paper);
        Painter painter(bitmap);
        painter.selectPen(Pen::solid(1, outline));
        painter.selectBrush(Brush::solid(panel));
        painter.ellipse(c.box);
        EXPECT_EQ(inkBounds(bitmap, paper), c.box) << c.name;
        // Mirror symmetric about both centre lines of the box.
        for (int y = c.box.top(); y < c.box.bottom(); ++y) {
            for (int x = c.box.left(); x < c.box.right(); ++x) {
                Point mirrored { c.box.left() + c.box.right() - 1 - x, c.box.top() + c.box.bottom() - 1 - y };
                ASSERT_EQ(bitmap.pixel({ x, y }), bitmap.pixel(mirrored)) << c.name << " at " << x << ',' << y;
            }
        }
    }
}

TEST(Ellipse, CoversExactlyThePixelsWhoseCentresLieInside)
{
    // Every box up to 34 × 34 and a few dial-sized ones: the pixels drawn,
    // outline and inside in one colour, are those whose centre lies inside
    // the ellipse inscribed in the box, x²/a² + y²/b² ≤ 1 taken pixel by
    // pixel in floating point with the centre at the box's middle.
    std::vector<Size> sizes;
    for (int width = 1; width <= 34; ++width) {
        for (int height = 1; height <= 34; ++height)
            sizes.push_back({ width, height });
    }
    sizes.insert(sizes.end(), { { 70, 70 }, { 71, 70 }, { 70, 71 }, { 90, 17 }, { 17, 90 } });
    for (Size size : sizes) {
        Bitmap bitmap({ size.width + 4, size.height + 4 }, paper);
        Painter painter(bitmap);
        painter.selectPen(Pen::solid(1, outline));
        painter.selectBrush(Brush::solid(outline));
        Rect const box({ 2, 2 }, size);
        painter.ellipse(box);
        double const a = size.width / 2.0;
        double const b = size.height / 2.0;
        for (int y = 0; y < bitmap.height(); ++y) {
            for (int x = 0; x < bitmap.width(); ++x) {
                double const dx = (x + 0.5 - 2) - a;
                double const dy = (y + 0.5 - 2) - b;
                bool const inside = dx * dx / (a * a) + dy * dy / (b * b) <= 1.0;
                ASSERT_EQ(bitmap.pixel({ x, y }) == outline, inside)
                    << size.width << " × " << size.height << " at " << x << ',' << y;
            }
        }
    }
}

TEST(Ellipse, CornerCircleOfARoundedButton)
{
    // Box (0, 0)-(20, 20): the top row holds the six pixels around the
    // centre, the outline is one pixel thin and the inside takes the brush.
    Bitmap bitmap({ 22, 22 }, paper);
    Painter painter(bitmap);
    painter.selectPen(Pen::solid(1, outline));
    painter.selectBrush(Brush::solid(panel));
    painter.ellipse(Rect::fromEdges(0, 0, 20, 20));

    for (int x = 0; x < 22; ++x) {
        Color expected = (x >= 7 && x <= 12) ? outline : paper;
        EXPECT_EQ(bitmap.pixel({ x, 0 }), expected) << "top row x " << x;
        EXPECT_EQ(bitmap.pixel({ x, 19 }), expected) << "bottom row x " << x;
        EXPECT_EQ(bitmap.pixel({ 0, x }), expected) << "left column y " << x;
        EXPECT_EQ(bitmap.pixel({ 19, x }), expected) << "right column y " << x;
    }
    EXPECT_EQ(bitmap.pixel({ 10, 1 }), panel);
    EXPECT_EQ(bitmap.pixel({ 10, 10 }), panel);
    EXPECT_EQ(bitmap.pixel({ 1, 10 }), panel);
    // Along the diagonal: paper, at most one outline pixel, then the brush.
    int outlineOnDiagonal = 0;
    int stage = 0;
    for (int i = 0; i < 10; ++i) {
        Color c = bitmap.pixel({ i, i });
        int here = c == paper ? 0 : c == outline ? 1
                                                 : 2;
        EXPECT_GE(here, stage) << "diagonal " << i;
        stage = here;
        outlineOnDiagonal += here == 1;
    }
    EXPECT_LE(outlineOnDiagonal, 1);
    EXPECT_EQ(stage, 2);
    for (int x = 0; x < 22; ++x) {
        EXPECT_EQ(bitmap.pixel({ x, 20 }), paper);
        EXPECT_EQ(bitmap.pixel({ 20, x }), paper);
    }
}

TEST(Ellipse, MarkerCircleWithAThreePixelPenAndAHollowBrush)
{
    int const mx = 40, my = 40;
    Bitmap bitmap({ 80, 80 }, paper);
    Painter painter(bitmap);
    Pen previousPen = painter.selectPen(Pen::solid(3, outline));
    Brush previousBrush = painter.selectBrush(Brush::hollow());
    painter.ellipse(Rect::fromEdges(mx - 15, my - 15, mx + 15, my + 15));
    painter.selectPen(previousPen);
    painter.selectBrush(previousBrush);

    // The pen is centred on the one-pixel outline, so it reaches one pixel
    // past the box on the left and top and fills the excluded right and
    // bottom edge.
    EXPECT_EQ(inkBounds(bitmap, paper), Rect::fromEdges(mx - 16, my - 16, mx + 16, my + 16));
    // Three pixels thick across the middle row and column.
    for (int d = -16; d <= 15; ++d) {
        bool ring = d <= -14 || d >= 13;
        EXPECT_EQ(bitmap.pixel({ mx + d, my }) == outline, ring) << "row x " << mx + d;
        EXPECT_EQ(bitmap.pixel({ mx, my + d }) == outline, ring) << "column y " << my + d;
    }
    // Hollow: the inside keeps what was there.
    EXPECT_EQ(bitmap.pixel({ mx, my }), paper);
    EXPECT_EQ(bitmap.pixel({ mx - 10, my - 5 }), paper);
}

TEST(Ellipse, TheClipCutsTheSameEllipse)
{
    // Drawn under a clip, an ellipse is the one drawn without it, cut:
    // every pixel inside the clip as it was, nothing outside it. The clips
    // cut through the outline's runs across rows and down columns.
    Rect const box { 3, 2, 27, 19 };
    for (int penWidth : { 1, 2, 3 }) {
        for (Rect const clip : { Rect { 0, 0, 14, 30 }, Rect { 10, 5, 12, 9 }, Rect { 4, 0, 40, 3 }, Rect { 28, 10, 5, 20 } }) {
            Bitmap whole({ 34, 24 }, paper);
            Bitmap cut({ 34, 24 }, paper);
            for (Bitmap* bitmap : { &whole, &cut }) {
                Painter painter(*bitmap);
                painter.selectPen(Pen::solid(penWidth, outline));
                painter.selectBrush(Brush::solid(panel));
                if (bitmap == &cut)
                    painter.setClip(clip);
                painter.ellipse(box);
            }
            for (int y = 0; y < whole.height(); ++y) {
                for (int x = 0; x < whole.width(); ++x) {
                    Color const expected = clip.contains({ x, y }) ? whole.pixel({ x, y }) : paper;
                    ASSERT_EQ(cut.pixel({ x, y }), expected) << "pen " << penWidth << " at " << x << "," << y;
                }
            }
        }
    }
}

TEST(Ellipse, EmptyBoxDrawsNothing)
{
    Bitmap bitmap({ 10, 10 }, paper);
    Painter painter(bitmap);
    painter.ellipse(Rect::fromEdges(5, 5, 5, 9));
    painter.ellipse(Rect::fromEdges(8, 8, 2, 2));
    EXPECT_TRUE(changedPixels(bitmap, paper).empty());
}

}
