#pragma once

#include <cstddef>
#include <cstdint>

namespace gfx {

// `height` rows of `width` pixels, each row `pitch` words after the one
// before.
struct PixelRows {
    std::uint32_t* pixels { nullptr };
    std::ptrdiff_t pitch { 0 };
    int width { 0 };
    int height { 0 };
};

struct ConstPixelRows {
    std::uint32_t const* pixels { nullptr };
    std::ptrdiff_t pitch { 0 };
    int width { 0 };
    int height { 0 };
};

// Whether every pixel of the rows is `word`, all 32 bits of it; it stops at
// the first that is not, four pixels at a time where the build can.
bool allPixelsAre(ConstPixelRows rows, std::uint32_t word);

// Whether the two hold the same pixels; they have the same width and height.
bool samePixelRows(ConstPixelRows a, ConstPixelRows b);

// Copies the rows of `source` onto as many rows of `target`, which has the
// same width and height and does not overlap it. A short row is copied in
// place rather than by a call of the library's copy for each row (in the
// browser every such call enters the engine).
void copyPixelRows(ConstPixelRows source, PixelRows target);

// Sets every pixel of the rows to `word`, a short row in place as above.
void fillPixelRows(PixelRows target, std::uint32_t word);

}
