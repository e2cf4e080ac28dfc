/*
 * Draws the wind triangle page, its rows and a dial with up to three coloured arrows, and passes a
 * tap on to the row selection. DrawWindDiagram paints the dial, has PlaceWindLabels give each
 * known direction a quadrant, then draws an arrow for each place that was filled. The arrow shapes
 * and cached directions are read from the sheet and not worked out here, so the sheet must be
 * solved before it is drawn. The drawing functions take the sheet as const; only the tap changes
 * it.
 */
#include "WindPage.h"

#include "PageDrawing.h"
#include "SheetRows.h"

#include "sheets/ArrowGeometry.h"

#include "gfx/PainterStateSaver.h"

#include <array>
#include <string>

namespace Kestrom {

using namespace PageDrawing;

bool HitTestRow(WindSheet& sheet, gfx::Point point)
{
    return SheetRows::SelectRowAt(sheet, point);
}

void DrawWindRows(gfx::Painter& painter, WindSheet const& sheet)
{
    SheetRows::DrawRows(painter, sheet, { "Самолет:", { 7, 5 } }, { "Ветер:", { 7, 100 } },
        [&](int slot) { return sheet.state(slot) == SlotState::Computed; });
}

WindLabelQuadrant QuadrantOfDirection(double degrees)
{
    // Each range includes its upper bound and not its lower one, so 90 is still upper right and
    // 90.5 is lower right.
    if (degrees > 0 && degrees <= 90)
        return WindLabelQuadrant::UpperRight;
    if (degrees > 90 && degrees <= 180)
        return WindLabelQuadrant::LowerRight;
    if (degrees > 180 && degrees <= 270)
        return WindLabelQuadrant::LowerLeft;
    // Takes 270 to 360 (270 itself excluded), and also 0 and anything outside the circle, so every
    // input gets a quadrant.
    return WindLabelQuadrant::UpperLeft;
}

WindLabelQuadrant OppositeQuadrant(WindLabelQuadrant quadrant)
{
    switch (quadrant) {
    case WindLabelQuadrant::UpperRight:
        return WindLabelQuadrant::LowerLeft;
    case WindLabelQuadrant::LowerRight:
        return WindLabelQuadrant::UpperLeft;
    case WindLabelQuadrant::LowerLeft:
        return WindLabelQuadrant::UpperRight;
    case WindLabelQuadrant::UpperLeft:
        return WindLabelQuadrant::LowerRight;
    }
    // Reached only by a value that is none of the four enumerators; the switch has no default.
    return WindLabelQuadrant::UpperLeft;
}

gfx::Point LabelCorner(WindLabelQuadrant quadrant)
{
    // Right-hand blocks start 60 pixels right of the left-hand ones, and lower blocks 145 pixels
    // below the upper ones. SpeedRoom repeats the 55, so change both together.
    constexpr int left = WindSheet::diagramLeft;
    constexpr int top = WindSheet::diagramTop;
    switch (quadrant) {
    case WindLabelQuadrant::UpperRight:
        return { left + 55, top - 45 };
    case WindLabelQuadrant::LowerRight:
        return { left + 55, top + 100 };
    case WindLabelQuadrant::LowerLeft:
        return { left - 5, top + 100 };
    case WindLabelQuadrant::UpperLeft:
        return { left - 5, top - 45 };
    }
    return { left - 5, top - 45 };
}

WindLabelPlaces PlaceWindLabels(WindSheet const& sheet)
{
    // The heading takes its own quadrant; the track gives way to it by going
    // diagonally across; the wind avoids both, but takes no place from the
    // others, as it is placed last.
    std::array<bool, 4> taken {};
    // The enumerator's value is the index, so the quadrants must stay numbered 0 to 3 to fit the
    // array.
    auto isTaken = [&](WindLabelQuadrant quadrant) { return taken[std::size_t(quadrant)]; };
    auto take = [&](WindLabelQuadrant quadrant) { taken[std::size_t(quadrant)] = true; };

    WindLabelPlaces places;
    if (sheet.isKnown(WindSlot::Heading)) {
        WindLabelQuadrant own = QuadrantOfDirection(sheet.cachedHeading);
        take(own);
        places.heading = own;
    }
    if (sheet.isKnown(WindSlot::Track)) {
        WindLabelQuadrant own = QuadrantOfDirection(sheet.cachedTrack);
        // Only the heading can have a place by now, so the opposite quadrant is sure to be free.
        // With heading 30 and track 40, both upper right, the track's labels go lower left.
        WindLabelQuadrant used = isTaken(own) ? OppositeQuadrant(own) : own;
        take(used);
        places.track = used;
    }
    if (sheet.isKnown(WindSlot::WindTo)) {
        WindLabelQuadrant own = QuadrantOfDirection(sheet.cachedWind);
        WindLabelQuadrant used = own;
        if (isTaken(own)) {
            used = OppositeQuadrant(own);
            if (isTaken(used)) {
                // Here the heading and track hold a diagonal pair. At most two places are taken
                // and the loop tries three, so it always finds one and this starting value never
                // survives. With heading 30, track 40 and wind 50, upper right and lower left are
                // gone and the wind gets lower right.
                used = WindLabelQuadrant::UpperRight;
                for (WindLabelQuadrant free : { WindLabelQuadrant::LowerRight, WindLabelQuadrant::LowerLeft, WindLabelQuadrant::UpperLeft }) {
                    if (!isTaken(free)) {
                        used = free;
                        break;
                    }
                }
            }
        }
        places.wind = used;
    }
    return places;
}

namespace {

struct ArrowStyle {
    int directionSlot;
    std::string_view caption;
    int speedSlot;
    std::string_view speedPrefix;
    gfx::Color color;
};

constexpr ArrowStyle headingStyle { WindSlot::Heading, "Курс", WindSlot::TrueAirspeed, "V ", windHeadingColor };
constexpr ArrowStyle trackStyle { WindSlot::Track, "ПУ", WindSlot::GroundSpeed, "W ", windTrackColor };
constexpr ArrowStyle windStyle { WindSlot::WindTo, "Ветер", WindSlot::WindSpeed, "U ", windArrowColor };

void DrawDial(gfx::Painter& painter, gfx::Color panelColor, BeneathDial beneath)
{
    constexpr DialBox box = WindSheet::dialBox;
    {
        gfx::PainterStateSaver saved(painter);
        // The hollow brush leaves the pixels inside the outline alone, so ItsColour is right only
        // if the caller has already painted the panel in that colour.
        painter.selectBrush(beneath == BeneathDial::ItsColour ? gfx::Brush::hollow() : gfx::Brush::solid(panelColor));
        painter.ellipse(gfx::Rect::fromEdges(box.left, box.top, box.right, box.bottom));
    }

    // Ticks reaching 5 pixels outside the dial at its four compass points,
    // and a cross of ±15 pixels about its centre.
    constexpr int r = WindSheet::dialRadius;
    constexpr int left = box.left;
    constexpr int top = box.top;
    // The centre and the far ticks are derived from the radius, so the ticks meet the outline only
    // while dialBox is two radii wide and high.
    constexpr int centreX = left + r;
    constexpr int centreY = top + r;
    painter.drawLine({ centreX, top - 5 }, { centreX, top + 15 });
    painter.drawLine({ left + 2 * r - 15, centreY }, { left + 2 * r + 5, centreY });
    painter.drawLine({ centreX, top + 2 * r - 15 }, { centreX, top + 2 * r + 5 });
    painter.drawLine({ left - 5, centreY }, { left + 15, centreY });
    painter.drawLine({ centreX - 15, centreY }, { centreX + 15, centreY });
    painter.drawLine({ centreX, centreY - 15 }, { centreX, centreY + 15 });
}

// A speed below an arrow's caption has the room up to the labels of the
// right-hand quadrants, or up to the page's right edge.
int SpeedRoom(WindLabelQuadrant quadrant)
{
    constexpr int rightLabelsLeft = WindSheet::diagramLeft + 55;
    constexpr int pageRight = 240;
    bool const onTheRight = quadrant == WindLabelQuadrant::UpperRight || quadrant == WindLabelQuadrant::LowerRight;
    // On the left this comes to 59 pixels wherever the diagram stands: 55 + 5, less one to keep
    // the blocks apart.
    return onTheRight ? pageRight - rightLabelsLeft : rightLabelsLeft - 1 - LabelCorner(quadrant).x;
}

void DrawArrow(gfx::Painter& painter, WindSheet const& sheet, ArrowStyle const& style, ArrowGeometry const& arrow, WindLabelQuadrant quadrant)
{
    {
        gfx::PainterStateSaver saved(painter);
        painter.selectPen(gfx::Pen::solid(1, style.color));
        // One stroke: the shaft from tail to head, then around the arrowhead through its notch and
        // back to the tip, which closes the outline without filling it.
        painter.drawPolyline({
            { arrow.tailX, arrow.tailY },
            { arrow.headX, arrow.headY },
            { arrow.point1X, arrow.point1Y },
            { arrow.notchPointX, arrow.notchPointY },
            { arrow.point3X, arrow.point3Y },
            { arrow.headX, arrow.headY },
        });
    }

    gfx::Point const corner = LabelCorner(quadrant);
    painter.setTextColor(style.color);
    painter.drawText(corner, style.caption);
    painter.drawText(corner.translated(0, 15), sheet.text(style.directionSlot));
    // A direction can be known while its speed is not; the block then ends after two lines.
    if (sheet.isKnown(style.speedSlot))
        painter.drawText(corner.translated(0, 30), ValueWithin(painter, SpeedRoom(quadrant), sheet.displayValue(style.speedSlot), style.speedPrefix));
    // The text colour was set after the saver's scope had closed, so it has to be put back by
    // hand.
    painter.setTextColor(black);
}

}

void DrawWindDiagram(gfx::Painter& painter, WindSheet const& sheet, gfx::Color panelColor, BeneathDial beneath)
{
    // The dial goes first, since its filled face would otherwise cover the arrows.
    DrawDial(painter, panelColor, beneath);

    WindLabelPlaces const places = PlaceWindLabels(sheet);
    if (places.heading)
        DrawArrow(painter, sheet, headingStyle, sheet.headingArrow, *places.heading);
    if (places.track)
        DrawArrow(painter, sheet, trackStyle, sheet.trackArrow, *places.track);
    if (places.wind)
        DrawArrow(painter, sheet, windStyle, sheet.windArrow, *places.wind);
}

}
