#pragma once

#include "gfx/Bitmap.h"
#include "gfx/Result.h"

#include <filesystem>
#include <optional>

namespace gfx {

// Writes the bitmap as an 8-bit RGB PNG file, replacing any file of that name.
// With a transparent colour the file is RGBA instead, every pixel of that
// colour fully transparent and every other one opaque (the icons).
Result<void> writePng(Bitmap const& bitmap, std::filesystem::path const& path,
    std::optional<Color> transparent = std::nullopt);

}
