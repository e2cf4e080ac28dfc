#include "gfx/Painter.h"
#include "base/Assert.h"
#include "gfx/FontFace.h"
#include "gfx/GlyphBlend.h"
#include "gfx/PixelRows.h"
#include "gfx/TextRunCache.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace gfx {

namespace {

// Whether the rows of this part of the surface follow each other with no gap:
// whole rows of a surface without padding.
bool rowsAreOneRun(Bitmap const& bitmap, Rect part)
{
    return part.left() == 0 && part.width() == bitmap.width() && bitmap.pitch() == bitmap.width() * int(sizeof(std::uint32_t));
}

PixelRows rowsToWrite(Bitmap& bitmap, Rect rect)
{
    return { bitmap.scanline(rect.top()) + rect.left(), bitmap.pitch() / std::ptrdiff_t(sizeof(std::uint32_t)), rect.width(), rect.height() };
}

ConstPixelRows rowsToRead(Bitmap const& bitmap, Rect rect)
{
    return { bitmap.scanline(rect.top()) + rect.left(), bitmap.pitch() / std::ptrdiff_t(sizeof(std::uint32_t)), rect.width(), rect.height() };
}

}

Painter::Painter(Bitmap& target)
    : m_target(&target)
{
    m_state.font = Font::systemDefault();
}

Pen Painter::selectPen(Pen pen)
{
    NAVKIT_ASSERT(pen.width >= 1);
    return std::exchange(m_state.pen, pen);
}

Brush Painter::selectBrush(Brush brush) { return std::exchange(m_state.brush, brush); }
Font Painter::selectFont(Font font) { return std::exchange(m_state.font, std::move(font)); }
Bitmap& Painter::selectBitmap(Bitmap& bitmap) { return *std::exchange(m_target, &bitmap); }
Color Painter::setTextColor(Color color) { return std::exchange(m_state.textColor, color); }
Color Painter::setBackgroundColor(Color color) { return std::exchange(m_state.backgroundColor, color); }
BackgroundMode Painter::setBackgroundMode(BackgroundMode mode) { return std::exchange(m_state.backgroundMode, mode); }

void Painter::setClip(Rect rect) { m_state.clip = rect; }
void Painter::resetClip() { m_state.clip.reset(); }

Rect Painter::clip() const
{
    return m_state.clip ? m_state.clip->intersected(m_target->rect()) : m_target->rect();
}

void Painter::restoreState(State state)
{
    NAVKIT_ASSERT(state.pen.width >= 1);
    m_state = std::move(state);
}

void Painter::setCoveredLater(std::span<Rect const> rects)
{
    m_coveredLater = rects;
    m_coveredBounds = {};
    if (rects.empty())
        return;
    int left = rects[0].left();
    int top = rects[0].top();
    int right = rects[0].right();
    int bottom = rects[0].bottom();
    for (Rect const& rect : rects) {
        left = std::min(left, rect.left());
        top = std::min(top, rect.top());
        right = std::max(right, rect.right());
        bottom = std::max(bottom, rect.bottom());
    }
    m_coveredBounds = Rect::fromEdges(left, top, right, bottom);
}

bool Painter::isCoveredLater(Rect visible) const
{
    auto inside = [&](Rect const& outer) {
        return visible.left() >= outer.left() && visible.top() >= outer.top() && visible.right() <= outer.right()
            && visible.bottom() <= outer.bottom();
    };
    if (m_coveredLater.empty() || !inside(m_coveredBounds))
        return false;
    return std::any_of(m_coveredLater.begin(), m_coveredLater.end(), inside);
}

void Painter::fillRect(Rect rect, Color color)
{
    fillClipped(rect, color, clip());
}

void Painter::fillClipped(Rect rect, Color color, Rect clip)
{
    Rect visible = rect.intersected(clip);
    if (visible.isEmpty() || isCoveredLater(visible))
        return;
    std::uint32_t const pixel = color.toPixel();
    // A narrow run (a pen's square, a key's edge) is stored row by row in
    // place: a copy per row costs more than its few stores (in the browser
    // each copy is a call into the engine, and every row short enough is
    // stored in place). Elsewhere the first row of a wider one is filled word
    // by word, every other row is a copy of it (fillPixelRows).
    if (visible.width() == 1) {
        // An upright line of a thin pen: one store a row, with no loop over
        // the row's width around it (in the browser that loop costs several
        // times the store).
        std::uint32_t* pixelAt = m_target->scanline(visible.top()) + visible.left();
        std::size_t const pitchInWords = std::size_t(m_target->pitch()) / sizeof(std::uint32_t);
        for (int y = visible.top(); y < visible.bottom(); ++y, pixelAt += pitchInWords)
            *pixelAt = pixel;
        return;
    }
    PixelRows const rows = rowsToWrite(*m_target, visible);
    if (rowsAreOneRun(*m_target, visible)) {
        // The first row, then the rows filled so far copied onto the next
        // ones, doubling: a few large copies in place of one a row (in the
        // browser each copy is a call of its own).
        fillPixelRows({ rows.pixels, rows.pitch, rows.width, 1 }, pixel);
        std::size_t const bytes = std::size_t(visible.width()) * sizeof(std::uint32_t);
        std::size_t const count = std::size_t(visible.height());
        for (std::size_t done = 1; done < count;) {
            std::size_t const more = std::min(done, count - done);
            std::memcpy(rows.pixels + done * std::size_t(visible.width()), rows.pixels, more * bytes);
            done += more;
        }
        return;
    }
    fillPixelRows(rows, pixel);
}

void Painter::stampPen(int x, int y, Rect clip)
{
    if (m_state.pen.width <= 1) {
        if (clip.contains({ x, y }))
            m_target->scanline(y)[x] = m_state.pen.color.toPixel();
        return;
    }
    int first = -(m_state.pen.width / 2);
    fillClipped({ x + first, y + first, m_state.pen.width, m_state.pen.width }, m_state.pen.color, clip);
}

void Painter::moveTo(Point point) { m_position = point; }

void Painter::lineTo(Point point)
{
    drawSegment(m_position, point, clip());
    m_position = point;
}

void Painter::drawLine(Point from, Point to)
{
    drawSegment(from, to, clip());
}

void Painter::drawPolyline(std::span<Point const> points)
{
    Rect const visible = clip();
    for (std::size_t i = 1; i < points.size(); ++i)
        drawSegment(points[i - 1], points[i], visible);
}

void Painter::drawSegment(Point from, Point to, Rect clip)
{
    int dx = std::abs(to.x - from.x);
    int dy = std::abs(to.y - from.y);
    int stepX = to.x > from.x ? 1 : -1;
    int stepY = to.y > from.y ? 1 : -1;
    int steps = std::max(dx, dy);
    if (steps == 0)
        return;

    // A level or upright line is one run of pen squares along a row or a
    // column; together they cover one rectangle, filled at once.
    if (dx == 0 || dy == 0) {
        int lastX = from.x + (dy == 0 ? stepX * (steps - 1) : 0);
        int lastY = from.y + (dx == 0 ? stepY * (steps - 1) : 0);
        int const width = m_state.pen.width;
        int const before = width / 2;
        Rect run = Rect::fromEdges(std::min(from.x, lastX) - before, std::min(from.y, lastY) - before,
            std::max(from.x, lastX) - before + width, std::max(from.y, lastY) - before + width);
        fillClipped(run, m_state.pen.color, clip);
        return;
    }

    // Bresenham's walk from `from`, one pixel per step along the longer axis,
    // stopping one step short of `to` so that joined segments paint each
    // corner once.
    auto walk = [&](auto&& plot) {
        int x = from.x;
        int y = from.y;
        int error = (dx > dy ? dx : -dy) / 2;
        for (int i = 0; i < steps; ++i) {
            plot(x, y);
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
    };
    if (m_state.pen.width <= 1) {
        // A thin pen paints one pixel a step, in place: the call and the
        // colour's conversion for each would cost more than the store.
        std::uint32_t const pixel = m_state.pen.color.toPixel();
        walk([&](int x, int y) {
            if (clip.contains({ x, y }))
                m_target->scanline(y)[x] = pixel;
        });
        return;
    }
    walk([&](int x, int y) { stampPen(x, y, clip); });
}

void Painter::ellipse(Rect box)
{
    if (box.isEmpty())
        return;
    Rect const visible = clip();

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

    // Each row of the ellipse is one run of pixels, first to last inclusive.
    struct Span {
        int first { 0 };
        int last { -1 };
    };
    // Rows `row` and `height - 1 - row` lie as far from the centre, so the
    // lower half is the upper one mirrored. Down the upper half a row only
    // gets nearer the centre: its first pixel inside is the row above's or
    // left of it, found by a step at a time from there (across the left half
    // a pixel only gets nearer the centre too), the first x in
    // [left, middle + 1) inside, or middle + 1 when none is.
    std::vector<Span> spans(std::size_t(box.height()));
    int const middle = box.left() + (box.width() - 1) / 2;
    int x = middle + 1;
    for (int row = 0; 2 * row < box.height(); ++row) {
        int const y = box.top() + row;
        while (x > box.left() && inside(x - 1, y))
            --x;
        if (x <= middle || inside(x, y)) {
            Span const span { x, box.left() + (box.right() - 1 - x) };
            spans[std::size_t(row)] = span;
            spans[std::size_t(box.height() - 1 - row)] = span;
        }
    }

    // A pixel of a row is on the outline when it ends the row or has no
    // ellipse pixel above or below it; what is left is one run in the middle
    // of the row, under the row above and over the row below.
    auto spanAt = [&](int row) { return row >= 0 && row < box.height() ? spans[std::size_t(row)] : Span {}; };
    auto innerSpan = [&](int row) {
        Span const& span = spans[std::size_t(row)];
        Span const above = spanAt(row - 1);
        Span const below = spanAt(row + 1);
        return Span { std::max({ span.first + 1, above.first, below.first }), std::min({ span.last - 1, above.last, below.last }) };
    };

    if (!m_state.brush.isHollow()) {
        for (int row = 0; row < box.height(); ++row) {
            Span const inner = innerSpan(row);
            fillClipped(Rect::fromEdges(inner.first, box.top() + row, inner.last + 1, box.top() + row + 1), m_state.brush.color, visible);
        }
    }
    // The pen's squares along a run of one row together cover one
    // rectangle, filled at once; a thin pen's run is stored in place.
    std::uint32_t const outline = m_state.pen.color.toPixel();
    auto outlineRun = [&](int first, int last, int y) {
        if (first > last)
            return;
        int const width = m_state.pen.width;
        if (width <= 1) {
            if (y < visible.top() || y >= visible.bottom())
                return;
            int const from = std::max(first, visible.left());
            int const to = std::min(last + 1, visible.right());
            std::uint32_t* row = m_target->scanline(y);
            for (int x = from; x < to; ++x)
                row[x] = outline;
            return;
        }
        int const before = width / 2;
        fillClipped(Rect::fromEdges(first - before, y - before, last - before + width, y - before + width), m_state.pen.color, visible);
    };
    for (int row = 0; row < box.height(); ++row) {
        Span const& span = spans[std::size_t(row)];
        Span const inner = innerSpan(row);
        int const y = box.top() + row;
        if (inner.first > inner.last) {
            outlineRun(span.first, span.last, y);
        } else {
            outlineRun(span.first, inner.first - 1, y);
            outlineRun(inner.last + 1, span.last, y);
        }
    }
}

Rect Painter::lineBox(Point topLeft, std::string_view utf8) const
{
    FontFace* face = m_state.font.face();
    int const baseline = topLeft.y + face->ascent();
    int penX = topLeft.x;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool any = false;
    for (std::size_t i = 0; i < utf8.size();) {
        Glyph const& glyph = face->glyph(decodeUtf8(utf8, i));
        Rect const placed(penX + glyph.left, baseline - glyph.top, glyph.width, glyph.height);
        penX += glyph.advance;
        if (placed.isEmpty())
            continue;
        left = any ? std::min(left, placed.left()) : placed.left();
        top = any ? std::min(top, placed.top()) : placed.top();
        right = any ? std::max(right, placed.right()) : placed.right();
        bottom = any ? std::max(bottom, placed.bottom()) : placed.bottom();
        any = true;
    }
    return any ? Rect::fromEdges(left, top, right, bottom) : Rect {};
}

bool Painter::mayKeepRun(Rect box, Rect clip) const
{
    return !box.isEmpty() && box.intersected(clip) == box;
}

void Painter::blendLine(Point topLeft, std::string_view utf8, Rect clip, std::uint32_t ink, CoveredGlyphs covered)
{
    FontFace* face = m_state.font.face();
    int const baseline = topLeft.y + face->ascent();
    int penX = topLeft.x;
    for (std::size_t i = 0; i < utf8.size();) {
        Glyph const& glyph = face->glyph(decodeUtf8(utf8, i));
        Rect placed(penX + glyph.left, baseline - glyph.top, glyph.width, glyph.height);
        Rect visible = placed.intersected(clip);
        if (!visible.isEmpty() && (covered == CoveredGlyphs::Drawn || !isCoveredLater(visible))) {
            GlyphTarget target;
            target.pixels = m_target->scanline(visible.top()) + visible.left();
            target.pitch = m_target->pitch() / std::ptrdiff_t(sizeof(std::uint32_t));
            target.coverage = glyph.coverage.data() + std::size_t(visible.top() - placed.top()) * std::size_t(glyph.width)
                + std::size_t(visible.left() - placed.left());
            target.coveragePitch = glyph.width;
            target.width = visible.width();
            target.height = visible.height();
            target.room = m_target->width() - visible.left();
            blendGlyph(target, ink);
        }
        penX += glyph.advance;
    }
}

void Painter::drawTextLine(Point topLeft, std::string_view utf8, Rect clip)
{
    FontFace* face = m_state.font.face();
    if (!face)
        return;
    if (clip.isEmpty())
        return;

    if (m_state.backgroundMode == BackgroundMode::Opaque)
        fillClipped(Rect(topLeft, { m_state.font.textWidth(utf8), face->cellHeight() }), m_state.backgroundColor, clip);

    std::uint32_t const ink = m_state.textColor.toPixel();
    if (textRunCaching() == TextRunCaching::Off) {
        blendLine(topLeft, utf8, clip, ink, CoveredGlyphs::LeftOut);
        return;
    }
    // A line whose glyphs all land inside the clip makes the same pixels
    // every time it is drawn over the same pixels: a copy of the kept run
    // when there is one, else blended and kept. A run covers its whole box,
    // also where the rest of the paint covers it later, which makes no
    // difference to what is seen; a line wholly covered is not drawn at all.
    TextRunCache& cache = TextRunCache::shared();
    std::optional<TextRunCache::Named> const named = cache.named(m_state.font, utf8);
    Rect const box = named ? named->box.translated(topLeft.x, topLeft.y) : lineBox(topLeft, utf8);
    if (isCoveredLater(box))
        return;
    if (!mayKeepRun(box, clip)) {
        blendLine(topLeft, utf8, clip, ink, CoveredGlyphs::LeftOut);
        return;
    }
    TextRunCache::Line const line { m_state.font, ink, utf8 };
    if (named) {
        if (std::optional<ConstPixelRows> const run = cache.find(line, *named, rowsToRead(*m_target, box))) {
            copyPixelRows(*run, rowsToWrite(*m_target, box));
            return;
        }
    }
    TextRunCache::Beneath beneath = TextRunCache::Beneath::of(rowsToRead(*m_target, box));
    blendLine(topLeft, utf8, clip, ink, CoveredGlyphs::Drawn);
    cache.keep(line, box.translated(-topLeft.x, -topLeft.y), std::move(beneath), rowsToRead(*m_target, box));
}

void Painter::drawText(Point topLeft, std::string_view utf8)
{
    drawTextLine(topLeft, utf8, clip());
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
    Font const& font = m_state.font;
    if (font.isNull())
        return;
    Rect const visible = rect.intersected(clip());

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
                wrapParagraph(paragraph, rect.width(), font, lines);
            else
                lines.push_back(paragraph);
            if (end == std::string_view::npos)
                break;
            start = end + 1;
        }
    }

    int const cellHeight = font.cellHeight();
    int y = rect.top();
    if (hasFlag(flags, TextFlags::SingleLine) && hasFlag(flags, TextFlags::VCenter))
        y = (rect.top() + rect.bottom() - cellHeight) / 2;

    for (std::string_view line : lines) {
        int width = font.textWidth(line);
        int x = rect.left();
        if (hasFlag(flags, TextFlags::Center))
            x = (rect.left() + rect.right() - width) / 2;
        else if (hasFlag(flags, TextFlags::Right))
            x = rect.right() - width;
        drawTextLine({ x, y }, line, visible);
        y += cellHeight;
        if (y >= rect.bottom())
            break;
    }
}

void Painter::bitBlt(Point destination, Size size, Bitmap const& source, Point sourceOrigin, RasterOperation operation)
{
    NAVKIT_ASSERT(operation == RasterOperation::SourceCopy);
    (void)operation;

    Rect const toTarget = blitTarget(destination, size, source.rect(), sourceOrigin);
    if (toTarget.isEmpty())
        return;
    int const shiftX = sourceOrigin.x - destination.x;
    int const shiftY = sourceOrigin.y - destination.y;
    std::size_t const bytes = std::size_t(toTarget.width()) * sizeof(std::uint32_t);

    // Whole rows onto whole rows of a surface of the same width: one copy,
    // which is right for a copy within one bitmap in either direction too.
    if (shiftX == 0 && rowsAreOneRun(*m_target, toTarget) && rowsAreOneRun(source, toTarget.translated(0, shiftY))) {
        std::memmove(m_target->scanline(toTarget.top()), source.scanline(toTarget.top() + shiftY), bytes * std::size_t(toTarget.height()));
        return;
    }
    if (&source != m_target) {
        // Rows of another bitmap: short ones stored in place (copyPixelRows).
        copyPixelRows(rowsToRead(source, toTarget.translated(shiftX, shiftY)), rowsToWrite(*m_target, toTarget));
        return;
    }
    auto copyRow = [&](int y) {
        std::memmove(m_target->scanline(y) + toTarget.left(), source.scanline(y + shiftY) + toTarget.left() + shiftX, bytes);
    };
    // Within one bitmap a copy downward must start at the bottom row.
    if (shiftY < 0) {
        for (int y = toTarget.bottom() - 1; y >= toTarget.top(); --y)
            copyRow(y);
    } else {
        for (int y = toTarget.top(); y < toTarget.bottom(); ++y)
            copyRow(y);
    }
}

void Painter::bitBlt(Point destination, Size size, IndexedBitmap const& source, Point sourceOrigin)
{
    Rect const toTarget = blitTarget(destination, size, source.rect(), sourceOrigin);
    if (toTarget.isEmpty())
        return;
    int const shiftX = sourceOrigin.x - destination.x;
    int const shiftY = sourceOrigin.y - destination.y;
    for (int y = toTarget.top(); y < toTarget.bottom(); ++y)
        source.expandRow(y + shiftY, toTarget.left() + shiftX, toTarget.width(), m_target->scanline(y) + toTarget.left());
}

Rect Painter::blitTarget(Point destination, Size size, Rect sourceRect, Point sourceOrigin) const
{
    // Cut the source rectangle to the source image, move the destination by
    // the same amount, then cut both to the clip rectangle.
    Rect wanted(sourceOrigin, size);
    Rect fromSource = wanted.intersected(sourceRect);
    return fromSource.translated(destination.x - sourceOrigin.x, destination.y - sourceOrigin.y).intersected(clip());
}

}
