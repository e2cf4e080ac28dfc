#pragma once

#include "gfx/Bitmap.h"
#include "gfx/Brush.h"
#include "gfx/Color.h"
#include "gfx/Font.h"
#include "gfx/IndexedBitmap.h"
#include "gfx/Pen.h"
#include "gfx/Point.h"
#include "gfx/Rect.h"
#include "gfx/TextFlags.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>

namespace gfx {

enum class BackgroundMode {
    // Each line of text is drawn over a box of the background colour.
    Opaque,
    // Text is drawn over whatever the surface holds.
    Transparent,
};

enum class RasterOperation {
    SourceCopy,
};

// A drawing context bound to one Bitmap. It holds a current pen, brush, font,
// text colour, background mode, clip rectangle and pen position; each select
// returns what was selected before so that the caller can select it back, and
// a PainterStateSaver puts everything but the position back when a block ends.
//
// Pixel rules, which the screens' coordinates rely on:
// - a line from A to B paints A and not B; a wider pen is centred on it;
// - a rectangle paints its width × height pixels, right and bottom excluded;
// - an ellipse fills its bounding box without the box's right and bottom edge;
// - drawing outside the clip rectangle or the bitmap is cut off, never an error.
class Painter {
public:
    // Everything a PainterStateSaver restores.
    struct State {
        Pen pen {};
        Brush brush {};
        Font font;
        Color textColor { colors::black };
        Color backgroundColor { colors::white };
        BackgroundMode backgroundMode { BackgroundMode::Opaque };
        // None: the whole bitmap, whichever bitmap is selected.
        std::optional<Rect> clip;
    };

    // A fresh context: black 1-pixel pen, white solid brush, the default font,
    // black text on an opaque white background, no clip but the bitmap's
    // edges, pen position (0, 0).
    explicit Painter(Bitmap& target);

    Bitmap& target() { return *m_target; }
    Bitmap const& target() const { return *m_target; }

    Pen selectPen(Pen pen);
    Brush selectBrush(Brush brush);
    Font selectFont(Font font);
    // Binds the context to another bitmap, returning the one it drew into.
    Bitmap& selectBitmap(Bitmap& bitmap);

    Pen const& pen() const { return m_state.pen; }
    Brush const& brush() const { return m_state.brush; }
    Font const& font() const { return m_state.font; }

    // Returns the previous text colour or mode.
    Color setTextColor(Color color);
    Color setBackgroundColor(Color color);
    BackgroundMode setBackgroundMode(BackgroundMode mode);

    // Every drawing operation paints only inside the clip rectangle. The clip
    // is never larger than the bitmap: clip() is the part of the rectangle
    // set that lies on the bitmap, or the whole bitmap when none is set.
    void setClip(Rect rect);
    void resetClip();
    Rect clip() const;

    // Rectangles that the rest of this paint covers with pixels of its own,
    // whatever lies beneath them: a glyph or a fill that would land wholly
    // inside one of them is left out, as it could never be seen. The caller
    // keeps the rectangles alive while they are set; an empty span sets none.
    // No PainterStateSaver touches them.
    void setCoveredLater(std::span<Rect const> rects);

    State const& state() const { return m_state; }
    void restoreState(State state);

    void fillRect(Rect rect, Color color);

    Point currentPosition() const { return m_position; }
    void moveTo(Point point);
    // Draws from the current position to `point` with the current pen, leaving
    // `point` itself unpainted, and makes `point` the current position.
    void lineTo(Point point);

    // A line with the current pen that paints `from` and not `to`; the pen
    // position stays where it was.
    void drawLine(Point from, Point to);
    // A line through the points in turn with the current pen. Each segment
    // leaves its end point to the next, so a path that ends where it began
    // paints every corner exactly once. The pen position stays where it was.
    void drawPolyline(std::span<Point const> points);
    void drawPolyline(std::initializer_list<Point> points) { drawPolyline(std::span(points.begin(), points.size())); }

    // An ellipse inscribed in `box` (right and bottom edge excluded), filled
    // with the current brush and outlined with the current pen.
    void ellipse(Rect box);

    // One line of text whose cell has its top left corner at `topLeft`; only
    // the clip rectangle cuts it.
    void drawText(Point topLeft, std::string_view utf8);
    // Text laid out inside `rect` and cut to it (and to the clip rectangle).
    void drawText(Rect rect, std::string_view utf8, TextFlags flags);

    // Copies `size` pixels from `source` at `sourceOrigin` to `destination`.
    // Only the part that lies inside the source image and lands inside the
    // clip rectangle is copied; the rest of the destination keeps what it
    // held. Source and target may be the same.
    void bitBlt(Point destination, Size size, Bitmap const& source, Point sourceOrigin,
        RasterOperation operation = RasterOperation::SourceCopy);
    // The same copy from an image of palette numbers, each pixel turned into
    // its colour on the way.
    void bitBlt(Point destination, Size size, IndexedBitmap const& source, Point sourceOrigin);

private:
    // The helpers below take the clip rectangle that the public operation
    // worked out once, already cut to the bitmap.
    void fillClipped(Rect rect, Color color, Rect clip);
    void stampPen(int x, int y, Rect clip);
    void drawSegment(Point from, Point to, Rect clip);
    void drawTextLine(Point topLeft, std::string_view utf8, Rect clip);
    enum class CoveredGlyphs {
        // A glyph wholly inside a rectangle covered later is not drawn.
        LeftOut,
        // Every glyph is drawn, as a kept run must hold them all.
        Drawn,
    };
    // Every glyph of the line blended where it lands.
    void blendLine(Point topLeft, std::string_view utf8, Rect clip, std::uint32_t ink, CoveredGlyphs covered);
    // The smallest rectangle holding every glyph of the line; empty when
    // no glyph has a pixel.
    Rect lineBox(Point topLeft, std::string_view utf8) const;
    // Whether a line with this box may be copied from a kept run or kept:
    // all of it lies inside the clip.
    bool mayKeepRun(Rect box, Rect clip) const;

    bool isCoveredLater(Rect visible) const;
    // Where a copy of `size` pixels from `sourceOrigin` of an image covering
    // `sourceRect` lands: what lies inside the image and the clip rectangle.
    Rect blitTarget(Point destination, Size size, Rect sourceRect, Point sourceOrigin) const;

    Bitmap* m_target;
    State m_state;
    Point m_position {};
    std::span<Rect const> m_coveredLater;
    // The rectangle round all of m_coveredLater, so that most draws are
    // told apart with one test.
    Rect m_coveredBounds {};
};

}
