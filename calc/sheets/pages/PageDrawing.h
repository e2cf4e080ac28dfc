#pragma once

#include "gfx/Color.h"
#include "gfx/Font.h"
#include "gfx/Painter.h"
#include "gfx/Point.h"
#include "gfx/Rect.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

// Drawing helpers shared by the calculator's pages and its conversion sheet.
namespace Kestrom::PageDrawing {

inline constexpr gfx::Color black = gfx::colors::black;
inline constexpr gfx::Color white = gfx::colors::white;
// The caption of a row whose value a solver derived.
inline constexpr gfx::Color computedCaption { 128, 128, 128 };

// The pages' fonts are all Arial of the Swiss family; only the cell height
// and the weight change.
inline constexpr int headingCellHeight = 16;
inline constexpr int rowCellHeight = 12;
inline constexpr int conversionCellHeight = 16;

// Arial in the given cell height and weight. When the system has no face
// for it the font is null, so the texts drawn with it are missing rather
// than the paint failing.
gfx::Font CreateArial(int cellHeight, gfx::FontWeight);

// Text flush with the right edge of the rectangle, at its top, clipped to it.
void DrawRightAligned(gfx::Painter&, gfx::Rect, std::string_view utf8);

// What a place too narrow for a number shows instead of it.
inline constexpr std::string_view tooLongText = "#####";

// The first of the texts, best first, that is at most `room` pixels wide in
// the painter's font; tooLongText when none is. A text cut by its place's
// edge would show other digits than the number's, and one running on would
// write over the drawing beside it.
std::string FirstThatFits(gfx::Painter const&, int room, std::initializer_list<std::string> texts);

// A number of a page as FormatValue writes it, after `prefix`; when that is
// too wide for `room` pixels, rounded to a whole number; else tooLongText.
std::string ValueWithin(gfx::Painter const&, int room, double value, std::string_view prefix = {});
// The same for a value already shown as `shown` (which carries the prefix).
std::string ShownWithin(gfx::Painter const&, int room, std::string shown, double value, std::string_view prefix = {});

// The rows of both pages are 13 pixels apart from their frame's top line to
// its bottom line and span columns 2 to 120. A tap selects a row only when
// it lies strictly inside that frame, so its lines and everything outside
// them hit nothing.
inline constexpr std::int32_t rowFrameLeft = 2;
inline constexpr std::int32_t rowFrameRight = 120;
inline constexpr std::int32_t rowFrameHeight = 13;

inline constexpr gfx::Rect RowFrame(std::int32_t rowTop)
{
    return gfx::Rect::fromEdges(rowFrameLeft, rowTop, rowFrameRight, rowTop + rowFrameHeight);
}

inline bool IsInsideRowFrame(std::int32_t rowTop, gfx::Point point)
{
    return RowFrame(rowTop).strictlyContains(point);
}

// The selection frame of the row whose top is `rowTop`, with the current pen.
void DrawRowFrame(gfx::Painter&, std::int32_t rowTop);

// The keyboard focus runs further right than the selection frame, round the
// whole of a row's value: a value (a negative one, one of four whole digits)
// may run past the selection frame's right line, up to column 126, and the
// wind diagram's labels begin at column 128.
inline constexpr std::int32_t focusFrameRight = 127;

// The keyboard focus on the row whose top is `rowTop`: the selection frame's
// top and bottom lines and its left side dotted, every other pixel black,
// and the right side at focusFrameRight. On a selected row the solid
// selection frame stands for both, so it is drawn on other rows only.
void DrawFocusFrame(gfx::Painter&, std::int32_t rowTop);

}
