#pragma once

#include "gfx/Bitmap.h"
#include "gfx/Result.h"

#include <filesystem>
#include <string>

namespace navkit::test {

// Reads a PNG file (as playback's `png` and `screen` write them) into a bitmap.
gfx::Result<gfx::Bitmap> readPng(std::filesystem::path const& path);

struct PixelDifference {
    int count { 0 };
    // The first differing pixel, in reading order, and what each holds there.
    gfx::Point first {};
    gfx::Color actual {};
    gfx::Color expected {};
};

// How two pictures differ pixel by picture; pictures of different sizes
// differ in every pixel of the larger.
PixelDifference comparePixels(gfx::Bitmap const& actual, gfx::Bitmap const& expected);
std::string describe(PixelDifference const& difference);

}
