/*
 * Turns bitmaps and rectangles into ordered sets of pixel coordinates, so that tests can compare
 * drawn areas exactly and print them when they differ.
 */
#include "PixelTestSupport.h"

#include <algorithm>
#include <climits>
#include <sstream>

namespace gfx::test {

PixelSet changedPixels(Bitmap const& bitmap, Color background)
{
    PixelSet result;
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            if (bitmap.pixel({ x, y }) != background)
                result.insert({ x, y });
        }
    }
    return result;
}

Rect inkBounds(Bitmap const& bitmap, Color background)
{
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (auto [x, y] : changedPixels(bitmap, background)) {
        left = std::min(left, x);
        top = std::min(top, y);
        // Right and bottom are exclusive, hence the + 1: a lone pixel at (4, 7) gives the edges 4,
        // 7, 5, 8.
        right = std::max(right, x + 1);
        bottom = std::max(bottom, y + 1);
    }
    // No pixel differed, so the edges still hold their start values and must not reach fromEdges.
    if (left == INT_MAX)
        return {};
    return Rect::fromEdges(left, top, right, bottom);
}

PixelSet pixelsOf(Rect rect)
{
    PixelSet result;
    for (int y = rect.top(); y < rect.bottom(); ++y) {
        for (int x = rect.left(); x < rect.right(); ++x)
            result.insert({ x, y });
    }
    return result;
}

std::string describe(PixelSet const& pixels)
{
    std::ostringstream out;
    for (auto [x, y] : pixels)
        out << '(' << x << ',' << y << ')';
    return out.str();
}

}
