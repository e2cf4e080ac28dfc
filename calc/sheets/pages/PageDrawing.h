#pragma once

#include "gfx/Brush.h"
#include "gfx/Color.h"
#include "gfx/Font.h"
#include "gfx/Painter.h"
#include "gfx/Pen.h"
#include "gfx/Point.h"
#include "gfx/Rect.h"

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>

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

// Selects a drawing object for one block of drawing and selects the
// previous one back when the block ends, so every paint leaves the
// painter's state as it found it.
class ScopedPen {
public:
    ScopedPen(gfx::Painter& painter, gfx::Pen pen) : m_painter(painter), m_previous(painter.selectPen(pen)) { }
    ~ScopedPen() { m_painter.selectPen(m_previous); }
    ScopedPen(ScopedPen const&) = delete;
    ScopedPen& operator=(ScopedPen const&) = delete;

private:
    gfx::Painter& m_painter;
    gfx::Pen m_previous;
};

class ScopedBrush {
public:
    ScopedBrush(gfx::Painter& painter, gfx::Brush brush) : m_painter(painter), m_previous(painter.selectBrush(brush)) { }
    ~ScopedBrush() { m_painter.selectBrush(m_previous); }
    ScopedBrush(ScopedBrush const&) = delete;
    ScopedBrush& operator=(ScopedBrush const&) = delete;

private:
    gfx::Painter& m_painter;
    gfx::Brush m_previous;
};

class ScopedFont {
public:
    ScopedFont(gfx::Painter& painter, gfx::Font font) : m_painter(painter), m_previous(painter.selectFont(std::move(font))) { }
    ~ScopedFont() { m_painter.selectFont(m_previous); }
    ScopedFont(ScopedFont const&) = delete;
    ScopedFont& operator=(ScopedFont const&) = delete;

private:
    gfx::Painter& m_painter;
    gfx::Font m_previous;
};

// An open or closed line through the points with the current pen. Each
// segment leaves its end point to the next one, so a closed path paints
// every corner exactly once.
void DrawPolyline(gfx::Painter&, std::initializer_list<gfx::Point>);
void DrawLine(gfx::Painter&, gfx::Point from, gfx::Point to);

// Text flush with the right edge of the rectangle, at its top, clipped to it.
void DrawRightAligned(gfx::Painter&, gfx::Rect, std::string_view utf8);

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

}
