#include "PageFixture.h"

#include <sheets/pages/WindPage.h>

#include <gtest/gtest.h>

#include <optional>

namespace Kestrom::Testing {
namespace {

using namespace WindSlot;
constexpr gfx::Color black = gfx::colors::black;
constexpr gfx::Color green = windHeadingColor;
constexpr gfx::Color red = windTrackColor;
constexpr gfx::Color blue = windArrowColor;

class WindPage : public PageFixture {
protected:
    void DrawDiagram(gfx::Color panel = light) { DrawWindDiagram(painter, wind, panel); }
    void DrawRows() { DrawWindRows(painter, wind); }

    void ExpectPixels(std::initializer_list<PixelExpectation> expectations) const
    {
        for (auto const& [x, y, color] : expectations)
            EXPECT_EQ(Describe(At(x, y)), Describe(color)) << "at (" << x << ", " << y << ")";
    }
};

struct RowHit {
    gfx::Point point;
    int row;
};

TEST_F(WindPage, TapSelectsOnlyStrictlyInsideARowFrame)
{
    // Rows are 13 pixels from frame line to frame line, so a tap on a frame
    // line, or between rows 14 pixels apart, selects nothing.
    RowHit const cases[] = {
        { { 2, 30 }, -1 },
        { { 120, 30 }, -1 },
        { { 3, 25 }, 0 },
        { { 119, 36 }, 0 },
        { { 50, 24 }, -1 },
        { { 50, 36 }, 0 },
        { { 50, 37 }, -1 },
        { { 50, 38 }, -1 },
        { { 50, 39 }, 1 },
        { { 50, 120 }, 4 },
        { { 50, 190 }, -1 },
        { { 50, 217 }, 9 },
        { { 50, 218 }, -1 },
        { { 50, -30 }, -1 },
        { { -50, 30 }, -1 },
        { { 200, 30 }, -1 },
    };
    for (auto const& [point, row] : cases) {
        wind.selectedRow = 5;
        EXPECT_EQ(HitTestRow(wind, point), row != -1) << "at (" << point.x << ", " << point.y << ")";
        EXPECT_EQ(wind.selectedRow, row) << "at (" << point.x << ", " << point.y << ")";
    }
}

struct ArrowCase {
    char const* name;
    int slot;
    double degrees;
    gfx::Color color;
    std::initializer_list<PixelExpectation> pixels;
};

// The arrows are drawn after the dial, so their shafts cover its ticks and
// cross; each tip, barb end and notch is painted.
TEST_F(WindPage, ArrowsInTheirColoursOverTheDial)
{
    ArrowCase const cases[] = {
        { "heading 0", Heading, 0, green,
            { { 183, 90, green }, { 183, 190, green }, { 187, 101, green }, { 179, 101, green }, { 183, 97, green },
                { 183, 110, green }, { 183, 140, green }, { 183, 89, light }, { 184, 140, black } } },
        { "track 90", Track, 90, red, { { 233, 140, red }, { 133, 140, red }, { 183, 140, red }, { 210, 140, red }, { 234, 140, light } } },
        { "wind 270", WindTo, 270, blue, { { 133, 140, blue }, { 233, 140, blue }, { 150, 140, blue }, { 132, 140, light } } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        wind.Reset();
        bitmap.fill(light);
        Type({ { Sheet::Wind, c.slot, c.degrees } });
        DrawDiagram();
        ExpectPixels(c.pixels);
    }
}

TEST_F(WindPage, WindArrowIsDrawnLastOfTheThree)
{
    Type({ { Sheet::Wind, Heading, 0 }, { Sheet::Wind, WindTo, 0 } });
    DrawDiagram();
    ExpectPixels({ { 183, 90, blue }, { 183, 140, blue } });
}

TEST_F(WindPage, DialIsFilledWithThePanelColourAndTicked)
{
    DrawDiagram(grey);
    // Dial box (148, 105)–(218, 175); ticks 5 pixels out at the compass
    // points, each line without its end point.
    ExpectPixels({ { 170, 120, grey }, { 200, 160, grey }, { 183, 105, black }, { 148, 140, black },
        { 183, 100, black }, { 183, 99, light }, { 183, 119, black }, { 183, 120, grey },
        { 222, 140, black }, { 223, 140, light }, { 143, 140, black }, { 142, 140, light },
        { 183, 179, black }, { 183, 180, light }, { 168, 140, black }, { 197, 140, black }, { 183, 125, black },
        { 146, 107, light }, { 220, 173, light } });
    EXPECT_EQ(CountOf(grey, gfx::Rect::fromEdges(0, 0, 240, 268)), CountOf(grey, gfx::Rect::fromEdges(148, 105, 218, 175)));
}

struct LabelCase {
    char const* name;
    std::optional<double> heading, track, windTo;
    std::optional<gfx::Point> headingCorner, trackCorner, windCorner;
};

std::optional<gfx::Point> CornerOf(std::optional<WindLabelQuadrant> quadrant)
{
    if (!quadrant)
        return std::nullopt;
    return LabelCorner(*quadrant);
}

TEST_F(WindPage, LabelBlocksAvoidEachOther)
{
    constexpr gfx::Point upperRight { 188, 45 }, lowerRight { 188, 190 }, lowerLeft { 128, 190 }, upperLeft { 128, 45 };
    LabelCase const cases[] = {
        { "heading 0 upper left", 0.0, {}, {}, upperLeft, {}, {} },
        { "heading 90 upper right", 90.0, {}, {}, upperRight, {}, {} },
        { "heading 90.5 lower right", 90.5, {}, {}, lowerRight, {}, {} },
        { "heading 180 lower right", 180.0, {}, {}, lowerRight, {}, {} },
        { "heading 270 lower left", 270.0, {}, {}, lowerLeft, {}, {} },
        { "heading 360 upper left", 360.0, {}, {}, upperLeft, {}, {} },
        { "track across from the heading", 45.0, 50.0, {}, upperRight, lowerLeft, {} },
        { "track in its own quadrant", 45.0, 200.0, {}, upperRight, lowerLeft, {} },
        { "track alone", {}, 300.0, {}, {}, upperLeft, {} },
        { "wind takes the first free place", 45.0, 50.0, 60.0, upperRight, lowerLeft, lowerRight },
        { "wind across from its own", 45.0, 50.0, 300.0, upperRight, lowerLeft, upperLeft },
        { "wind own and opposite taken", 100.0, 300.0, 150.0, lowerRight, upperLeft, lowerLeft },
        { "wind shares nothing", 300.0, {}, 300.0, upperLeft, {}, lowerRight },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        wind.Reset();
        if (c.heading)
            Type({ { Sheet::Wind, Heading, *c.heading } });
        if (c.track)
            Type({ { Sheet::Wind, Track, *c.track } });
        if (c.windTo)
            Type({ { Sheet::Wind, WindTo, *c.windTo } });
        WindLabelPlaces places = PlaceWindLabels(wind);
        EXPECT_EQ(CornerOf(places.heading), c.headingCorner);
        EXPECT_EQ(CornerOf(places.track), c.trackCorner);
        EXPECT_EQ(CornerOf(places.wind), c.windCorner);
    }
}

TEST_F(WindPage, LabelBlocksAreDrawnAtTheirCornersInTheArrowColours)
{
    Type({ { Sheet::Wind, Heading, 45 }, { Sheet::Wind, Track, 50 }, { Sheet::Wind, WindTo, 60 }, { Sheet::Wind, TrueAirspeed, 100 } });
    DrawDiagram();
    ExpectLooksLike(gfx::Rect(188, 45, 52, 45), [&](gfx::Painter& p) {
        p.setTextColor(green);
        p.drawText({ 188, 45 }, "Курс");
        p.drawText({ 188, 60 }, "045.0");
        p.drawText({ 188, 75 }, "V 100.0");
    });
    EXPECT_GT(CountOf(red, gfx::Rect(128, 190, 40, 14)), 0);
    EXPECT_GT(CountOf(blue, gfx::Rect(188, 190, 40, 14)), 0);
}

TEST_F(WindPage, LabelBlockLeavesOutAnEmptySpeed)
{
    Type({ { Sheet::Wind, Heading, 0 } });
    DrawDiagram();
    ExpectLooksLike(gfx::Rect(100, 40, 50, 60), [&](gfx::Painter& p) {
        p.setTextColor(green);
        p.drawText({ 128, 45 }, "Курс");
        p.drawText({ 128, 60 }, "000.0");
    });
}

TEST_F(WindPage, EmptiedDirectionHidesItsArrowAndLabels)
{
    Type({ { Sheet::Wind, Heading, 45 } });
    wind.SetSlot(Heading, 0, SlotState::Empty, ValueUnits::Display, Propagate::Yes);
    DrawDiagram();
    EXPECT_EQ(CountOf(green, bitmap.rect()), 0);
}

TEST_F(WindPage, SelectedRowFrame)
{
    wind.selectedRow = 3; // "Путевая", row top 66
    DrawRows();
    ExpectPixels({ { 2, 66, black }, { 2, 72, black }, { 2, 79, black }, { 60, 79, black }, { 120, 79, black },
        { 120, 72, black }, { 120, 66, black }, { 60, 66, black },
        { 1, 66, light }, { 121, 66, light }, { 60, 65, light }, { 60, 80, light }, { 2, 80, light }, { 121, 79, light } });
}

TEST_F(WindPage, NoFrameWithoutASelectedRow)
{
    DrawRows();
    EXPECT_EQ(CountOf(black, gfx::Rect::fromEdges(2, 0, 3, 246)), 0);
    EXPECT_EQ(CountOf(black, gfx::Rect::fromEdges(120, 0, 121, 246)), 0);
}

TEST_F(WindPage, ComputedCaptionsGreyValuesBlack)
{
    Type({ { Sheet::Wind, Heading, 10 }, { Sheet::Wind, Track, 25 } });
    ASSERT_EQ(wind.state(Drift), SlotState::Computed);
    DrawRows();

    auto caption = [&](int slot) { return gfx::Rect(7, wind.rowTop(slot), 80, 13); };
    auto value = [&](int slot) { return gfx::Rect(90, wind.rowTop(slot), 30, 13); };
    EXPECT_TRUE(IsGreyInk(Darkest(caption(Drift)))) << Describe(Darkest(caption(Drift)));
    EXPECT_TRUE(IsBlackInk(Darkest(value(Drift))));
    EXPECT_TRUE(IsBlackInk(Darkest(caption(Heading))));
    EXPECT_TRUE(IsBlackInk(Darkest(value(Heading))));
    EXPECT_TRUE(IsBlackInk(Darkest(caption(TrueAirspeed))));
    EXPECT_TRUE(AllOf(light, value(TrueAirspeed)));
}

TEST_F(WindPage, RowsShowTheValuesAndCaptions)
{
    Type({ { Sheet::Wind, MagneticVariation, -7 } });
    DrawRows();
    ExpectLooksLike(gfx::Rect(0, 200, 130, 20), [&](gfx::Painter& p) {
        auto font = gfx::Font::create({ "Arial", 12, gfx::FontWeight::Normal, gfx::PitchAndFamily::Swiss });
        ASSERT_TRUE(font);
        p.selectFont(font.value());
        p.drawText({ 90, 205 }, "-007.0");
        p.drawText({ 7, 205 }, "Маг. склонение");
    });
    ExpectLooksLike(gfx::Rect(0, 0, 130, 22), [&](gfx::Painter& p) {
        auto font = gfx::Font::create({ "Arial", 16, gfx::FontWeight::Bold, gfx::PitchAndFamily::Swiss });
        ASSERT_TRUE(font);
        p.selectFont(font.value());
        p.drawText({ 7, 5 }, "Самолет:");
    });
}

TEST_F(WindPage, DrawingLeavesThePainterAsItFoundIt)
{
    Type({ { Sheet::Wind, Heading, 45 }, { Sheet::Wind, Track, 50 }, { Sheet::Wind, WindTo, 60 } });
    wind.selectedRow = 1;
    gfx::Font const font = painter.font();
    DrawDiagram(grey);
    DrawRows();
    EXPECT_EQ(painter.pen(), gfx::Pen {});
    EXPECT_EQ(painter.brush(), gfx::Brush {});
    EXPECT_TRUE(painter.font() == font);
    EXPECT_EQ(painter.setTextColor(black), black);
    EXPECT_EQ(painter.setBackgroundMode(gfx::BackgroundMode::Transparent), gfx::BackgroundMode::Transparent);
}

}
}
