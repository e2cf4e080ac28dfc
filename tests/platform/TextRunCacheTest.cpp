/*
 * Checks that text copied from kept runs gives the same pixels as text blended glyph by glyph. A
 * scene is a callable that paints through a Painter; it is painted three times with caching off
 * and three times with it on, and the two series are compared shot by shot while the hit count has
 * to rise. The cache and the caching switch are shared by the whole process, so a series starts by
 * clearing the one and ends by turning the other back on.
 */
#include "gfx/Painter.h"
#include "gfx/TextRunCache.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace gfx;

namespace {

constexpr Color paper { 255, 255, 255 };
constexpr Color panel { 212, 208, 200 };
constexpr Color ink { 20, 90, 200 };
constexpr Color cover { 170, 170, 170 };

Font arial(int cellHeight, FontWeight weight = FontWeight::Normal)
{
    auto font = Font::create({ "Arial", cellHeight, weight, PitchAndFamily::Swiss });
    EXPECT_TRUE(font) << font.error().message;
    // A font that could not be made fails the test, but a default Font is returned so that value()
    // is never called on an error.
    return font ? font.value() : Font {};
}

using Scene = std::function<void(Painter&)>;

// Paints `scene` `paints` times over one surface, as a window repaints, and
// returns the surface after each paint.
std::vector<Bitmap> paintRepeatedly(Scene const& scene, TextRunCaching caching, int paints)
{
    setTextRunCaching(caching);
    // Runs kept by earlier tests or scenes would otherwise serve the first paint, which is meant
    // to start from an empty cache.
    TextRunCache::shared().clear();
    Bitmap bitmap({ 160, 90 }, Color::fromRgb(1, 2, 3));
    std::vector<Bitmap> shots;
    for (int i = 0; i < paints; ++i) {
        Painter painter(bitmap);
        scene(painter);
        shots.push_back(bitmap);
    }
    // The last test in here draws without setting the switch and counts hits, so it needs caching
    // left on.
    setTextRunCaching(TextRunCaching::On);
    return shots;
}

// The scene's pixels with the kept runs, first paint and repaints, against
// the same paints with every glyph blended; and that the repaints did copy.
void expectSameAsBlended(Scene const& scene, std::string const& what)
{
    SCOPED_TRACE(what);
    std::vector<Bitmap> const blended = paintRepeatedly(scene, TextRunCaching::Off, 3);
    // Read between the two series, so that hits of earlier scenes do not count towards the rise.
    std::size_t const hitsBefore = TextRunCache::shared().hits();
    std::vector<Bitmap> const kept = paintRepeatedly(scene, TextRunCaching::On, 3);
    for (std::size_t i = 0; i < blended.size(); ++i)
        EXPECT_TRUE(kept[i] == blended[i]) << "paint " << i + 1;
    EXPECT_GT(TextRunCache::shared().hits(), hitsBefore) << "no line was copied from a kept run";
}

void background(Painter& painter)
{
    // Covers the whole surface, so each repaint starts from the same pixels as the first paint.
    painter.fillRect({ 0, 0, 160, 90 }, paper);
    painter.setBackgroundMode(BackgroundMode::Transparent);
    painter.setTextColor(ink);
    painter.selectFont(arial(14));
}

TEST(TextRunCache, GivesThePixelsOfTheBlendWhateverLiesBeneath)
{
    struct Case {
        char const* what;
        Scene scene;
    };
    std::vector<Case> const cases = {
        { "one colour beneath",
            [](Painter& p) {
                background(p);
                p.drawText(Point { 3, 2 }, "Путевой угол 090.0");
                p.drawText(Point { 3, 20 }, "W 108.5");
            } },
        { "the same line over two colours and in two inks",
            [](Painter& p) {
                background(p);
                p.fillRect({ 0, 40, 160, 50 }, panel);
                p.drawText(Point { 3, 2 }, "Курс");
                // The same text in the same font as above, now wholly on the panel, which starts
                // at y 40. The next line changes only the ink. A run made for one of the three
                // must not be copied for another.
                p.drawText(Point { 3, 50 }, "Курс");
                p.setTextColor(Color::fromRgb(200, 0, 0));
                p.drawText(Point { 60, 50 }, "Курс");
            } },
        { "across a colour's edge, over lines, over other text",
            [](Painter& p) {
                background(p);
                p.fillRect({ 40, 0, 120, 90 }, panel);
                p.drawText(Point { 3, 2 }, "Навигационный");
                p.selectPen(Pen::solid(1, Color::fromRgb(0, 128, 0)));
                p.drawLine({ 0, 30 }, { 159, 45 });
                p.drawText(Point { 10, 30 }, "Угол ветра 340.0");
                // One pixel right and down of the line before, so it falls across that line's ink
                // and not on a plain colour.
                p.drawText(Point { 12, 31 }, "Угол ветра 340.0");
            } },
        { "cut by the clip, inside it, and by the surface's edge",
            [](Painter& p) {
                background(p);
                // The clip spans x 20 to 79 and y 10 to 39. The first line starts at x 3 and is
                // cut on the left; the second fills rows 24 to 37 and stays inside.
                p.setClip({ 20, 10, 60, 30 });
                p.drawText(Point { 3, 12 }, "Скорость 100.0");
                p.drawText(Point { 22, 24 }, "ПУ");
                p.resetClip();
                p.drawText(Point { 130, 70 }, "150.0");
                // Starting at y -5 leaves the top five rows of the cell off the surface.
                p.drawText(Point { 3, -5 }, "Ветер");
                // The rectangle is 12 rows high and the font's cell 14, so the last two rows are
                // cut.
                p.drawText(Rect { 10, 50, 40, 12 }, "Маг. склонение", TextFlags::SingleLine);
            } },
        { "opaque lines in two fonts",
            [](Painter& p) {
                background(p);
                p.setBackgroundMode(BackgroundMode::Opaque);
                p.setBackgroundColor(panel);
                p.drawText(Point { 3, 2 }, "Истинная");
                p.selectFont(arial(18, FontWeight::Bold));
                p.drawText(Point { 3, 30 }, "Истинная");
            } },
    };
    for (Case const& c : cases)
        expectSameAsBlended(c.scene, c.what);
}

TEST(TextRunCache, LinesUnderRectanglesCoveredLaterEndTheSame)
{
    // Lines wholly inside, across the edges of and outside the keys, which
    // are painted over once the page is drawn, as the keypad does.
    std::vector<Rect> const keys = { { 30, 10, 40, 20 }, { 72, 10, 40, 20 }, { 30, 32, 82, 20 } };
    Scene const scene = [&](Painter& p) {
        background(p);
        p.setCoveredLater(keys);
        // Rows 12 to 25 lie within the first key's rows 10 to 29. The next line starts in that
        // key, crosses the gap at x 70 and 71 and runs on into the second.
        p.drawText(Point { 35, 12 }, "080.0");
        p.drawText(Point { 60, 14 }, "Путевой угол");
        p.drawText(Point { 3, 34 }, "Навигационный 100.0");
        p.drawText(Point { 3, 60 }, "060.0");
        // The fills that follow are what makes the two series comparable: they put one colour over
        // the keys, whatever the lines left there.
        p.setCoveredLater({});
        for (Rect const& key : keys)
            p.fillRect(key, cover);
    };
    expectSameAsBlended(scene, "covered");
}

TEST(TextRunCache, StaysWithinItsBudgetAndRunsPutOutAreDrawnAgain)
{
    // Far more lines than the budget holds, each over a colour of its own
    // row, then the first ones again.
    Scene const scene = [](Painter& p) {
        background(p);
        for (int i = 0; i < 400; ++i) {
            int const y = (i % 6) * 15;
            // Six rows of 15 fill the 90 pixels of height. For i = 8 the row is 2, so y is 30 and
            // red is 255 - 40 = 215.
            p.fillRect({ 0, y, 160, 15 }, Color::fromRgb(std::uint8_t(255 - i % 6 * 20), 250, 240));
            p.drawText(Point { (i * 13) % 90, y }, "Отсчёт " + std::to_string(i));
        }
        for (int i = 0; i < 6; ++i)
            p.drawText(Point { 0, i * 15 }, "Отсчёт " + std::to_string(i));
    };
    expectSameAsBlended(scene, "evicted");
    EXPECT_LE(TextRunCache::shared().bytes(), TextRunCache::byteBudget);
    // An empty cache would also keep within the budget, so some run has to be left.
    EXPECT_GT(TextRunCache::shared().runCount(), 0u);
}

TEST(TextRunCache, FindsEveryKeptLineAgainAfterRunsWerePutOut)
{
    // Many lines first, enough to put runs out; then one text over three
    // colours and three other lines, twice over the same pixels: the second
    // time every one of them is a copy.
    TextRunCache::shared().clear();
    Bitmap bitmap({ 160, 90 }, paper);
    Painter painter(bitmap);
    background(painter);
    for (int i = 0; i < 400; ++i)
        painter.drawText(Point { 0, (i % 6) * 15 }, "Отсчёт " + std::to_string(i));
    std::vector<Color> const beneath = { paper, panel, cover };
    auto lines = [&] {
        // Wipes what the call before left, so that both calls draw over the same pixels.
        painter.fillRect({ 0, 0, 160, 90 }, paper);
        for (std::size_t i = 0; i < beneath.size(); ++i) {
            painter.fillRect({ 0, int(i) * 15, 160, 15 }, beneath[i]);
            painter.drawText(Point { 3, int(i) * 15 }, "Курс");
        }
        // These start at y 45, 56 and 67 with cells 14 high, so neighbouring cells share three
        // rows.
        for (int i = 0; i < 3; ++i)
            painter.drawText(Point { 3, 45 + i * 11 }, "Ветер " + std::to_string(i));
    };
    lines();
    Bitmap const first = bitmap;
    std::size_t const hitsBefore = TextRunCache::shared().hits();
    lines();
    // One hit for each drawText call of the second round: three colours beneath plus three
    // numbered lines make exactly 6.
    EXPECT_EQ(TextRunCache::shared().hits() - hitsBefore, beneath.size() + 3);
    EXPECT_TRUE(bitmap == first);
}

}
