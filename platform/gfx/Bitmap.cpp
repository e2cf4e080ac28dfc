#include "gfx/Bitmap.h"

#include "base/Assert.h"

#include <algorithm>
#include <cstring>

namespace gfx {

Bitmap::Bitmap(Size size, Color fill)
    : Bitmap(size, std::max(size.width, 0) * int(sizeof(std::uint32_t)), fill)
{
}

Bitmap::Bitmap(Size size, int pitchInBytes, Color fillColor)
{
    NAVKIT_ASSERT(size.width >= 0 && size.height >= 0);
    NAVKIT_ASSERT(pitchInBytes % int(sizeof(std::uint32_t)) == 0);
    NAVKIT_ASSERT(pitchInBytes >= size.width * int(sizeof(std::uint32_t)));
    m_size = size;
    m_pitchInWords = pitchInBytes / int(sizeof(std::uint32_t));
    m_words.assign(std::size_t(m_pitchInWords) * std::size_t(std::max(size.height, 0)), fillColor.toPixel());
}

Color Bitmap::pixel(Point p) const
{
    NAVKIT_ASSERT(rect().contains(p));
    return Color::fromPixel(scanline(p.y)[p.x]);
}

void Bitmap::setPixel(Point p, Color color)
{
    NAVKIT_ASSERT(rect().contains(p));
    scanline(p.y)[p.x] = color.toPixel();
}

void Bitmap::fill(Color color)
{
    for (int y = 0; y < height(); ++y)
        std::fill_n(scanline(y), width(), color.toPixel());
}

bool Bitmap::operator==(Bitmap const& other) const
{
    if (m_size != other.m_size)
        return false;
    for (int y = 0; y < height(); ++y) {
        if (std::memcmp(scanline(y), other.scanline(y), std::size_t(width()) * sizeof(std::uint32_t)) != 0)
            return false;
    }
    return true;
}

}
