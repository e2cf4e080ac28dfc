#include "TurnPage.h"

namespace Kestrom {

bool HitTestRow(TurnSheet& sheet, gfx::Point)
{
    sheet.selectedRow = -1;
    return false;
}

void DrawTurnDiagram(gfx::Painter&, TurnSheet const&, WindSheet const&) { }

void DrawTurnRows(gfx::Painter&, TurnSheet const&) { }

}
