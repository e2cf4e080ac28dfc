#pragma once

#include "gfx/Color.h"

namespace gfx {

enum class BrushStyle {
    Solid,
    Hollow,
};

// What fills the inside of an ellipse: a solid colour, or nothing at all.
struct Brush {
    BrushStyle style { BrushStyle::Solid };
    Color color { colors::white };

    static constexpr Brush solid(Color color) { return { BrushStyle::Solid, color }; }
    static constexpr Brush hollow() { return { BrushStyle::Hollow, colors::black }; }

    constexpr bool isHollow() const { return style == BrushStyle::Hollow; }
    constexpr bool operator==(Brush const&) const = default;
};

}
