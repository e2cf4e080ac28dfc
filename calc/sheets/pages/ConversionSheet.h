#pragma once

#include "sheets/TurnSheet.h"
#include "sheets/WindSheet.h"

#include "gfx/Painter.h"

namespace Kestrom {

// The unit conversion sheet laid over the page `page` (0 the wind page, 1
// the turn page): the current values in the other units.
void DrawConversionSheet(gfx::Painter& painter, WindSheet const& wind, TurnSheet const& turn, int page);

}
