#include "WindPage.h"

namespace Kestrom {

bool HitTestRow(WindSheet& sheet, gfx::Point)
{
    sheet.selectedRow = -1;
    return false;
}

void DrawWindDiagram(gfx::Painter&, WindSheet const&, gfx::Color) { }

void DrawWindRows(gfx::Painter&, WindSheet const&) { }

}
