#include "PageDrawing.h"

#include "sheets/FormatValue.h"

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

std::string FirstThatFits(gfx::Painter const& painter, int room, std::initializer_list<std::string> texts)
{
    for (std::string const& text : texts) {
        if (painter.font().textWidth(text) <= room)
            return text;
    }
    return std::string(tooLongText);
}

std::string ShownWithin(gfx::Painter const& painter, int room, std::string shown, double value, std::string_view prefix)
{
    // The whole number is made only for the rare value whose text is too
    // wide: this runs for every row on every paint.
    if (painter.font().textWidth(shown) <= room)
        return shown;
    std::string whole = std::string(prefix) + FormatWhole(value);
    if (painter.font().textWidth(whole) <= room)
        return whole;
    return std::string(tooLongText);
}

std::string ValueWithin(gfx::Painter const& painter, int room, double value, std::string_view prefix)
{
    return ShownWithin(painter, room, std::string(prefix) + FormatValue(value), value, prefix);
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

void DrawFocusFrame(gfx::Painter& painter, std::int32_t rowTop)
{
    std::int32_t const bottom = rowTop + rowFrameHeight;
    // A dot where the column and the line add up to an even number, so the
    // dots keep one rhythm round the corners.
    auto dot = [&](std::int32_t x, std::int32_t y) {
        if ((x + y) % 2 == 0)
            painter.fillRect({ x, y, 1, 1 }, black);
    };
    for (std::int32_t x = rowFrameLeft; x <= focusFrameRight; ++x) {
        dot(x, rowTop);
        dot(x, bottom);
    }
    for (std::int32_t y = rowTop + 1; y < bottom; ++y) {
        dot(rowFrameLeft, y);
        dot(focusFrameRight, y);
    }
}

}
