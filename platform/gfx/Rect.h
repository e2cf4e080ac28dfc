#pragma once

#include "gfx/Point.h"
#include "gfx/Size.h"

#include <algorithm>

namespace gfx {

// A rectangle whose right and bottom edges lie just outside it: Rect(0, 0, 3, 2)
// holds the pixels x 0..2 and y 0..1. The two ways callers describe a rectangle,
// "from (x, y), w wide and h high" and "(left, top)-(right, bottom)", both name
// exactly the same set of pixels through the two constructors below.
class Rect {
public:
    constexpr Rect() = default;
    constexpr Rect(int x, int y, int width, int height)
        : m_x(x), m_y(y), m_width(width), m_height(height) { }
    constexpr Rect(Point origin, Size size)
        : Rect(origin.x, origin.y, size.width, size.height) { }

    static constexpr Rect fromEdges(int left, int top, int right, int bottom)
    {
        return { left, top, right - left, bottom - top };
    }

    constexpr int left() const { return m_x; }
    constexpr int top() const { return m_y; }
    constexpr int right() const { return m_x + m_width; }
    constexpr int bottom() const { return m_y + m_height; }
    constexpr int width() const { return m_width; }
    constexpr int height() const { return m_height; }
    constexpr Point origin() const { return { m_x, m_y }; }
    constexpr Size size() const { return { m_width, m_height }; }

    constexpr bool isEmpty() const { return m_width <= 0 || m_height <= 0; }

    // The pixel in the middle, rounded toward the top left: where a tap
    // aimed at the rectangle lands.
    constexpr Point centre() const { return { m_x + m_width / 2, m_y + m_height / 2 }; }

    constexpr bool contains(Point p) const
    {
        return p.x >= left() && p.x < right() && p.y >= top() && p.y < bottom();
    }

    // Strictly between the edges: left < x < right and top < y < bottom. A
    // frame drawn through the four corners stands on the columns left and
    // right and the rows top and bottom, so a hot spot tested this way takes
    // only the taps inside its frame, none on it.
    constexpr bool strictlyContains(Point p) const
    {
        return left() < p.x && p.x < right() && top() < p.y && p.y < bottom();
    }

    // The common part of both rectangles; an empty rectangle when they do not meet.
    constexpr Rect intersected(Rect const& other) const
    {
        int l = std::max(left(), other.left());
        int t = std::max(top(), other.top());
        int r = std::min(right(), other.right());
        int b = std::min(bottom(), other.bottom());
        if (r <= l || b <= t)
            return {};
        return fromEdges(l, t, r, b);
    }

    // One column and one row larger: with the right and bottom edges, so
    // that it covers a frame drawn through its four corners as well.
    constexpr Rect includingEdges() const { return { m_x, m_y, m_width + 1, m_height + 1 }; }

    constexpr Rect translated(int dx, int dy) const { return { m_x + dx, m_y + dy, m_width, m_height }; }

    constexpr bool operator==(Rect const&) const = default;

private:
    int m_x { 0 };
    int m_y { 0 };
    int m_width { 0 };
    int m_height { 0 };
};

}
