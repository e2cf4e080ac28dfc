/*
 * Holds a width and height, empty when either is zero or negative.
 */
#pragma once

namespace gfx {

struct Size {
    int width { 0 };
    int height { 0 };

    constexpr bool isEmpty() const { return width <= 0 || height <= 0; }
    constexpr bool operator==(Size const&) const = default;
};

}
