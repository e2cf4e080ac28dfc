#pragma once

#include "gfx/Bitmap.h"
#include "gfx/IndexedBitmap.h"
#include "gfx/Result.h"

#include <cstdint>
#include <span>

namespace gfx {

// Decodes an uncompressed Windows BMP file of 4 bits per pixel with a palette
// of up to 16 colours, stored bottom-up or top-down. Anything else, and any
// file whose header, palette or pixel data do not hold together, is an Error
// that says what is wrong.
Result<Bitmap> decodeBmp4(std::span<std::uint8_t const> bytes);
// The same file kept as its palette numbers, checked the same way: the image
// that the Bitmap above holds, at an eighth of its memory.
Result<IndexedBitmap> decodeBmp4Indexed(std::span<std::uint8_t const> bytes);

}
