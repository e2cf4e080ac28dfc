#include "RulerGeometry.h"
#include "ScaleModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace tarvel {
namespace {

struct Anchor {
    ScaleId scale;
    double value;
    double column;
};

TEST(ScaleModel, MarksStandOnTheColumnsTheLessonsPointAt)
{
    for (Anchor a : {
             Anchor { ScaleId::Scale1, 10, 443 },
             Anchor { ScaleId::Scale1, 23, 584 },
             Anchor { ScaleId::Scale1, 27.6, 614 },
             Anchor { ScaleId::Scale2, 10, 443 },
             Anchor { ScaleId::Scale2, 12, 473 },
             Anchor { ScaleId::Scale3, 40, 760 },
             Anchor { ScaleId::Scale3, 90, 835 },
             Anchor { ScaleId::Scale4, 45, 835 },
             Anchor { ScaleId::Scale5, 100, 836 },
             Anchor { ScaleId::Scale5, 64, 761 },
         }) {
        EXPECT_NEAR(scaleColumn(a.scale, a.value), a.column, 1.0) << "scale " << static_cast<int>(a.scale) << " value " << a.value;
    }
    EXPECT_EQ(indexMark("tangent").pixel, 835);
    EXPECT_NEAR(scaleColumn(ScaleId::Scale1, 100) - scaleColumn(ScaleId::Scale1, 10), 390.0, 2.0);
}

// The worked examples of lessons 2 and 4 put their markers on these screen points.
TEST(ScaleModel, WorkedExamplesMeetTheirMarkers)
{
    struct OnScreen {
        RulerState state;
        ScaleId scale;
        double value;
        double x;
    };
    RulerState product { 536, -141, -578, 0, 0 };
    RulerState sine { 703, -1, -644, 0, 0 };
    RulerState tangentIndex { 773, -1, 0, 0, 0 };
    for (OnScreen c : {
             OnScreen { product, ScaleId::Scale1, 23, 50 },
             OnScreen { product, ScaleId::Scale2, 10, 50 },
             OnScreen { product, ScaleId::Scale2, 12, 80 },
             OnScreen { product, ScaleId::Scale1, 27.6, 80 },
             OnScreen { tangentIndex, ScaleId::Scale4, 45, 65 },
             OnScreen { tangentIndex, ScaleId::Scale5, 100, 65 },
             OnScreen { sine, ScaleId::Scale3, 40, 60 },
             OnScreen { sine, ScaleId::Scale5, 64, 60 },
         }) {
        auto mark = scaleMarkOnScreen(c.scale, c.value, c.state);
        ASSERT_TRUE(mark);
        EXPECT_NEAR(mark->x, c.x, 1.0) << "scale " << static_cast<int>(c.scale) << " value " << c.value;
    }
    EXPECT_EQ(hairlineScreenX(sine), 60);
}

struct TourStop {
    ScaleId scale;
    RulerState state;
    int32_t x;
    int32_t y;
};

// Lesson 1's markers, with the rule where each of its steps puts it.
std::vector<TourStop> tour()
{
    RulerState start {};
    RulerState side2 { 0, 0, 0, 1, 0 };
    auto view = [](int32_t v, int32_t side) { return RulerState { v, 0, 0, side, 0 }; };
    return {
        { ScaleId::Scale1, start, 83, 100 },
        { ScaleId::Scale2, start, 83, 112 },
        { ScaleId::Scale1a, view(482, 0), 125, 64 },
        { ScaleId::Scale3, view(395, 0), 56, 152 },
        { ScaleId::Scale4, view(395, 0), 56, 189 },
        { ScaleId::Scale5, view(395, 0), 56, 201 },
        { ScaleId::Scale6, view(395, 0), 56, 246 },
        { ScaleId::Scale7, side2, 98, 99 },
        { ScaleId::Scale8, view(215, 1), 63, 96 },
        { ScaleId::Scale9, view(215, 1), 42, 115 },
        { ScaleId::Scale10, view(4, 1), 76, 189 },
        { ScaleId::Scale11, view(253, 1), 69, 189 },
        { ScaleId::Scale12, view(145, 1), 57, 199 },
        { ScaleId::Scale13, view(145, 1), 177, 229 },
        { ScaleId::Scale14, view(360, 1), 182, 189 },
        { ScaleId::Scale15, view(360, 1), 182, 201 },
        { ScaleId::Scale16, view(397, 1), 36, 139 },
    };
}

TEST(ScaleModel, ScaleNumbersStandWhereTheTourPoints)
{
    for (TourStop const& stop : tour()) {
        ScaleLayout const& layout = scaleLayout(stop.scale);
        EXPECT_EQ(layout.side, stop.state.side);
        ScreenPosition number = scaleNumberOnScreen(stop.scale, stop.state);
        EXPECT_NEAR(number.x, stop.x, 1.0) << layout.number;
        EXPECT_NEAR(number.y, stop.y, 1.0) << layout.number;
        TextBox const& box = scaleDrawing(stop.scale).number;
        EXPECT_EQ(box.text, layout.number);
    }
}

TEST(ScaleModel, TicksKeepThreePixelsAndFiguresNeverTouch)
{
    std::set<TickLength> lengths;
    for (ScaleLayout const& layout : allScaleLayouts()) {
        ScaleDrawing const& drawing = scaleDrawing(layout.id);
        ASSERT_GE(drawing.ticks.size(), 5u) << layout.number;
        EXPECT_GE(drawing.figures.size(), 2u) << layout.number;
        for (size_t i = 0; i < drawing.ticks.size(); ++i) {
            Tick const& tick = drawing.ticks[i];
            lengths.insert(tick.length);
            EXPECT_GE(tick.pixel, 0);
            EXPECT_LT(tick.pixel, RulerLayout::stripLength);
            EXPECT_NEAR(tick.column, scaleColumn(layout.id, tick.value), 1e-9);
            if (i > 0) {
                EXPECT_GE(tick.pixel - drawing.ticks[i - 1].pixel, 3) << layout.number << " at " << tick.value;
            }
        }
        for (size_t i = 1; i < drawing.figures.size(); ++i) {
            TextBox const& a = drawing.figures[i - 1];
            TextBox const& b = drawing.figures[i];
            EXPECT_GE(b.left - (a.left + a.width), 3) << layout.number << ": " << a.text << " " << b.text;
        }
        // The number stands clear of the ticks, to their left.
        EXPECT_LT(drawing.number.left + drawing.number.width, std::min(drawing.ticks.front().pixel, drawing.ticks.back().pixel))
            << layout.number;
    }
    EXPECT_EQ(lengths.size(), 3u);
}

TEST(ScaleModel, FiguresNameTheValuesTheyStandAt)
{
    auto hasFigure = [](ScaleId scale, std::string const& text, int32_t pixel) {
        for (TextBox const& figure : scaleDrawing(scale).figures) {
            if (figure.text == text && std::abs(figure.left + figure.width / 2 - pixel) <= 1)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(hasFigure(ScaleId::Scale1, "10", 443));
    EXPECT_TRUE(hasFigure(ScaleId::Scale1, "20", 560));
    EXPECT_TRUE(hasFigure(ScaleId::Scale1, "25", 598));
    EXPECT_TRUE(hasFigure(ScaleId::Scale2, "12", 474));
    EXPECT_TRUE(hasFigure(ScaleId::Scale3, "40", 760));
    EXPECT_TRUE(hasFigure(ScaleId::Scale3, "90°", 835));
    EXPECT_TRUE(hasFigure(ScaleId::Scale5, "100", 836));
    EXPECT_TRUE(hasFigure(ScaleId::Scale1a, "360°", static_cast<int32_t>(std::lround(scaleColumn(ScaleId::Scale1a, 360)))));
    EXPECT_TRUE(hasFigure(ScaleId::Scale12, "0", 355));
    EXPECT_TRUE(hasFigure(ScaleId::Scale7, "-40", static_cast<int32_t>(std::lround(scaleColumn(ScaleId::Scale7, -40)))));
}

TEST(ScaleModel, ValuesOutsideAScaleGiveNoColumn)
{
    EXPECT_FALSE(findScaleColumn(ScaleId::Scale1, 0.0));
    EXPECT_FALSE(findScaleColumn(ScaleId::Scale1, -3.0));
    EXPECT_FALSE(findScaleColumn(ScaleId::Scale3, 0.0));
    EXPECT_FALSE(findScaleColumn(ScaleId::Scale4, 90.0));
    EXPECT_FALSE(findScaleColumn(ScaleId::Scale11, -300.0));
    EXPECT_FALSE(findScaleColumn(ScaleId::Scale5, NAN));
    EXPECT_FALSE(findScaleColumn(ScaleId::Scale14, INFINITY));
    EXPECT_FALSE(scaleMarkOnScreen(ScaleId::Scale6, 0.0, RulerState {}));
    EXPECT_TRUE(findScaleColumn(ScaleId::Scale12, 0.0));
}

// Reads scale `to` at the body column where a slide column stands, for a slide
// set by putting slide column `slideColumn` over body column `bodyColumn`.
double logValueAt(double column, double origin, double valueAtOrigin)
{
    return valueAtOrigin * std::pow(10.0, (column - origin) / kDecadePixels);
}

TEST(ScaleModel, SideOneComputes)
{
    // 23 × 12: index 10 of scale 2 over 23 of scale 1, read over 12.
    double slide = scaleColumn(ScaleId::Scale2, 10) - scaleColumn(ScaleId::Scale1, 23);
    double under12 = scaleColumn(ScaleId::Scale2, 12) - slide;
    EXPECT_NEAR(logValueAt(under12, 443, 10), 27.6, 0.05);

    // sin 40° against scale 5 with the tangent index on 100.
    double sineSlide = indexMark("tangent").column - scaleColumn(ScaleId::Scale5, 100);
    EXPECT_NEAR(logValueAt(scaleColumn(ScaleId::Scale3, 40) - sineSlide, 836, 100), 64.3, 0.1);
    EXPECT_NEAR(logValueAt(scaleColumn(ScaleId::Scale4, 40) - sineSlide, 836, 100), 83.9, 0.1);

    // 420 km/h for 9 minutes: the triangle on 420, the distance over 9.
    double speedSlide = indexMark("minutes").column - scaleColumn(ScaleId::Scale1, 420);
    EXPECT_NEAR(logValueAt(scaleColumn(ScaleId::Scale2, 9) - speedSlide, 443, 10), 63.0, 0.05);

    // The squares: 30 on scale 6 stands under 900 of scale 5.
    EXPECT_NEAR(scaleColumn(ScaleId::Scale6, 30), scaleColumn(ScaleId::Scale5, 900), 1e-9);

    // 360° of scale 1а over 628 of scale 1, a full turn times a hundred.
    EXPECT_NEAR(scaleColumn(ScaleId::Scale1a, 360), scaleColumn(ScaleId::Scale1, 200 * M_PI), 1e-9);
}

TEST(ScaleModel, SideTwoComputes)
{
    // True airspeed: −10 °C of scale 11 over 3000 m of scale 12; 305 on scale 15
    // then has 350 over it on scale 14.
    double slide = scaleColumn(ScaleId::Scale11, -10) - scaleColumn(ScaleId::Scale12, 3000);
    double bodyUnder = scaleColumn(ScaleId::Scale15, 305);
    double trueSpeed = logValueAt(bodyUnder + slide, 560, 100);
    EXPECT_NEAR(trueSpeed, 350.0, 1.5);

    // Miles: index 100 of scale 14 over the index АМ, then 200 of scale 14 stands
    // over 322 km; with ММ over 370 km. Feet: 1000 over the foot index, 4000 over 1219.
    struct Conversion {
        char const* index;
        double from;
        double to;
    };
    for (Conversion c : { Conversion { "statute mile", 200, 321.9 }, Conversion { "nautical mile", 200, 370.4 },
             Conversion { "foot", 400, 121.9 } }) {
        double shift = scaleColumn(ScaleId::Scale14, c.index == std::string("foot") ? 1000 : 100) - indexMark(c.index).column;
        double body = scaleColumn(ScaleId::Scale14, c.from) - shift;
        EXPECT_NEAR(logValueAt(body, 560, 100), c.to, 0.5) << c.index;
    }

    // Altitude: the temperature sum of scale 7 against the index of scale 9, then
    // the corrected altitude on scale 8 over the instrument altitude on scale 9.
    for (double sum : { -60.0, 0.0, 30.0 }) {
        for (double altitude : { 2000.0, 8000.0 }) {
            double shift = indexMark("altitude").column - scaleColumn(ScaleId::Scale7, sum);
            double body = scaleColumn(ScaleId::Scale9, altitude) - shift;
            double expected = altitude * (273.0 + sum / 2.0) / (288.0 - 0.0065 * altitude / 2.0);
            EXPECT_NEAR(logValueAt(body, 300, 1000), expected, expected * 1e-9) << sum << " " << altitude;
        }
    }

    // Above the tropopause: −56.5 °C on scale 10 against its index leaves the
    // reading of the combined speed indicator as it is.
    EXPECT_NEAR(scaleColumn(ScaleId::Scale10, -56.5), indexMark("isothermal").column, 1e-9);
}

}
}
