// The night palette maps a finished frame, pixel by pixel, to the day
// brightness inverted, in red on black, and leaves the day frame as it was.
// Its properties are checked over the colours of the programs' day screens
// as playback draws them (the scripts' reference pictures and README's).

#include "PngFile.h"
#include "gfx/NightPalette.h"
#include "gfx/PngWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <filesystem>
#include <map>
#include <set>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The rule worked out in floating point, apart from the integer form the
// palette uses: 200 · (1 − Y / 255) with Y = 0.299 R + 0.587 G + 0.114 B,
// cut down to a whole step, less 8 · chroma / 255 rounded.
int expectedRed(gfx::Color day)
{
    double const luma = 0.299 * day.red + 0.587 * day.green + 0.114 * day.blue;
    double const chroma = std::max({ day.red, day.green, day.blue }) - std::min({ day.red, day.green, day.blue });
    // The small addend keeps a whole step that doubles hold as …999 whole.
    int const inverted = int(std::floor(200.0 * (1.0 - luma / 255.0) + 1e-9));
    return std::max(0, inverted - int(std::floor(8.0 * chroma / 255.0 + 0.5)));
}

double lumaOf(gfx::Color c) { return 0.299 * c.red + 0.587 * c.green + 0.114 * c.blue; }

bool isNightPicture(fs::path const& file) { return file.stem().string().ends_with("-night"); }

// Every day picture playback drew for a test or for README, both programs'.
std::vector<fs::path> dayPictures()
{
    std::vector<fs::path> pictures;
    for (char const* folder : { "tests/kestrom/scripts", "tests/tarvel/scripts", "tests/lessons/scripts" }) {
        for (auto const& entry : fs::recursive_directory_iterator(fs::path(NAVKIT_SOURCE_DIR) / folder))
            if (entry.path().extension() == ".png")
                pictures.push_back(entry.path());
    }
    for (auto const& entry : fs::directory_iterator(NAVKIT_SCREENSHOTS_DIR)) {
        // The browser's phone pictures are of the page around the screen.
        std::string const name = entry.path().filename().string();
        if (entry.path().extension() == ".png" && !name.starts_with("web-") && !isNightPicture(entry.path()))
            pictures.push_back(entry.path());
    }
    std::sort(pictures.begin(), pictures.end());
    return pictures;
}

struct DayColours {
    // Every colour of every picture.
    std::set<std::uint32_t> all;
    // The colours the screens are painted in: those that fill a 2 × 2 block
    // (an area, a line two wide) or a straight run of 12 pixels (a thin
    // line) somewhere, as opposed to the edge blends of anti-aliased glyphs,
    // which outnumber the steps of red by far (some four thousand).
    std::set<std::uint32_t> painted;
};

void addRuns(gfx::Bitmap const& picture, gfx::Point step, std::set<std::uint32_t>& painted)
{
    int constexpr longRun = 12;
    int const lines = step.x != 0 ? picture.height() : picture.width();
    int const length = step.x != 0 ? picture.width() : picture.height();
    for (int line = 0; line < lines; ++line) {
        int run = 0;
        std::uint32_t previous = 0;
        for (int along = 0; along < length; ++along) {
            gfx::Point const at = step.x != 0 ? gfx::Point { along, line } : gfx::Point { line, along };
            std::uint32_t const colour = picture.pixel(at).toPixel();
            run = along > 0 && colour == previous ? run + 1 : 1;
            previous = colour;
            if (run >= longRun)
                painted.insert(colour);
        }
    }
}

DayColours const& dayColours()
{
    static DayColours const colours = [] {
        DayColours found;
        for (fs::path const& file : dayPictures()) {
            auto picture = navkit::test::readPng(file);
            EXPECT_TRUE(picture) << picture.error().message;
            if (!picture)
                continue;
            gfx::Bitmap const& p = picture.value();
            for (int y = 0; y < p.height(); ++y) {
                for (int x = 0; x < p.width(); ++x) {
                    gfx::Color const c = p.pixel({ x, y });
                    found.all.insert(c.toPixel());
                    if (x + 1 < p.width() && y + 1 < p.height() && p.pixel({ x + 1, y }) == c && p.pixel({ x, y + 1 }) == c
                        && p.pixel({ x + 1, y + 1 }) == c)
                        found.painted.insert(c.toPixel());
                }
            }
            addRuns(p, { 1, 0 }, found.painted);
            addRuns(p, { 0, 1 }, found.painted);
        }
        return found;
    }();
    return colours;
}

std::string named(gfx::Color c)
{
    return std::to_string(c.red) + ',' + std::to_string(c.green) + ',' + std::to_string(c.blue);
}

TEST(NightPaletteTest, TheBrightnessIsInvertedInRedOnBlack)
{
    struct Case {
        gfx::Color day;
        int red;
    } const cases[] = {
        { { 0, 0, 0 }, 200 },      // text: the set red
        { { 255, 255, 255 }, 0 },  // fields: black
        { { 245, 241, 239 }, 10 }, // the calculator's light background
        { { 170, 170, 170 }, 66 }, // grey captions
        { { 128, 128, 128 }, 99 }, // the slide rule's body
        { { 255, 0, 0 }, 132 },    // the hairline: 140 by brightness, less 8
        { { 0, 128, 0 }, 137 },    // the wind's heading
        { { 128, 0, 0 }, 165 },    // the track
        { { 0, 0, 128 }, 184 },    // the wind arrow
        { { 0, 0, 180 }, 177 },    // the turn's results
        { { 255, 255, 0 }, 14 },   // the lightest full colour stays above 0
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(named(c.day));
        EXPECT_EQ(expectedRed(c.day), c.red);
        EXPECT_EQ(gfx::nightColor(c.day), (gfx::Color { std::uint8_t(c.red), 0, 0 }));
    }
    // Every grey, darker by day, is brighter at night, and never past the set red.
    for (int level = 0; level < 256; ++level) {
        auto const grey = std::uint8_t(level);
        int const red = gfx::nightColor({ grey, grey, grey }).red;
        EXPECT_EQ(red, expectedRed({ grey, grey, grey })) << level;
        if (level > 0) {
            auto const darker = std::uint8_t(level - 1);
            EXPECT_LE(red, gfx::nightColor({ darker, darker, darker }).red) << level;
        }
    }
}

TEST(NightPaletteTest, TheDayScreensColoursStayApartAndDark)
{
    DayColours const& day = dayColours();
    ASSERT_GT(day.painted.size(), 15u) << "the day pictures were not found";
    // The colours the programs are known to paint in are among those found.
    for (gfx::Color known : { gfx::Color { 245, 241, 239 }, gfx::Color { 170, 170, 170 }, gfx::Color { 255, 0, 0 }, gfx::Color { 0, 128, 0 },
             gfx::Color { 128, 0, 0 }, gfx::Color { 0, 0, 128 }, gfx::Color { 150, 150, 150 } })
        EXPECT_TRUE(day.painted.contains(known.toPixel())) << named(known);

    std::map<int, gfx::Color> byRed;
    for (std::uint32_t pixel : day.painted) {
        gfx::Color const from = gfx::Color::fromPixel(pixel);
        auto const [at, fresh] = byRed.emplace(gfx::nightColor(from).red, from);
        EXPECT_TRUE(fresh) << named(from) << " and " << named(at->second) << " both become red " << at->first;
    }
    EXPECT_LE(gfx::nightColor({ 245, 241, 239 }).red, 16);

    for (std::uint32_t pixel : day.all) {
        gfx::Color const from = gfx::Color::fromPixel(pixel);
        gfx::Color const to = gfx::nightColor(from);
        ASSERT_EQ(to.green, 0) << named(from);
        ASSERT_EQ(to.blue, 0) << named(from);
        ASSERT_LE(int(to.red), gfx::nightRedMax) << named(from);
        ASSERT_EQ(int(to.red), expectedRed(from)) << named(from);
    }
    // Dark where the day is light: of any two colours of the day screens a
    // twentieth of the range apart in brightness, the darker one is the
    // brighter red. (Colours nearer than that may meet: the steps of red are
    // fewer than the colours of glyph edges.)
    std::vector<std::pair<double, int>> ranked;
    for (std::uint32_t pixel : day.all) {
        gfx::Color const from = gfx::Color::fromPixel(pixel);
        ranked.emplace_back(lumaOf(from), gfx::nightColor(from).red);
    }
    std::sort(ranked.begin(), ranked.end());
    double constexpr apart = 255.0 / 20.0;
    std::size_t darker = 0;
    int dimmestOfTheDarker = 256;
    for (auto const& [luma, red] : ranked) {
        while (ranked[darker].first <= luma - apart)
            dimmestOfTheDarker = std::min(dimmestOfTheDarker, ranked[darker++].second);
        ASSERT_LT(red, dimmestOfTheDarker) << "luma " << luma;
    }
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
                ASSERT_EQ(night.pixel({ x, y }), (gfx::Color { std::uint8_t(expectedRed(from)), 0, 0 })) << x << ',' << y;
                coloured += from.red != from.green || from.green != from.blue ? 1 : 0;
            }
        }
        // The pictures hold colours, not only greys.
        EXPECT_GT(coloured, 0);
    }
}

// README's night pictures are the night palette's mapping of its day
// pictures; NAVKIT_UPDATE_PLAYBACK=1 writes them anew. They must be dark: the
// mean red of a night screen stays under a quarter of the set red (the
// day palette's mapping of the light background gave 224 of 255).
TEST(NightPaletteTest, ReadmesNightPicturesAreTheMappingOfTheDayOnes)
{
    bool const update = std::getenv("NAVKIT_UPDATE_PLAYBACK") != nullptr;
    for (char const* name : { "kestrom-wind", "kestrom-turn", "tarvel-side1", "tarvel-lesson2-step5" }) {
        SCOPED_TRACE(name);
        fs::path const folder = NAVKIT_SCREENSHOTS_DIR;
        auto day = navkit::test::readPng(folder / (std::string(name) + ".png"));
        ASSERT_TRUE(day) << day.error().message;
        gfx::Bitmap night(day.value().size());
        gfx::mapToNight(day.value(), night);
        fs::path const nightFile = folder / (std::string(name) + "-night.png");
        if (update) {
            auto written = gfx::writePng(night, nightFile);
            ASSERT_TRUE(written) << written.error().message;
        }
        auto stored = navkit::test::readPng(nightFile);
        ASSERT_TRUE(stored) << stored.error().message << " (NAVKIT_UPDATE_PLAYBACK=1 writes it)";
        auto const difference = navkit::test::comparePixels(stored.value(), night);
        EXPECT_EQ(difference.count, 0) << navkit::test::describe(difference);

        double sum = 0;
        for (int y = 0; y < night.height(); ++y)
            for (int x = 0; x < night.width(); ++x)
                sum += night.pixel({ x, y }).red;
        double const mean = sum / (double(night.width()) * night.height());
        EXPECT_LT(mean, gfx::nightRedMax / 4.0);
        std::cout << name << ": mean red " << mean << '\n';
    }
}

}
