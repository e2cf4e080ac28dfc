#include "PageDrawing.h"

namespace Kestrom::PageDrawing {

gfx::Font CreateArial(int cellHeight, gfx::FontWeight weight)
{
    auto created = gfx::Font::create({ "Arial", cellHeight, weight, gfx::PitchAndFamily::Swiss });
    if (!created)
        return {};
    return std::move(created).value();
}

void DrawRightAligned(gfx::Painter& painter, gfx::Rect rect, std::string_view utf8)
{
    painter.drawText(rect, utf8, gfx::TextFlags::Right);
}

void DrawRowFrame(gfx::Painter& painter, std::int32_t rowTop)
{
    std::int32_t const bottom = rowTop + rowFrameHeight;
    painter.drawPolyline({
        { rowFrameLeft, rowTop },
        { rowFrameLeft, bottom },
        { rowFrameRight, bottom },
        { rowFrameRight, rowTop },
        { rowFrameLeft, rowTop },
    });
}

}
