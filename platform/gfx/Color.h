#pragma once

#include <cstdint>

namespace gfx {

struct Color {
    std::uint8_t red { 0 };
    std::uint8_t green { 0 };
    std::uint8_t blue { 0 };

    static constexpr Color fromRgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return { r, g, b }; }

    // The pixel word of a Bitmap: 0x00RRGGBB.
    static constexpr Color fromPixel(std::uint32_t pixel)
    {
        return { std::uint8_t(pixel >> 16), std::uint8_t(pixel >> 8), std::uint8_t(pixel) };
    }
    constexpr std::uint32_t toPixel() const
    {
        return (std::uint32_t(red) << 16) | (std::uint32_t(green) << 8) | std::uint32_t(blue);
    }

    constexpr bool operator==(Color const&) const = default;
};

namespace colors {
inline constexpr Color black { 0, 0, 0 };
inline constexpr Color white { 255, 255, 255 };
// The platform's button face, the colour of the calculator's tab strip.
inline constexpr Color buttonFace { 192, 192, 192 };
}

}
