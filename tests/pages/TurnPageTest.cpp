#include "PageFixture.h"

#include <sheets/FormatValue.h>
#include <sheets/pages/TurnPage.h>

#include <gtest/gtest.h>

#include <vector>

namespace Kestrom::Testing {
namespace {

using namespace TurnSlot;
constexpr gfx::Color black = gfx::colors::black;
constexpr gfx::Color sketch = turnSketchColor;

class TurnPage : public PageFixture {
protected:
    void DrawDiagram() { DrawTurnDiagram(painter, turn, wind); }
    void DrawRows() { DrawTurnRows(painter, turn); }

    void ExpectPixels(std::vector<PixelExpectation> const& expectations) const
    {
        for (auto const& [x, y, color] : expectations)
            EXPECT_EQ(Describe(At(x, y)), Describe(color)) << "at (" << x << ", " << y << ")";
    }

    // Airspeed and wind on the wind sheet and a quarter turn from heading 0
    // onto 90 with a 2 km radius: the lead with wind comes to 2464.3 m and
    // the time in the turn to 34.25 s.
    void TypeTurnWithWind()
    {
        Type({ { Sheet::Wind, WindSlot::TrueAirspeed, 100 }, { Sheet::Wind, WindSlot::WindTo, 45 },
            { Sheet::Wind, WindSlot::WindAngle, 45 }, { Sheet::Wind, WindSlot::WindSpeed, 20 } });
        Type({ { Sheet::Turn, Distance, 20 }, { Sheet::Turn, OverflyLine, 1 }, { Sheet::Turn, GroundSpeed, 100 },
            { Sheet::Turn, Heading, 0 }, { Sheet::Turn, NextTrack, 90 }, { Sheet::Turn, Radius, 2 } });
    }

    static constexpr UnitChoice kilometres { SpeedUnit::MetresPerSecond, WindUnit::MetresPerSecond, DistanceUnit::Kilometres, TimeUnit::Seconds };
};

TEST_F(TurnPage, TapSelectsOnlyStrictlyInsideARowFrame)
{
    struct {
        gfx::Point point;
        int row;
    } const cases[] = {
        { { 2, 30 }, -1 },
        { { 120, 30 }, -1 },
        { { 60, 30 }, 0 },
        { { 3, 25 }, 0 },
        { { 119, 36 }, 0 },
        { { 60, 24 }, -1 },
        { { 60, 37 }, -1 },
        { { 60, 38 }, -1 },
        { { 60, 39 }, 1 },
        { { 60, 100 }, 5 },
        { { 60, 107 }, -1 },
        { { 60, 120 }, -1 },
        { { 60, 150 }, 6 },
        { { 60, 229 }, 11 },
        { { 60, 230 }, -1 },
        { { 60, -1 }, -1 },
        { { 60, -200 }, -1 },
    };
    for (auto const& [point, row] : cases) {
        turn.selectedRow = 3;
        EXPECT_EQ(HitTestRow(turn, point), row != -1) << "at (" << point.x << ", " << point.y << ")";
        EXPECT_EQ(turn.selectedRow, row) << "at (" << point.x << ", " << point.y << ")";
    }
}

TEST_F(TurnPage, OutputRowsAndComputedRowsHaveGreyCaptions)
{
    Type({ { Sheet::Turn, GroundSpeed, 100 }, { Sheet::Turn, Bank, 30 } });
    ASSERT_EQ(turn.state(Radius), SlotState::Computed);
    DrawRows();

    auto caption = [&](int slot) { return gfx::Rect(7, turn.rowTop(slot), 80, 13); };
    auto value = [&](int slot) { return gfx::Rect(90, turn.rowTop(slot), 30, 13); };
    for (int slot : { TimeToTurn, Lead, TurnTime, Radius }) {
        SCOPED_TRACE(slot);
        EXPECT_TRUE(IsGreyInk(Darkest(caption(slot)))) << Describe(Darkest(caption(slot)));
    }
    for (int slot : { Track, GroundSpeed, NextTrack, Bank }) {
        SCOPED_TRACE(slot);
        EXPECT_TRUE(IsBlackInk(Darkest(caption(slot)))) << Describe(Darkest(caption(slot)));
    }
    EXPECT_TRUE(IsBlackInk(Darkest(value(Radius))));
    EXPECT_TRUE(IsBlackInk(Darkest(value(Bank))));
    EXPECT_TRUE(AllOf(light, value(Lead)));
    EXPECT_TRUE(AllOf(light, value(Track)));
}

TEST_F(TurnPage, SelectedRowFrameAndHeadings)
{
    turn.selectedRow = Radius; // row top 217
    DrawRows();
    ExpectPixels({ { 2, 217, black }, { 2, 230, black }, { 120, 230, black }, { 120, 217, black }, { 60, 217, black },
        { 60, 230, black }, { 60, 231, light }, { 121, 217, light }, { 1, 230, light } });
    ExpectLooksLike(gfx::Rect(0, 120, 130, 26), [&](gfx::Painter& p) {
        auto font = gfx::Font::create({ "Arial", 16, gfx::FontWeight::Bold, gfx::PitchAndFamily::Swiss });
        ASSERT_TRUE(font);
        p.selectFont(font.value());
        p.drawText({ 7, 128 }, "Поворот:");
    });
}

struct SketchCase {
    char const* name;
    std::vector<Typed> typed;
    std::vector<PixelExpectation> pixels;
};

// The schematic's lines: the grey turn path is drawn first and the black
// leg and ticks over it; the leg line always, the overfly segment grey only
// when the overfly line is known.
TEST_F(TurnPage, SchematicLines)
{
    SketchCase const cases[] = {
        { "no turn known", {},
            { { 183, 100, black }, { 183, 189, black }, { 183, 190, black }, { 183, 219, black }, { 183, 220, light },
                { 176, 210, black }, { 189, 210, black }, { 190, 210, light }, { 183, 99, light }, { 183, 70, light },
                { 176, 190, light } } },
        { "right turn", { { Sheet::Turn, Track, 350 }, { Sheet::Turn, NextTrack, 10 } },
            { { 183, 85, sketch }, { 183, 70, sketch }, { 190, 63, sketch }, { 205, 48, black }, { 225, 28, black },
                { 226, 27, light }, { 183, 99, black }, { 176, 99, black }, { 189, 99, black }, { 190, 99, light },
                { 209, 55, black }, { 198, 45, black }, { 157, 44, light }, { 170, 57, light } } },
        { "left turn", { { Sheet::Turn, Track, 10 }, { Sheet::Turn, NextTrack, 300 } },
            { { 183, 85, sketch }, { 170, 57, sketch }, { 161, 48, black }, { 141, 28, black }, { 140, 27, light },
                { 156, 55, black }, { 168, 45, black }, { 183, 99, black }, { 209, 44, light }, { 190, 63, light } } },
        { "straight on", { { Sheet::Turn, Track, 10.4 }, { Sheet::Turn, NextTrack, 10.9 } },
            { { 183, 85, black }, { 183, 41, black }, { 183, 40, light }, { 176, 70, black }, { 189, 70, black },
                { 190, 70, light }, { 176, 99, light } } },
        { "overfly line known", { { Sheet::Turn, OverflyLine, 1000 } },
            { { 183, 190, black }, { 183, 191, sketch }, { 183, 219, sketch }, { 183, 220, light }, { 176, 190, black },
                { 189, 190, black }, { 176, 210, light }, { 183, 189, black } } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        wind.Reset();
        turn.Reset();
        bitmap.fill(light);
        for (Typed const& typed : c.typed)
            Type({ typed });
        DrawDiagram();
        ExpectPixels(c.pixels);
    }
}

TEST_F(TurnPage, StraightOnDrawsNoGreyAndNoTexts)
{
    Type({ { Sheet::Turn, Track, 10.4 }, { Sheet::Turn, NextTrack, 10.9 }, { Sheet::Turn, CalmLead, 1500 } });
    DrawDiagram();
    EXPECT_EQ(CountOf(sketch, bitmap.rect()), 0);
    EXPECT_EQ(CountOf(turnResultColor, bitmap.rect()), 0);
}

TEST_F(TurnPage, RightTurnTextsInKilometres)
{
    SetUnits(kilometres);
    TypeTurnWithWind();
    ASSERT_EQ(turn.state(Lead), SlotState::Computed);
    ASSERT_EQ(turn.state(Track), SlotState::Computed);
    DrawDiagram();

    auto blue = [&](gfx::Painter& p) { p.setTextColor(turnResultColor); };
    ExpectLooksLike(gfx::Rect::fromEdges(130, 65, 178, 95), [&](gfx::Painter& p) {
        blue(p);
        p.drawText(gfx::Rect::fromEdges(130, 65, 178, 80), "ЛУР", gfx::TextFlags::Right);
        p.drawText(gfx::Rect::fromEdges(130, 80, 178, 95), "002.5", gfx::TextFlags::Right);
    });
    ExpectLooksLike(gfx::Rect::fromEdges(190, 65, 240, 80), [&](gfx::Painter& p) {
        blue(p);
        p.drawText({ 190, 65 }, "034 cек");
    });
    ExpectLooksLike(gfx::Rect::fromEdges(130, 200, 178, 230), [&](gfx::Painter& p) {
        blue(p);
        p.drawText(gfx::Rect::fromEdges(130, 200, 178, 215), "Пролет", gfx::TextFlags::Right);
        p.drawText(gfx::Rect::fromEdges(130, 215, 178, 230), "001.0", gfx::TextFlags::Right);
    });
    // 20 km less the 2.4643 km lead and the 1 km overfly line, at 100 m/s.
    ExpectLooksLike(gfx::Rect::fromEdges(120, 110, 178, 180), [&](gfx::Painter& p) {
        p.drawText(gfx::Rect::fromEdges(130, 110, 178, 125), "Путь", gfx::TextFlags::Right);
        p.drawText(gfx::Rect::fromEdges(130, 125, 178, 140), "016.5", gfx::TextFlags::Right);
        p.drawText(gfx::Rect::fromEdges(120, 150, 178, 165), "Время", gfx::TextFlags::Right);
        p.drawText(gfx::Rect::fromEdges(120, 165, 178, 180), "00:02:45", gfx::TextFlags::Right);
    });
    // Track and heading as the wind sheet has them.
    ExpectLooksLike(gfx::Rect::fromEdges(190, 110, 240, 180), [&](gfx::Painter& p) {
        p.setTextColor(turnTrackColor);
        p.drawText({ 190, 110 }, "ПУ");
        p.drawText({ 190, 125 }, wind.text(WindSlot::Track));
        p.setTextColor(turnHeadingColor);
        p.drawText({ 190, 150 }, "Курс");
        p.drawText({ 190, 165 }, "000.0");
    });
}

TEST_F(TurnPage, LeftTurnPutsTheTimeLeftAndTheLeadRight)
{
    Type({ { Sheet::Wind, WindSlot::TrueAirspeed, 100 }, { Sheet::Wind, WindSlot::WindTo, 90 }, { Sheet::Wind, WindSlot::WindSpeed, 0 } });
    Type({ { Sheet::Turn, Heading, 10 }, { Sheet::Turn, Track, 10 }, { Sheet::Turn, GroundSpeed, 100 }, { Sheet::Turn, NextTrack, 300 },
        { Sheet::Turn, Radius, 2000 } });
    ASSERT_EQ(turn.state(TurnTime), SlotState::Computed);
    ASSERT_EQ(turn.state(CalmLead), SlotState::Computed);
    DrawDiagram();
    ExpectLooksLike(gfx::Rect::fromEdges(120, 20, 240, 95), [&](gfx::Painter& p) {
        // The lines of the sketch, then its texts, as the page draws them.
        gfx::Pen previous = p.selectPen(gfx::Pen::solid(1, sketch));
        p.moveTo({ 183, 100 });
        p.lineTo({ 183, 70 });
        p.lineTo({ 157, 44 });
        p.selectPen(previous);
        p.moveTo({ 161, 48 });
        p.lineTo({ 140, 27 });
        p.moveTo({ 176, 99 });
        p.lineTo({ 190, 99 });
        p.moveTo({ 156, 55 });
        p.lineTo({ 169, 44 });
        p.setTextColor(turnResultColor);
        p.drawText({ 170, 27 }, "ПУ'");
        p.drawText({ 190, 27 }, "300.0");
        p.drawText(gfx::Rect::fromEdges(130, 65, 178, 80), TurnTimeText(turn.internalValue(TurnTime)), gfx::TextFlags::Right);
        p.drawText({ 190, 65 }, "ЛУР");
        p.drawText({ 190, 80 }, FormatValue(turn.internalValue(CalmLead)));
    });
    EXPECT_EQ(TurnTimeText(turn.internalValue(TurnTime)), "024 cек");
}

TEST_F(TurnPage, CalmLeadStandsInForTheLeadWithWind)
{
    Type({ { Sheet::Turn, Track, 0 }, { Sheet::Turn, NextTrack, 90 }, { Sheet::Turn, CalmLead, 1500 }, { Sheet::Turn, Distance, 20000 } });
    ASSERT_EQ(turn.state(Lead), SlotState::Empty);
    DrawDiagram();
    ExpectLooksLike(gfx::Rect::fromEdges(130, 65, 175, 140), [&](gfx::Painter& p) {
        p.setTextColor(turnResultColor);
        p.drawText(gfx::Rect::fromEdges(130, 65, 178, 80), "ЛУР", gfx::TextFlags::Right);
        p.drawText(gfx::Rect::fromEdges(130, 80, 178, 95), "1500.0", gfx::TextFlags::Right);
        p.setTextColor(gfx::colors::black);
        p.drawText(gfx::Rect::fromEdges(130, 110, 178, 125), "Путь", gfx::TextFlags::Right);
        p.drawText(gfx::Rect::fromEdges(130, 125, 178, 140), "18500.0", gfx::TextFlags::Right);
    });
}

TEST(TurnDegrees, TakesTheShortWay)
{
    struct {
        double track, next;
        int degrees;
    } const cases[] = {
        { 350, 10, 20 },
        { 10, 350, -20 },
        { 10.4, 10.9, 0 },
        { 10, 300, -70 },
        { 0, 180, 180 },
        { 180, 0, -180 },
        { 0, 360, 0 },
        { 360, 0, 0 },
        { 0, 181, -179 },
        { 90, 89.5, 0 },
    };
    for (auto const& c : cases)
        EXPECT_EQ(TurnDegrees(c.track, c.next), c.degrees) << c.track << " onto " << c.next;
    int const far = TurnDegrees(0, 1e300);
    EXPECT_TRUE(far >= -180 && far <= 180) << far;
    EXPECT_EQ(DirectionOfTurn(-1), TurnDirection::Left);
    EXPECT_EQ(DirectionOfTurn(0), TurnDirection::Straight);
    EXPECT_EQ(DirectionOfTurn(1), TurnDirection::Right);
}

TEST(TurnTexts, TimeInTheTurnInWholeSeconds)
{
    struct {
        double seconds;
        char const* text;
    } const cases[] = {
        { 31.4, "031 cек" },
        { 34.25, "034 cек" },
        { 31.45, "032 cек" },
        { 0, "000 cек" },
        { 125.6, "126 cек" },
        { -31.4, "-031 cек" },
        { -0.2, "000 cек" },
        { 1234.4, "1234 cек" },
    };
    for (auto const& c : cases)
        EXPECT_EQ(TurnTimeText(c.seconds), c.text) << c.seconds;
}

TEST(TurnTexts, TimeToTheTurnStartAsAClock)
{
    struct {
        double seconds;
        char const* text;
    } const cases[] = {
        { 162.8, "00:02:43" },
        { 3725, "01:02:05" },
        { 0, "00:00:00" },
        { 190, "00:03:10" },
        { 3599.4, "00:59:59" },
        // Rounding that reaches a whole minute or hour carries.
        { 179.6, "00:03:00" },
        { 3599.5, "01:00:00" },
        { 360000, "100:00:00" },
        { -65, "-00:01:05" },
    };
    for (auto const& c : cases)
        EXPECT_EQ(TimeToTurnText(c.seconds), c.text) << c.seconds;
    EXPECT_FALSE(TimeToTurnText(1e300).empty());
}

}
}
