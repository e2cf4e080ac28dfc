#pragma once

#include "gfx/Bitmap.h"
#include "gfx/Result.h"

#include <filesystem>

namespace gfx {

// Writes the bitmap as an 8-bit RGB PNG file, replacing any file of that name.
Result<void> writePng(Bitmap const& bitmap, std::filesystem::path const& path);

}
