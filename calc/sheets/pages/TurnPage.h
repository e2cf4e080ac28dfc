#pragma once

#include "sheets/TurnSheet.h"
#include "sheets/WindSheet.h"

#include "gfx/Color.h"
#include "gfx/Painter.h"
#include "gfx/Point.h"

#include <string>

namespace Kestrom {

// The "ЛУР и время" page: its twelve rows on the left and a schematic of the
// leg and the coming turn on the right.

// Makes the row under `point` the sheet's selected row, or none (−1), and
// tells whether a row was hit. Only a point strictly inside a row's frame
// hits it.
bool HitTestRow(TurnSheet& sheet, gfx::Point point);

// The leg as a vertical line at column 183 with the overfly segment below
// it and, when both track angles are known, the turn onto the next leg
// above it, labelled with the key results. Reads the wind sheet's track and
// heading for their labels.
void DrawTurnDiagram(gfx::Painter& painter, TurnSheet const& turn, WindSheet const& wind);

// The group headings, the twelve rows (captions grey for computed rows and
// for the output rows 5, 9 and 10) and the frame of the selected row.
// Leaves the text colour black.
void DrawTurnRows(gfx::Painter& painter, TurnSheet const& sheet);

inline constexpr gfx::Color turnSketchColor { 150, 150, 150 };
inline constexpr gfx::Color turnResultColor { 0, 0, 180 };
inline constexpr gfx::Color turnTrackColor { 128, 0, 0 };
inline constexpr gfx::Color turnHeadingColor { 0, 128, 0 };

// The way the sketch turns from the track angle onto the next one.
enum class TurnDirection {
    Left,
    Straight,
    Right,
};

// The whole degrees from the track to the next track angle, taken the short
// way (−180 to 180): below 0 a left turn, above 0 a right one.
int TurnDegrees(double trackDegrees, double nextTrackDegrees);
TurnDirection DirectionOfTurn(int turnDegrees);

// The time in the turn in whole seconds followed by " cек", e.g. "031 cек".
std::string TurnTimeText(double seconds);

// The time to the turn start as hours, minutes and seconds of at least two
// digits each, e.g. "00:02:43".
std::string TimeToTurnText(double seconds);

}
