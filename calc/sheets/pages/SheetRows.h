#pragma once

#include "PageDrawing.h"

#include "sheets/FormatValue.h"
#include "sheets/SlotState.h"

#include "gfx/Painter.h"
#include "gfx/PainterStateSaver.h"
#include "gfx/Point.h"

#include <string_view>

// The rows of a worksheet page, the same on both pages: two bold group
// headings, one row per slot with its caption at column 7 and its value at
// column 90, and a frame around the selected row.
namespace Kestrom::SheetRows {

struct GroupHeading {
    std::string_view text;
    gfx::Point topLeft;
};

inline constexpr int captionLeft = 7;
inline constexpr int valueLeft = 90;
// A value ends one column short of column 128, where the wind diagram's
// labels on its left begin (the turn page draws nothing left of 130).
inline constexpr int valueRoom = 127 - valueLeft;
static_assert(valueLeft + valueRoom <= PageDrawing::focusFrameRight, "a value ends inside the focus frame");

// Draws the headings and rows of `sheet`. `captionIsGrey(slot)` tells
// which captions are drawn grey; values are always black.
template<typename Sheet, typename CaptionIsGrey>
void DrawRows(gfx::Painter& painter, Sheet const& sheet, GroupHeading upper, GroupHeading lower, CaptionIsGrey captionIsGrey)
{
    using namespace PageDrawing;

    gfx::PainterStateSaver saved(painter);
    painter.setBackgroundMode(gfx::BackgroundMode::Transparent);
    painter.selectFont(CreateArial(headingCellHeight, gfx::FontWeight::Bold));
    painter.drawText(upper.topLeft, upper.text);
    painter.drawText(lower.topLeft, lower.text);

    painter.selectFont(CreateArial(rowCellHeight, gfx::FontWeight::Normal));
    for (int slot = 0; slot < Sheet::slotCount; ++slot) {
        painter.setTextColor(black);
        std::int32_t const top = sheet.rowTop(slot);
        if (sheet.isKnown(slot))
            painter.drawText({ valueLeft, top }, ShownWithin(painter, valueRoom, sheet.text(slot), sheet.displayValue(slot)));
        if (captionIsGrey(slot))
            painter.setTextColor(computedCaption);
        painter.drawText({ captionLeft, top }, sheet.label(slot));
    }

    if (sheet.selectedRow >= 0 && sheet.selectedRow < Sheet::slotCount)
        DrawRowFrame(painter, sheet.rowTop(sheet.selectedRow));
}

// Makes the first row whose frame holds `point` strictly inside it the
// sheet's selected row, or none (−1); tells whether a row was hit.
template<typename Sheet>
bool SelectRowAt(Sheet& sheet, gfx::Point point)
{
    sheet.selectedRow = -1;
    for (int slot = 0; slot < Sheet::slotCount; ++slot) {
        if (PageDrawing::IsInsideRowFrame(sheet.rowTop(slot), point)) {
            sheet.selectedRow = slot;
            break;
        }
    }
    return sheet.selectedRow != -1;
}

}
