#pragma once

#include "gfx/Bitmap.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace gfx::test {

using PixelSet = std::set<std::pair<int, int>>;

// The pixels that differ from `background`.
PixelSet changedPixels(Bitmap const& bitmap, Color background);

// The smallest rectangle holding every pixel that differs from `background`.
Rect inkBounds(Bitmap const& bitmap, Color background);

// All pixels of a rectangle, as a set to compare with.
PixelSet pixelsOf(Rect rect);

std::string describe(PixelSet const& pixels);

}
