#pragma once

#include "gfx/Color.h"
#include "gfx/Point.h"
#include "gfx/Rect.h"
#include "gfx/Size.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gfx {

// An RGB drawing surface of any size. Each pixel is one 32-bit word 0x00RRGGBB
// (the byte order of SDL's XRGB8888 on this machine); rows follow each other
// `pitch` bytes apart, so a host can hand the rows to a texture as they are.
class Bitmap {
public:
    Bitmap() = default;
    // A fresh surface is black, like a new bitmap compatible with a screen.
    explicit Bitmap(Size size, Color fill = colors::black);
    // A surface whose rows are `pitchInBytes` apart; the pitch is a multiple of
    // four and at least four bytes per column.
    Bitmap(Size size, int pitchInBytes, Color fill);

    Size size() const { return m_size; }
    int width() const { return m_size.width; }
    int height() const { return m_size.height; }
    int pitch() const { return m_pitchInWords * int(sizeof(std::uint32_t)); }
    Rect rect() const { return { 0, 0, m_size.width, m_size.height }; }
    bool isNull() const { return m_size.isEmpty(); }

    std::uint32_t* scanline(int y) { return m_words.data() + std::size_t(y) * std::size_t(m_pitchInWords); }
    std::uint32_t const* scanline(int y) const { return m_words.data() + std::size_t(y) * std::size_t(m_pitchInWords); }
    std::uint8_t const* bits() const { return reinterpret_cast<std::uint8_t const*>(m_words.data()); }

    // Pixel access for tests and for drawing code that has checked the point.
    Color pixel(Point p) const;
    void setPixel(Point p, Color color);

    void fill(Color color);

    bool operator==(Bitmap const& other) const;

private:
    Size m_size {};
    int m_pitchInWords { 0 };
    std::vector<std::uint32_t> m_words;
};

}
