#include "gfx/Painter.h"
#include "base/Assert.h"
#include "gfx/FontFace.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace gfx {

Painter::Painter(Bitmap& target)
    : m_target(&target)
    , m_font(Font::systemDefault())
{
}

Pen Painter::selectPen(Pen pen)
{
    NAVKIT_ASSERT(pen.width >= 1);
    return std::exchange(m_pen, pen);
}

Brush Painter::selectBrush(Brush brush) { return std::exchange(m_brush, brush); }
Font Painter::selectFont(Font font) { return std::exchange(m_font, std::move(font)); }
Bitmap& Painter::selectBitmap(Bitmap& bitmap) { return *std::exchange(m_target, &bitmap); }
Color Painter::setTextColor(Color color) { return std::exchange(m_textColor, color); }
Color Painter::setBackgroundColor(Color color) { return std::exchange(m_backgroundColor, color); }
BackgroundMode Painter::setBackgroundMode(BackgroundMode mode) { return std::exchange(m_backgroundMode, mode); }

void Painter::fillRect(Rect rect, Color color)
{
    Rect visible = rect.intersected(m_target->rect());
    std::uint32_t pixel = color.toPixel();
    for (int y = visible.top(); y < visible.bottom(); ++y)
        std::fill_n(m_target->scanline(y) + visible.left(), visible.width(), pixel);
}

void Painter::plot(int x, int y, Color color)
{
    if (x >= 0 && y >= 0 && x < m_target->width() && y < m_target->height())
        m_target->scanline(y)[x] = color.toPixel();
}

void Painter::stampPen(int x, int y)
{
    if (m_pen.width <= 1) {
        plot(x, y, m_pen.color);
        return;
    }
    int first = -(m_pen.width / 2);
    fillRect({ x + first, y + first, m_pen.width, m_pen.width }, m_pen.color);
}

void Painter::moveTo(Point point) { m_position = point; }

void Painter::lineTo(Point point)
{
    // Bresenham's walk from the current position, one pixel per step along the
    // longer axis, stopping one step short of the end point so that joined
    // segments paint each corner once.
    int x = m_position.x;
    int y = m_position.y;
    int dx = std::abs(point.x - x);
    int dy = std::abs(point.y - y);
    int stepX = point.x > x ? 1 : -1;
    int stepY = point.y > y ? 1 : -1;
    int steps = std::max(dx, dy);
    int error = (dx > dy ? dx : -dy) / 2;
    for (int i = 0; i < steps; ++i) {
        stampPen(x, y);
        int e = error;
        if (e > -dx) {
            error -= dy;
            x += stepX;
        }
        if (e < dy) {
            error += dx;
            y += stepY;
        }
    }
    m_position = point;
}

void Painter::ellipse(Rect box)
{
    if (box.isEmpty())
        return;

    // A pixel belongs to the ellipse when its centre lies inside the ellipse
    // inscribed in the box. In doubled coordinates relative to the box centre
    // the test is exact integer arithmetic, so the shape is symmetric.
    std::int64_t const w = box.width();
    std::int64_t const h = box.height();
    auto inside = [&](int x, int y) {
        std::int64_t cx = 2 * std::int64_t(x - box.left()) + 1 - w;
        std::int64_t cy = 2 * std::int64_t(y - box.top()) + 1 - h;
        return cx * cx * h * h + cy * cy * w * w <= w * w * h * h;
    };

    struct Span {
        int first { 0 };
        int last { -1 };
        bool holds(int x) const { return x >= first && x <= last; }
    };
    std::vector<Span> spans(std::size_t(box.height()));
    for (int row = 0; row < box.height(); ++row) {
        int y = box.top() + row;
        int x = box.left();
        int middle = box.left() + (box.width() - 1) / 2;
        while (x <= middle && !inside(x, y))
            ++x;
        if (x <= middle || inside(x, y))
            spans[std::size_t(row)] = { x, box.left() + (box.right() - 1 - x) };
    }

    auto spanAt = [&](int row) { return row >= 0 && row < box.height() ? spans[std::size_t(row)] : Span {}; };
    auto onOutline = [&](int row, int x) {
        Span const& span = spans[std::size_t(row)];
        return x == span.first || x == span.last || !spanAt(row - 1).holds(x) || !spanAt(row + 1).holds(x);
    };

    if (!m_brush.isHollow()) {
        for (int row = 0; row < box.height(); ++row) {
            Span const& span = spans[std::size_t(row)];
            for (int x = span.first; x <= span.last; ++x) {
                if (!onOutline(row, x))
                    plot(x, box.top() + row, m_brush.color);
            }
        }
    }
    for (int row = 0; row < box.height(); ++row) {
        Span const& span = spans[std::size_t(row)];
        for (int x = span.first; x <= span.last; ++x) {
            if (onOutline(row, x))
                stampPen(x, box.top() + row);
        }
    }
}

namespace {

inline std::uint32_t blend(std::uint32_t destination, std::uint32_t source, unsigned coverage)
{
    unsigned inverse = 255 - coverage;
    auto channel = [&](int shift) {
        unsigned d = (destination >> shift) & 0xFF;
        unsigned s = (source >> shift) & 0xFF;
        return ((s * coverage + d * inverse + 127) / 255) << shift;
    };
    return channel(16) | channel(8) | channel(0);
}

}

void Painter::drawTextLine(Point topLeft, std::string_view utf8, Rect clip)
{
    FontFace* face = m_font.face();
    if (!face)
        return;
    clip = clip.intersected(m_target->rect());
    if (clip.isEmpty())
        return;

    if (m_backgroundMode == BackgroundMode::Opaque)
        fillRect(Rect(topLeft, { m_font.textWidth(utf8), face->cellHeight() }).intersected(clip), m_backgroundColor);

    std::uint32_t const ink = m_textColor.toPixel();
    int const baseline = topLeft.y + face->ascent();
    int penX = topLeft.x;
    for (std::size_t i = 0; i < utf8.size();) {
        Glyph const& glyph = face->glyph(decodeUtf8(utf8, i));
        Rect placed(penX + glyph.left, baseline - glyph.top, glyph.width, glyph.height);
        Rect visible = placed.intersected(clip);
        for (int y = visible.top(); y < visible.bottom(); ++y) {
            std::uint8_t const* coverage = glyph.coverage.data() + std::size_t(y - placed.top()) * std::size_t(glyph.width) - placed.left();
            std::uint32_t* row = m_target->scanline(y);
            for (int x = visible.left(); x < visible.right(); ++x) {
                unsigned c = coverage[x];
                if (c == 255)
                    row[x] = ink;
                else if (c != 0)
                    row[x] = blend(row[x], ink, c);
            }
        }
        penX += glyph.advance;
    }
}

void Painter::drawText(Point topLeft, std::string_view utf8)
{
    drawTextLine(topLeft, utf8, m_target->rect());
}

namespace {

// Splits a paragraph into lines no wider than `maxWidth`, breaking only at
// spaces; the spaces at a break belong to neither line.
void wrapParagraph(std::string_view paragraph, int maxWidth, Font const& font, std::vector<std::string_view>& lines)
{
    std::size_t lineStart = 0;
    std::size_t lineEnd = 0; // end of the last word that fits
    std::size_t position = 0;
    bool lineHasWord = false;
    while (true) {
        std::size_t wordStart = paragraph.find_first_not_of(' ', position);
        if (wordStart == std::string_view::npos)
            break;
        std::size_t wordEnd = paragraph.find(' ', wordStart);
        if (wordEnd == std::string_view::npos)
            wordEnd = paragraph.size();
        if (lineHasWord && font.textWidth(paragraph.substr(lineStart, wordEnd - lineStart)) > maxWidth) {
            lines.push_back(paragraph.substr(lineStart, lineEnd - lineStart));
            lineStart = wordStart;
        }
        lineEnd = wordEnd;
        lineHasWord = true;
        position = wordEnd;
    }
    lines.push_back(lineHasWord ? paragraph.substr(lineStart, lineEnd - lineStart) : std::string_view {});
}

std::string_view withoutCarriageReturn(std::string_view line)
{
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

}

void Painter::drawText(Rect rect, std::string_view utf8, TextFlags flags)
{
    if (m_font.isNull())
        return;

    std::vector<std::string_view> lines;
    std::string singleLine;
    if (hasFlag(flags, TextFlags::SingleLine)) {
        // Line breaks are not honoured on a single line; they are left out.
        for (char c : utf8) {
            if (c != '\r' && c != '\n')
                singleLine.push_back(c);
        }
        lines.push_back(singleLine);
    } else {
        std::size_t start = 0;
        while (true) {
            std::size_t end = utf8.find('\n', start);
            std::string_view paragraph = withoutCarriageReturn(utf8.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
            if (hasFlag(flags, TextFlags::WordBreak))
                wrapParagraph(paragraph, rect.width(), m_font, lines);
            else
                lines.push_back(paragraph);
            if (end == std::string_view::npos)
                break;
            start = end + 1;
        }
    }

    int const cellHeight = m_font.cellHeight();
    int y = rect.top();
    if (hasFlag(flags, TextFlags::SingleLine) && hasFlag(flags, TextFlags::VCenter))
        y = (rect.top() + rect.bottom() - cellHeight) / 2;

    for (std::string_view line : lines) {
        int width = m_font.textWidth(line);
        int x = rect.left();
        if (hasFlag(flags, TextFlags::Center))
            x = (rect.left() + rect.right() - width) / 2;
        else if (hasFlag(flags, TextFlags::Right))
            x = rect.right() - width;
        drawTextLine({ x, y }, line, rect);
        y += cellHeight;
        if (y >= rect.bottom())
            break;
    }
}

void Painter::bitBlt(Point destination, Size size, Bitmap const& source, Point sourceOrigin, RasterOperation operation)
{
    NAVKIT_ASSERT(operation == RasterOperation::SourceCopy);
    (void)operation;

    // Cut the source rectangle to the source image, move the destination by
    // the same amount, then cut both to the target.
    Rect wanted(sourceOrigin, size);
    Rect fromSource = wanted.intersected(source.rect());
    Rect toTarget = fromSource.translated(destination.x - sourceOrigin.x, destination.y - sourceOrigin.y).intersected(m_target->rect());
    if (toTarget.isEmpty())
        return;
    int const shiftX = sourceOrigin.x - destination.x;
    int const shiftY = sourceOrigin.y - destination.y;
    std::size_t const bytes = std::size_t(toTarget.width()) * sizeof(std::uint32_t);

    auto copyRow = [&](int y) {
        std::memmove(m_target->scanline(y) + toTarget.left(), source.scanline(y + shiftY) + toTarget.left() + shiftX, bytes);
    };
    // Within one bitmap a copy downward must start at the bottom row.
    if (&source == m_target && shiftY < 0) {
        for (int y = toTarget.bottom() - 1; y >= toTarget.top(); --y)
            copyRow(y);
    } else {
        for (int y = toTarget.top(); y < toTarget.bottom(); ++y)
            copyRow(y);
    }
}

}
