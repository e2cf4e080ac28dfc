#pragma once

#include "gfx/Color.h"

#include <array>

namespace gfx {

// The standard Windows 16-colour palette, in its usual order: the palette of
// every 4-bit bitmap the programs carry (toolbars, the slide rule's strips).
inline constexpr std::array<Color, 16> standardPalette { {
    { 0, 0, 0 },
    { 128, 0, 0 },
    { 0, 128, 0 },
    { 128, 128, 0 },
    { 0, 0, 128 },
    { 128, 0, 128 },
    { 0, 128, 128 },
    { 192, 192, 192 },
    { 128, 128, 128 },
    { 255, 0, 0 },
    { 0, 255, 0 },
    { 255, 255, 0 },
    { 0, 0, 255 },
    { 255, 0, 255 },
    { 0, 255, 255 },
    { 255, 255, 255 },
} };

}
