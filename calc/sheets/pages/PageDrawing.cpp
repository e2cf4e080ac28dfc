#include "PageDrawing.h"

namespace Kestrom::PageDrawing {

gfx::Font CreateArial(int cellHeight, gfx::FontWeight weight)
{
    auto created = gfx::Font::create({ "Arial", cellHeight, weight, gfx::PitchAndFamily::Swiss });
    if (!created)
        return {};
    return std::move(created).value();
}

void DrawPolyline(gfx::Painter& painter, std::initializer_list<gfx::Point> points)
{
    auto point = points.begin();
    if (point == points.end())
        return;
    painter.moveTo(*point);
    for (++point; point != points.end(); ++point)
        painter.lineTo(*point);
}

void DrawLine(gfx::Painter& painter, gfx::Point from, gfx::Point to)
{
    DrawPolyline(painter, { from, to });
}

void DrawRightAligned(gfx::Painter& painter, gfx::Rect rect, std::string_view utf8)
{
    painter.drawText(rect, utf8, gfx::TextFlags::Right);
}

void DrawRowFrame(gfx::Painter& painter, std::int32_t rowTop)
{
    std::int32_t const bottom = rowTop + rowFrameHeight;
    DrawPolyline(painter, {
        { rowFrameLeft, rowTop },
        { rowFrameLeft, bottom },
        { rowFrameRight, bottom },
        { rowFrameRight, rowTop },
        { rowFrameLeft, rowTop },
    });
}

}
