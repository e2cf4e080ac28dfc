#pragma once

#include "sheets/TurnSheet.h"
#include "sheets/WindSheet.h"

#include "gfx/Painter.h"
#include "gfx/Point.h"

namespace Kestrom {

// The "ЛУР и время" page: its turn schematic and its twelve rows.

// Finds the row under `point`, makes it the sheet's selected row (or −1 when
// the point is on no row) and tells whether a row was hit.
bool HitTestRow(TurnSheet& sheet, gfx::Point point);

// The turn schematic, which also reads the wind sheet's values.
void DrawTurnDiagram(gfx::Painter& painter, TurnSheet const& turn, WindSheet const& wind);

// The twelve rows: labels, values and the selected row's frame.
void DrawTurnRows(gfx::Painter& painter, TurnSheet const& sheet);

}
