#pragma once

namespace gfx {

// A pixel position; y grows downward from the top left of a surface.
struct Point {
    int x { 0 };
    int y { 0 };

    constexpr Point translated(int dx, int dy) const { return { x + dx, y + dy }; }
    constexpr bool operator==(Point const&) const = default;
};

}
