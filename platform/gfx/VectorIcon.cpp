#include "gfx/VectorIcon.h"

#include "gfx/Painter.h"

#include <algorithm>
#include <cstdio>

namespace gfx {

void VectorIcon::rect(int x0, int y0, int x1, int y1, Color color)
{
    m_shapes.push_back({ IconShape::Kind::Rect, x0, y0, x1, y1, 0, color });
}

void VectorIcon::ellipse(int x0, int y0, int x1, int y1, Color color)
{
    m_shapes.push_back({ IconShape::Kind::Ellipse, x0, y0, x1, y1, 0, color });
}

void VectorIcon::line(int x0, int y0, int x1, int y1, int width, Color color)
{
    m_shapes.push_back({ IconShape::Kind::Line, x0, y0, x1, y1, width, color });
}

void VectorIcon::roundedRect(int x0, int y0, int x1, int y1, int radius, Color color)
{
    int diameter = 2 * radius;
    rect(x0 + radius, y0, x1 - radius, y1, color);
    rect(x0, y0 + radius, x1, y1 - radius, color);
    ellipse(x0, y0, x0 + diameter, y0 + diameter, color);
    ellipse(x1 - diameter, y0, x1, y0 + diameter, color);
    ellipse(x0, y1 - diameter, x0 + diameter, y1, color);
    ellipse(x1 - diameter, y1 - diameter, x1, y1, color);
}

namespace {

// Grid units to pixels, rounded to the nearest pixel so that shapes meeting on
// the grid meet on every raster size too.
int toPixels(int units, int size)
{
    return (units * size + VectorIcon::grid / 2) / VectorIcon::grid;
}

void drawShape(Painter& painter, IconShape const& shape, int size)
{
    Point from { toPixels(shape.x0, size), toPixels(shape.y0, size) };
    Point to { toPixels(shape.x1, size), toPixels(shape.y1, size) };
    switch (shape.kind) {
    case IconShape::Kind::Rect:
        painter.fillRect(Rect::fromEdges(from.x, from.y, to.x, to.y), shape.color);
        break;
    case IconShape::Kind::Ellipse:
        painter.selectPen(Pen::solid(1, shape.color));
        painter.selectBrush(Brush::solid(shape.color));
        painter.ellipse(Rect::fromEdges(from.x, from.y, to.x, to.y));
        break;
    case IconShape::Kind::Line:
        // Even the thinnest line stays one pixel wide at 16 pixels.
        painter.selectPen(Pen::solid(std::max(1, toPixels(shape.width, size)), shape.color));
        painter.drawLine(from, to);
        break;
    }
}

std::string svgColor(Color color)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", color.red, color.green, color.blue);
    return text;
}

std::string svgShape(IconShape const& shape)
{
    char text[200];
    std::string fill = svgColor(shape.color);
    switch (shape.kind) {
    case IconShape::Kind::Rect:
        std::snprintf(text, sizeof text, "  <rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" fill=\"%s\"/>\n",
            shape.x0, shape.y0, shape.x1 - shape.x0, shape.y1 - shape.y0, fill.c_str());
        break;
    case IconShape::Kind::Ellipse:
        std::snprintf(text, sizeof text, "  <ellipse cx=\"%g\" cy=\"%g\" rx=\"%g\" ry=\"%g\" fill=\"%s\"/>\n",
            (shape.x0 + shape.x1) / 2.0, (shape.y0 + shape.y1) / 2.0, (shape.x1 - shape.x0) / 2.0,
            (shape.y1 - shape.y0) / 2.0, fill.c_str());
        break;
    case IconShape::Kind::Line:
        // Square caps, as the painter's square pen ends a line.
        std::snprintf(text, sizeof text,
            "  <line x1=\"%d\" y1=\"%d\" x2=\"%d\" y2=\"%d\" stroke=\"%s\" stroke-width=\"%d\" stroke-linecap=\"square\"/>\n",
            shape.x0, shape.y0, shape.x1, shape.y1, fill.c_str(), shape.width);
        break;
    }
    return text;
}

}

Bitmap renderIcon(VectorIcon const& icon, int size)
{
    Bitmap bitmap({ size, size }, VectorIcon::clear);
    Painter painter(bitmap);
    for (IconShape const& shape : icon.shapes())
        drawShape(painter, shape, size);
    return bitmap;
}

std::string iconSvg(VectorIcon const& icon)
{
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n";
    for (IconShape const& shape : icon.shapes())
        svg += svgShape(shape);
    svg += "</svg>\n";
    return svg;
}

}
