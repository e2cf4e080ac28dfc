#pragma once

#include "IndexedImage.h"
#include "gfx/StandardPalette.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tarvel {

// A 4-bit uncompressed Windows bitmap of the picture with the standard palette:
// bottom-up rows, two pixels a byte (the left one in the high nibble), each row
// padded to four bytes.
std::vector<uint8_t> encodeBmp4(IndexedImage const&);

// Reads back such a file; anything else (another depth, compression, a palette
// other than the standard one, a short file) gives nothing.
std::optional<IndexedImage> decodeBmp4(std::span<uint8_t const>);

}
