#pragma once

#include "gfx/Bitmap.h"
#include "gfx/Color.h"

#include <string>
#include <vector>

namespace gfx {

// One shape of an icon, in the icon's grid of `VectorIcon::grid` units a side.
struct IconShape {
    enum class Kind {
        Rect,
        Ellipse,
        Line,
    };
    Kind kind;
    // A rect or ellipse fills the box (x0, y0)-(x1, y1); a line runs from
    // (x0, y0) to (x1, y1), `width` units wide.
    int x0;
    int y0;
    int x1;
    int y1;
    int width;
    Color color;
};

// A program's icon as a few shapes drawn in order on a clear square. One list
// of shapes gives both the raster sizes, drawn by our painter, and the
// scalable file, so the two never drift apart.
class VectorIcon {
public:
    static constexpr int grid = 256;
    // The colour of the pixels no shape covers; the PNG files and the window
    // icon make it transparent, and no shape may use it.
    static constexpr Color clear { 255, 0, 255 };

    void rect(int x0, int y0, int x1, int y1, Color color);
    void ellipse(int x0, int y0, int x1, int y1, Color color);
    void line(int x0, int y0, int x1, int y1, int width, Color color);
    // A rect with quarter circles of `radius` for corners.
    void roundedRect(int x0, int y0, int x1, int y1, int radius, Color color);

    std::vector<IconShape> const& shapes() const { return m_shapes; }

private:
    std::vector<IconShape> m_shapes;
};

// The icon drawn `size` pixels a side, VectorIcon::clear where no shape lies.
Bitmap renderIcon(VectorIcon const& icon, int size);

// The same shapes as an SVG document.
std::string iconSvg(VectorIcon const& icon);

}
