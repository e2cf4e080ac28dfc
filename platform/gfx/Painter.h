#pragma once

#include "gfx/Bitmap.h"
#include "gfx/Brush.h"
#include "gfx/Color.h"
#include "gfx/Font.h"
#include "gfx/Pen.h"
#include "gfx/Point.h"
#include "gfx/Rect.h"
#include "gfx/TextFlags.h"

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
// text colour, background mode and pen position; each select returns what was
// selected before so that the caller can select it back.
//
// Pixel rules, which the screens' coordinates rely on:
// - a line from A to B paints A and not B; a wider pen is centred on it;
// - a rectangle paints its width × height pixels, right and bottom excluded;
// - an ellipse fills its bounding box without the box's right and bottom edge;
// - drawing outside the bitmap is cut off, never an error.
class Painter {
public:
    // A fresh context: black 1-pixel pen, white solid brush, the default font,
    // black text on an opaque white background, pen position (0, 0).
    explicit Painter(Bitmap& target);

    Bitmap& target() { return *m_target; }
    Bitmap const& target() const { return *m_target; }

    Pen selectPen(Pen pen);
    Brush selectBrush(Brush brush);
    Font selectFont(Font font);
    // Binds the context to another bitmap, returning the one it drew into.
    Bitmap& selectBitmap(Bitmap& bitmap);

    Pen const& pen() const { return m_pen; }
    Brush const& brush() const { return m_brush; }
    Font const& font() const { return m_font; }

    // Returns the previous text colour or mode.
    Color setTextColor(Color color);
    Color setBackgroundColor(Color color);
    BackgroundMode setBackgroundMode(BackgroundMode mode);

    void fillRect(Rect rect, Color color);

    Point currentPosition() const { return m_position; }
    void moveTo(Point point);
    // Draws from the current position to `point` with the current pen, leaving
    // `point` itself unpainted, and makes `point` the current position.
    void lineTo(Point point);

    // An ellipse inscribed in `box` (right and bottom edge excluded), filled
    // with the current brush and outlined with the current pen.
    void ellipse(Rect box);

    // One line of text whose cell has its top left corner at `topLeft`; only
    // the bitmap's edges clip it.
    void drawText(Point topLeft, std::string_view utf8);
    // Text laid out inside `rect` and clipped to it.
    void drawText(Rect rect, std::string_view utf8, TextFlags flags);

    // Copies `size` pixels from `source` at `sourceOrigin` to `destination`.
    // Only the part that lies inside the source image is copied; the rest of
    // the destination keeps what it held. Source and target may be the same.
    void bitBlt(Point destination, Size size, Bitmap const& source, Point sourceOrigin,
        RasterOperation operation = RasterOperation::SourceCopy);

private:
    void plot(int x, int y, Color color);
    void stampPen(int x, int y);
    void drawTextLine(Point topLeft, std::string_view utf8, Rect clip);

    Bitmap* m_target;
    Pen m_pen {};
    Brush m_brush {};
    Font m_font;
    Color m_textColor { colors::black };
    Color m_backgroundColor { colors::white };
    BackgroundMode m_backgroundMode { BackgroundMode::Opaque };
    Point m_position {};
};

}
