#pragma once

#include "IndexedImage.h"

#include <cstdint>
#include <span>
#include <string>

namespace tarvel {

// Resource numbers of every bitmap the rule's program carries: the strips and
// minimap strips of both sides, the two cursor pieces and the toolbar.
std::span<int32_t const> rulerBitmapIds();

// Draws bitmap `id` from the scale model; asserts that `id` is one of the above.
IndexedImage drawRulerBitmap(int32_t id);

// The file each bitmap is kept in under resources/tarvel/.
std::string rulerBitmapFileName(int32_t id);

}
