#pragma once

#include "gfx/Color.h"
#include "gfx/Point.h"
#include "gfx/Rect.h"
#include "gfx/Size.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace gfx {

// An image of at most 16 colours kept as a 4-bit BMP stores it: two pixels a
// byte, the left one in the high half, each a number into the image's own
// palette. An eighth of a Bitmap's memory; Painter::bitBlt turns the numbers
// into 32-bit pixels as it copies, the same pixels a decoded Bitmap holds.
class IndexedBitmap {
public:
    static constexpr int paletteSize = 16;
    using Palette = std::array<Color, paletteSize>;

    IndexedBitmap() = default;
    // Rows follow each other top-down, (width + 1) / 2 bytes each; when the
    // width is odd, the low half of a row's last byte is 0.
    IndexedBitmap(Size size, Palette const& palette, std::vector<std::uint8_t> pairs);

    Size size() const { return m_size; }
    int width() const { return m_size.width; }
    int height() const { return m_size.height; }
    Rect rect() const { return { 0, 0, m_size.width, m_size.height }; }
    bool isNull() const { return m_size.isEmpty(); }
    int rowBytes() const { return (m_size.width + 1) / 2; }

    std::uint8_t const* row(int y) const { return m_pairs.data() + std::size_t(y) * std::size_t(rowBytes()); }
    Palette const& palette() const { return m_palette; }
    // The palette number of a pixel, and its colour, for tests and for code
    // that has checked the point.
    unsigned index(Point p) const;
    Color pixel(Point p) const;

    // Writes the 32-bit pixels of `count` pixels of row `y`, from column `x`
    // on, to `out`; the run lies inside the image.
    void expandRow(int y, int x, int count, std::uint32_t* out) const;

    bool operator==(IndexedBitmap const& other) const
    {
        return m_size == other.m_size && m_palette == other.m_palette && m_pairs == other.m_pairs;
    }

private:
    Size m_size {};
    Palette m_palette {};
    std::vector<std::uint8_t> m_pairs;
    // The two 32-bit pixels of every byte side by side, as they lie in a
    // Bitmap's row: a byte of two pixels becomes one 8-byte store.
    std::array<std::uint64_t, 256> m_pixelPairs {};
    std::array<std::uint32_t, paletteSize> m_pixels {};
};

}
