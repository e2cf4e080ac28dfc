#include "IndexedImage.h"

#include "base/Assert.h"

#include <algorithm>

namespace tarvel {

IndexedImage::IndexedImage(int32_t width, int32_t height, uint8_t background)
    : m_width(width)
    , m_height(height)
    , m_pixels(static_cast<size_t>(width) * static_cast<size_t>(height), background)
{
    NAVKIT_ASSERT(width > 0 && height > 0);
}

uint8_t IndexedImage::at(int32_t x, int32_t y) const
{
    NAVKIT_ASSERT(contains(x, y));
    return m_pixels[static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)];
}

void IndexedImage::set(int32_t x, int32_t y, uint8_t colour)
{
    if (contains(x, y))
        m_pixels[static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)] = colour;
}

void IndexedImage::horizontalLine(int32_t left, int32_t right, int32_t y, uint8_t colour)
{
    for (int32_t x = std::min(left, right); x <= std::max(left, right); ++x)
        set(x, y, colour);
}

void IndexedImage::verticalLine(int32_t x, int32_t top, int32_t bottom, uint8_t colour)
{
    for (int32_t y = std::min(top, bottom); y <= std::max(top, bottom); ++y)
        set(x, y, colour);
}

void IndexedImage::fillRect(int32_t left, int32_t top, int32_t width, int32_t height, uint8_t colour)
{
    for (int32_t y = top; y < top + height; ++y)
        horizontalLine(left, left + width - 1, y, colour);
}

}
