#pragma once

#include "sheets/WindSheet.h"

#include "gfx/Color.h"
#include "gfx/Painter.h"
#include "gfx/Point.h"

#include <optional>

namespace Kestrom {

// The "Скорость и курс" page: its ten rows on the left and the wind
// triangle diagram on the right.

// Makes the row under `point` the sheet's selected row, or none (−1), and
// tells whether a row was hit. Only a point strictly inside a row's frame
// hits it.
bool HitTestRow(WindSheet& sheet, gfx::Point point);

// What the dial is drawn over.
enum class BeneathDial {
    Anything,
    // A panel of the dial's own colour, so that its face needs no fill.
    ItsColour,
};

// The dial filled with `panelColor`, and for every direction that holds a
// value its arrow and a block of labels: caption, direction and speed.
void DrawWindDiagram(gfx::Painter& painter, WindSheet const& sheet, gfx::Color panelColor, BeneathDial beneath = BeneathDial::Anything);

// The group headings, the ten rows (computed captions grey) and the frame
// of the selected row. Leaves the text colour black.
void DrawWindRows(gfx::Painter& painter, WindSheet const& sheet);

// The arrows' colours.
inline constexpr gfx::Color windHeadingColor { 0, 128, 0 };
inline constexpr gfx::Color windTrackColor { 128, 0, 0 };
inline constexpr gfx::Color windArrowColor { 0, 0, 128 };

// The four places for a block of arrow labels around the dial.
enum class WindLabelQuadrant : int {
    UpperRight,
    LowerRight,
    LowerLeft,
    UpperLeft,
};

// Where each arrow's labels go; empty for an arrow whose direction is empty.
struct WindLabelPlaces {
    std::optional<WindLabelQuadrant> heading;
    std::optional<WindLabelQuadrant> track;
    std::optional<WindLabelQuadrant> wind;
};

// The quadrant a direction in degrees points into, clockwise from straight
// up; 0 itself counts with the upper left.
WindLabelQuadrant QuadrantOfDirection(double degrees);
WindLabelQuadrant OppositeQuadrant(WindLabelQuadrant);
// The top left corner of the label block in that quadrant.
gfx::Point LabelCorner(WindLabelQuadrant);
WindLabelPlaces PlaceWindLabels(WindSheet const& sheet);

}
