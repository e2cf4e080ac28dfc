/*
 * Checks font creation, text placement, blending, wrapping and UTF-8 decoding by drawing on small
 * bitmaps and reading the pixels back. A typical test fills a bitmap with the paper colour, draws
 * through a Painter and takes the pixels that differ from the paper as ink. The layout tests
 * instead draw the same text a second way, at points worked out from the font's own widths and
 * cell height, and compare whole bitmaps, so they do not depend on the shapes of the glyphs.
 */
#include "PixelTestSupport.h"

#include "gfx/FontFace.h"
#include "gfx/Painter.h"

#include <gtest/gtest.h>

#include <string>

using namespace gfx;
using gfx::test::changedPixels;
using gfx::test::inkBounds;

namespace {

constexpr Color paper { 255, 255, 255 };

Font arial(int cellHeight, FontWeight weight = FontWeight::Normal)
{
    auto font = Font::create({ "Arial", cellHeight, weight, PitchAndFamily::Swiss });
    EXPECT_TRUE(font) << font.error().message;
    // On failure the test is marked as failed but goes on with a default Font, so tests that reach
    // for face() on the result check isNull() first.
    return font ? font.value() : Font {};
}

TEST(Font, ArialIsLiberationSansWithWindowsCellMetrics)
{
    // Liberation Sans: Windows ascent 1854 and descent 434 font units; the
    // cell is their sum scaled to the requested height.
    struct Case {
        int cellHeight;
        // The ascent is cellHeight × 1854 / 2288, rounded to the nearest pixel: 12 gives 9.72 and
        // so 10, 14 gives 11.34 and so 11.
        int ascent;
    } const cases[] = { { 12, 10 }, { 14, 11 }, { 16, 13 }, { 18, 15 } };
    for (auto c : cases) {
        for (auto weight : { FontWeight::Normal, FontWeight::Bold }) {
            Font font = arial(c.cellHeight, weight);
            EXPECT_EQ(font.resolvedFamily(), "Liberation Sans");
            EXPECT_EQ(font.cellHeight(), c.cellHeight);
            EXPECT_EQ(font.ascent(), c.ascent) << c.cellHeight;
        }
    }
    EXPECT_EQ(Font::systemDefault().resolvedFamily(), "Liberation Sans");
    EXPECT_EQ(Font::systemDefault().cellHeight(), Font::systemDefaultCellHeight);
}

TEST(Font, AFaceThatIsNotInstalledIsAnError)
{
    auto missing = Font::create({ "Nonexistent Face Xq", 12, FontWeight::Normal, PitchAndFamily::Swiss });
    ASSERT_FALSE(missing);
    // The message has to name the face that was asked for, so that a failure tells which font is
    // missing.
    EXPECT_NE(missing.error().message.find("Nonexistent Face Xq"), std::string::npos);
    // Heights must be positive. A negative one is refused too, although in a Windows LOGFONT it
    // would ask for a character height instead of a cell height.
    EXPECT_FALSE(Font::create({ "Arial", 0, FontWeight::Normal, PitchAndFamily::Swiss }));
    EXPECT_FALSE(Font::create({ "Arial", -12, FontWeight::Normal, PitchAndFamily::Swiss }));
}

TEST(Font, EveryRussianAndLatinLetterHasItsOwnGlyph)
{
    std::string const letters = "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя"
                                "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.,:;-+()<>%°";
    for (FontWeight weight : { FontWeight::Normal, FontWeight::Bold }) {
        Font font = arial(16, weight);
        ASSERT_FALSE(font.isNull());
        // The loop has no step of its own: decodeUtf8 moves i past the character it read. A
        // Cyrillic letter takes two bytes, so i goes from 0 to 2 and substr cuts out just those
        // two.
        for (std::size_t i = 0; i < letters.size();) {
            std::size_t start = i;
            char32_t codePoint = decodeUtf8(letters, i);
            std::string letter = letters.substr(start, i - start);
            // Ink alone would not prove that the letter exists, since a font's substitute for a
            // missing character can leave ink as well.
            EXPECT_TRUE(font.face()->hasGlyph(codePoint)) << letter;
            // A new bitmap for each letter, so that ink from the one before cannot stand in for
            // it.
            Bitmap bitmap({ 24, 20 }, paper);
            Painter painter(bitmap);
            painter.selectFont(font);
            painter.drawText(Point { 2, 2 }, letter);
            EXPECT_FALSE(changedPixels(bitmap, paper).empty()) << letter << " left no ink";
        }
    }
}

TEST(Text, TheCellTopLiesAtTheGivenPoint)
{
    for (int cellHeight : { 12, 14, 16, 18 }) {
        Font font = arial(cellHeight);
        Bitmap bitmap({ 60, 40 }, paper);
        Painter painter(bitmap);
        painter.selectFont(font);
        painter.setBackgroundMode(BackgroundMode::Transparent);
        painter.drawText(Point { 5, 10 }, "HЦgy");
        Rect ink = inkBounds(bitmap, paper);
        // "H" stands on the baseline, "Ц", "g" and "y" descend below it;
        // everything stays inside the cell.
        EXPECT_GE(ink.top(), 10) << cellHeight;
        // bottom() is exclusive, so ink in the last row of the cell gives exactly 10 + cellHeight,
        // which is still allowed.
        EXPECT_LE(ink.bottom(), 10 + cellHeight) << cellHeight;
        EXPECT_GE(ink.left(), 5) << cellHeight;
        // The first row below the letters that stand on the line. With a cell of 12 the ascent is
        // 10, so this is row 20 and the foot of "H" is in row 19.
        int baseline = 10 + font.ascent();
        bool inkOnLastRowAboveBaseline = false;
        bool inkBelowBaselineAtH = false;
        // Only the columns of "H" are searched: the letters after it reach below the baseline and
        // would spoil the second check.
        for (int x = 5; x < 5 + font.textWidth("H"); ++x) {
            inkOnLastRowAboveBaseline |= bitmap.pixel({ x, baseline - 1 }) != paper;
            inkBelowBaselineAtH |= bitmap.pixel({ x, baseline }) != paper;
        }
        EXPECT_TRUE(inkOnLastRowAboveBaseline) << cellHeight;
        EXPECT_FALSE(inkBelowBaselineAtH) << cellHeight;
    }
}

TEST(Text, OpaqueBackgroundFillsTheCellAndTransparentLeavesIt)
{
    Bitmap bitmap({ 40, 20 }, paper);
    Painter painter(bitmap);
    // No mode is set before the first drawing, so this half also relies on a new Painter starting
    // out opaque.
    painter.setBackgroundColor(Color::fromRgb(0, 0, 255));
    painter.drawText(Point { 3, 2 }, "  ");
    int width = painter.font().textWidth("  ");
    // Spaces leave no ink, so all that changed is the background: textWidth columns by cellHeight
    // rows from the given point, no pixel more or fewer.
    EXPECT_EQ(changedPixels(bitmap, paper), gfx::test::pixelsOf(Rect(3, 2, width, painter.font().cellHeight())));

    bitmap.fill(paper);
    painter.setBackgroundMode(BackgroundMode::Transparent);
    painter.drawText(Point { 3, 2 }, "  ");
    EXPECT_TRUE(changedPixels(bitmap, paper).empty());
}

TEST(Text, InkTakesTheTextColourAndBlendsItsEdges)
{
    Color const green { 0, 128, 0 };
    Bitmap bitmap({ 40, 20 }, paper);
    Painter painter(bitmap);
    painter.setBackgroundMode(BackgroundMode::Transparent);
    painter.setTextColor(green);
    painter.drawText(Point { 2, 2 }, "Нет");
    int solid = 0, blended = 0;
    for (auto [x, y] : changedPixels(bitmap, paper)) {
        Color c = bitmap.pixel({ x, y });
        if (c == green)
            ++solid;
        else
            ++blended;
        // Every pixel lies between the paper and the ink.
        EXPECT_LE(c.green, 255);
        // The ink's green is 128 and the paper's 255, so a blend of the two cannot fall below 128.
        EXPECT_GE(c.green, 128);
        // Red and blue are both 255 in the paper and both 0 in the ink, so one coverage for all
        // channels keeps them equal. Smoothing by subpixels would part them.
        EXPECT_EQ(c.red, c.blue);
    }
    EXPECT_GT(solid, 0);
    // Pixels strictly between paper and ink show that edges are smoothed; the check before shows
    // that full coverage reaches the exact ink.
    EXPECT_GT(blended, 0);
}

// Each pixel under a glyph is the ink over what lay there at the glyph's
// coverage c: (ink × c + under × (255 − c) + 127) / 255 in every channel,
// the ink itself where c is 255 and the pixel untouched where c is 0.
TEST(Text, EachPixelIsTheInkOverThePaperAtTheGlyphsCoverage)
{
    struct Colours {
        Color ink;
        Color under;
    } const cases[] = {
        { { 0, 0, 0 }, { 255, 255, 255 } },
        { { 255, 255, 255 }, { 0, 0, 0 } },
        { { 0, 128, 255 }, { 245, 241, 239 } },
        { { 201, 7, 99 }, { 13, 250, 128 } },
    };
    Font font = arial(18, FontWeight::Bold);
    ASSERT_FALSE(font.isNull());
    Glyph const& glyph = font.face()->glyph(U'Ж');
    Point const pen { 4, 3 };
    // The pen is the cell's top left corner, while glyph.top counts upwards from the baseline.
    // With y 3, an ascent of 15 and, say, a top of 13, the glyph's first row is 3 + 15 - 13 = 5.
    Point const glyphOrigin { pen.x + glyph.left, pen.y + font.ascent() - glyph.top };
    for (auto const& c : cases) {
        Bitmap bitmap({ 30, 26 }, c.under);
        Painter painter(bitmap);
        painter.selectFont(font);
        painter.setBackgroundMode(BackgroundMode::Transparent);
        painter.setTextColor(c.ink);
        painter.drawText(pen, "Ж");
        for (int y = 0; y < glyph.height; ++y) {
            for (int x = 0; x < glyph.width; ++x) {
                // Coverage is stored row by row with glyph.width bytes to a row and no padding.
                unsigned const coverage = glyph.coverage[std::size_t(y * glyph.width + x)];
                // Adding 127 rounds to the nearest value where plain division would cut off. Ink
                // 201 over 13 at coverage 100 gives 20100 + 2015 + 127 = 22242, and 22242 / 255 is
                // 87; without the 127 it would be 86.
                auto mix = [&](std::uint8_t i, std::uint8_t u) { return std::uint8_t((i * coverage + u * (255 - coverage) + 127) / 255); };
                Color const expected { mix(c.ink.red, c.under.red), mix(c.ink.green, c.under.green), mix(c.ink.blue, c.under.blue) };
                ASSERT_EQ(bitmap.pixel(glyphOrigin.translated(x, y)), expected) << "coverage " << coverage;
            }
        }
    }
}

// Each case draws into a rectangle with its flags and, on a second surface,
// the same text at the point where it belongs; the two have to match.
TEST(Text, AlignsInARectangle)
{
    Font font = arial(16);
    std::string const text = "Далее...";
    Rect const rect = Rect::fromEdges(10, 10, 110, 40);
    int const width = font.textWidth(text);
    int const right = rect.right() - width;
    // An odd remainder is rounded down, so the spare pixel goes to the right: a width of 51 gives
    // (120 - 51) / 2 = 34, with 24 pixels free on the left and 25 on the right.
    int const centre = (rect.left() + rect.right() - width) / 2;
    // The 16 is the font's cell height: (10 + 40 - 16) / 2 = 17 leaves seven rows free above and
    // below.
    int const middle = (rect.top() + rect.bottom() - 16) / 2;

    struct Case {
        char const* name;
        // As with DT_VCENTER in Windows, VCenter acts only together with SingleLine; the cases
        // without that flag expect the top of the rectangle.
        TextFlags flags;
        Point at;
    } const cases[] = {
        { "left", TextFlags::Left, { rect.left(), rect.top() } },
        { "right", TextFlags::Right, { right, rect.top() } },
        { "centre", TextFlags::Center, { centre, rect.top() } },
        { "single line", TextFlags::SingleLine, { rect.left(), rect.top() } },
        { "vertical centre needs the single line flag", TextFlags::Center | TextFlags::VCenter, { centre, rect.top() } },
        { "vertical centre alone stays on top", TextFlags::VCenter, { rect.left(), rect.top() } },
        { "right and vertical centre stays on top", TextFlags::Right | TextFlags::VCenter, { right, rect.top() } },
        { "centred on a single line", TextFlags::Center | TextFlags::VCenter | TextFlags::SingleLine, { centre, middle } },
        { "right on a single line", TextFlags::Right | TextFlags::VCenter | TextFlags::SingleLine, { right, middle } },
    };
    for (auto const& c : cases) {
        Bitmap inRect({ 120, 50 }, paper);
        Bitmap atPoint({ 120, 50 }, paper);
        Painter a(inRect);
        Painter b(atPoint);
        a.selectFont(font);
        b.selectFont(font);
        a.setBackgroundMode(BackgroundMode::Transparent);
        b.setBackgroundMode(BackgroundMode::Transparent);
        a.drawText(rect, text, c.flags);
        b.drawText(c.at, text);
        EXPECT_TRUE(inRect == atPoint) << c.name;
        // Two empty surfaces would match as well, so some ink is required.
        EXPECT_FALSE(changedPixels(inRect, paper).empty()) << c.name;
    }
}

TEST(Text, IsClippedToItsRectangle)
{
    Font font = arial(16);
    Bitmap bitmap({ 60, 40 }, paper);
    Painter painter(bitmap);
    painter.selectFont(font);
    // Only 20 pixels wide and 7 high, less than the cell of 16, so the text is cut at the right
    // and at the bottom.
    Rect const rect = Rect::fromEdges(5, 5, 25, 12);
    painter.drawText(rect, "Широкий текст", TextFlags::Left);
    Rect ink = inkBounds(bitmap, paper);
    EXPECT_FALSE(ink.isEmpty());
    // Cutting the ink's bounds to the rectangle changes nothing only if they already lie inside
    // it. The check before rules out passing with no ink at all.
    EXPECT_EQ(ink.intersected(rect), ink);
}

TEST(Text, WrapsAtWordBoundariesFromTheTop)
{
    Font font = arial(14);
    // Added to the width of "визир" in the last case: the line then holds that word and a space,
    // but not the next word. "Установите" is wider still and is kept whole, to be clipped and not
    // broken.
    int const space = font.textWidth(" ");
    std::string const text = "Установите визир на отметку 100 шкалы";
    struct Case {
        char const* name;
        // Measured from the font, so that the cases sit right on the limit: a line exactly as wide
        // as its words still holds them, and one pixel less moves the last word down.
        int width;
        std::vector<std::string> lines;
    } const cases[] = {
        { "everything fits", font.textWidth(text), { text } },
        { "two words a line", font.textWidth("Установите визир"), { "Установите визир", "на отметку 100", "шкалы" } },
        { "one pixel short of two words", font.textWidth("Установите визир") - 1, { "Установите", "визир на отметку", "100 шкалы" } },
        { "a word wider than the line stands alone", font.textWidth("визир") + space, { "Установите", "визир", "на", "отметку", "100", "шкалы" } },
    };
    for (auto const& c : cases) {
        // 120 rows leave room for the longest case, six lines of 14 or 84 rows, so the height
        // never cuts a line.
        Rect rect(4, 3, c.width, 120);
        Bitmap wrapped({ 300, 130 }, paper);
        Bitmap expected({ 300, 130 }, paper);
        Painter a(wrapped);
        a.selectFont(font);
        a.setBackgroundMode(BackgroundMode::Transparent);
        a.drawText(rect, text, TextFlags::Left | TextFlags::WordBreak);
        // Each expected line is drawn at its own cell and copied in cut to the
        // rectangle's width, as the wrapped text is clipped to it.
        Painter b(expected);
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            Bitmap line({ 300, 130 }, paper);
            Painter p(line);
            p.selectFont(font);
            p.setBackgroundMode(BackgroundMode::Transparent);
            p.drawText(Point { rect.left(), rect.top() + int(i) * font.cellHeight() }, c.lines[i]);
            // Cells follow one another without overlap, the first at y 3 and the second at 17, so
            // the paper copied with one line cannot wipe out the ink of another.
            Rect cell(rect.left(), rect.top() + int(i) * font.cellHeight(), rect.width(), font.cellHeight());
            b.bitBlt(cell.origin(), cell.size(), line, cell.origin());
        }
        EXPECT_TRUE(wrapped == expected) << c.name;
    }
}

TEST(Text, LineBreaksStartNewLinesUnlessSingleLine)
{
    Font font = arial(12);
    Bitmap broken({ 100, 40 }, paper);
    Bitmap expected({ 100, 40 }, paper);
    Painter a(broken);
    Painter b(expected);
    for (Painter* p : { &a, &b }) {
        p->selectFont(font);
        p->setBackgroundMode(BackgroundMode::Transparent);
    }
    a.drawText(Rect(0, 0, 100, 40), "Курс\nПУ", TextFlags::Left);
    b.drawText(Point { 0, 0 }, "Курс");
    // One cell height below the first line, as the font is 12 high.
    b.drawText(Point { 0, 12 }, "ПУ");
    EXPECT_TRUE(broken == expected);

    broken.fill(paper);
    expected.fill(paper);
    // With SingleLine the break neither starts a line nor takes up width, so the two words have to
    // join as if it were not there.
    a.drawText(Rect(0, 0, 100, 40), "Курс\nПУ", TextFlags::SingleLine);
    b.drawText(Point { 0, 0 }, "КурсПУ");
    EXPECT_TRUE(broken == expected);
}

TEST(Text, RepaintingRasterisesNothingAgain)
{
    Bitmap bitmap({ 240, 268 }, paper);
    auto paint = [&] {
        Painter painter(bitmap);
        // The font is made anew in each paint, so the test covers glyphs kept from one Font object
        // to the next, not just within one.
        auto font = Font::create({ "Arial", 13, FontWeight::Bold, PitchAndFamily::Swiss });
        // ASSERT_TRUE returns from this lambda only; the test itself goes on, which is why the
        // font is checked again below.
        ASSERT_TRUE(font);
        Font previous = painter.selectFont(font.value());
        painter.drawText(Point { 5, 5 }, "Ветер: 012.5 м/с");
        painter.drawText(Rect(0, 40, 100, 60), "Путевая скорость и угол сноса", TextFlags::WordBreak);
        painter.selectFont(previous);
    };
    paint();
    auto font = Font::create({ "Arial", 13, FontWeight::Bold, PitchAndFamily::Swiss });
    ASSERT_TRUE(font);
    std::size_t const afterFirstPaint = font.value().face()->rasterisedGlyphCount();
    // This font was created after the paint and has drawn nothing itself. A count above zero shows
    // that it shares its face with the font used in the lambda, without which the comparison at
    // the end would mean nothing.
    EXPECT_GT(afterFirstPaint, 0u);
    paint();
    paint();
    EXPECT_EQ(font.value().face()->rasterisedGlyphCount(), afterFirstPaint);
}

TEST(Text, MalformedUtf8DrawsWithoutHarm)
{
    Bitmap bitmap({ 60, 20 }, paper);
    Painter painter(bitmap);
    // In turn: a lead byte with nothing after it, bytes that never occur in UTF-8, a three-byte
    // sequence cut short, a lead byte followed by an ordinary character, and an embedded zero. The
    // last needs its length given, as the constructor would otherwise stop at the zero.
    std::string const bad[] = { "\xD0", "\xFF\xFE", "a\xE2\x82", "\xC3(", std::string("x\0y", 3) };
    for (auto const& text : bad) {
        // Both ways of drawing are tried, at a point and wrapped in a rectangle; the loop asks
        // only that they return.
        painter.drawText(Point { 1, 1 }, text);
        painter.drawText(Rect(0, 0, 60, 20), text, TextFlags::Center | TextFlags::WordBreak);
    }
    std::size_t i = 0;
    EXPECT_EQ(decodeUtf8("\xD0\x96", i), U'Ж');
    EXPECT_EQ(i, 2u);
    i = 0;
    // A broken sequence yields the replacement character and still uses up one byte, so a loop
    // that relies on decodeUtf8 to move i, like the one over the letters above, comes to an end.
    EXPECT_EQ(decodeUtf8("\xD0", i), U'\xFFFD');
    EXPECT_EQ(i, 1u);
}

}
