#pragma once

#include "sheets/WindSheet.h"

#include "gfx/Color.h"
#include "gfx/Painter.h"
#include "gfx/Point.h"

namespace Kestrom {

// The "Скорость и курс" page: its wind triangle diagram and its ten rows.

// Finds the row under `point`, makes it the sheet's selected row (or −1 when
// the point is on no row) and tells whether a row was hit.
bool HitTestRow(WindSheet& sheet, gfx::Point point);

// The dial, the three arrows and their labels, over a panel of `panelColor`.
void DrawWindDiagram(gfx::Painter& painter, WindSheet const& sheet, gfx::Color panelColor);

// The ten rows: labels, values and the selected row's frame.
void DrawWindRows(gfx::Painter& painter, WindSheet const& sheet);

}
