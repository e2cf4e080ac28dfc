#pragma once

#include "gfx/Color.h"

namespace gfx {

// A solid pen. A pen wider than one pixel is centred on the line it draws: a
// pen of width w covers w pixels across, starting w / 2 pixels before the line.
struct Pen {
    int width { 1 };
    Color color { colors::black };

    static constexpr Pen solid(int width, Color color) { return { width, color }; }

    constexpr bool operator==(Pen const&) const = default;
};

}
