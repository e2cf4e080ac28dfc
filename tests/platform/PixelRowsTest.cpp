#include "gfx/PixelRows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace gfx;

namespace {

// Rows of every width from none to past the longest row stored in place,
// at every start within a vector of four pixels, inside a larger image whose
// other pixels must stay as they were: a row's last pixels are written and
// read as one vector overlapping the ones before, never past the row.
constexpr int pitch = 80;
constexpr int height = 3;
constexpr int widestRow = 70;
constexpr std::uint32_t around = 0x00DEAD00;

struct Image {
    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(std::size_t(pitch * height), around);

    PixelRows rows(int left, int width) { return { pixels.data() + left, pitch, width, height }; }
    ConstPixelRows constRows(int left, int width) const { return { pixels.data() + left, pitch, width, height }; }
    std::uint32_t& at(int x, int y) { return pixels[std::size_t(y * pitch + x)]; }
};

// A word for each pixel, never `around` and never the same twice.
std::uint32_t patternAt(int x, int y)
{
    return 0x00010203u * std::uint32_t(x + 1) + 0x01000000u * std::uint32_t(y + 1);
}

void expectOnlyRowsChanged(Image const& image, int left, int width, auto const& expected)
{
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < pitch; ++x) {
            bool const inside = x >= left && x < left + width;
            std::uint32_t const want = inside ? expected(x - left, y) : around;
            ASSERT_EQ(image.pixels[std::size_t(y * pitch + x)], want) << "x " << x << " y " << y << " left " << left << " width " << width;
        }
    }
}

TEST(PixelRows, CopyAndFillWriteEveryPixelOfTheRowsAndNoOther)
{
    for (int left = 0; left < 4; ++left) {
        for (int width = 0; width <= widestRow; ++width) {
            Image source;
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x)
                    source.at(left + x, y) = patternAt(x, y);
            }
            Image copied;
            copyPixelRows(source.constRows(left, width), copied.rows(left, width));
            expectOnlyRowsChanged(copied, left, width, patternAt);

            Image filled;
            fillPixelRows(filled.rows(left, width), 0x00123456);
            expectOnlyRowsChanged(filled, left, width, [](int, int) { return std::uint32_t(0x00123456); });
        }
    }
}

TEST(PixelRows, ComparesFindADifferenceAtEveryPixel)
{
    constexpr std::uint32_t ground = 0x00C0C0C0;
    for (int left = 0; left < 4; ++left) {
        for (int width = 1; width <= widestRow; ++width) {
            Image a;
            fillPixelRows(a.rows(left, width), ground);
            Image b = a;
            // Pixels outside the rows differ and must not count.
            b.at(left + width, 0) = 1;
            if (left > 0)
                b.at(left - 1, height - 1) = 2;
            ASSERT_TRUE(allPixelsAre(a.constRows(left, width), ground)) << width;
            ASSERT_TRUE(samePixelRows(a.constRows(left, width), b.constRows(left, width))) << width;
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    Image changed = a;
                    // Only the top byte: every bit of the word counts.
                    changed.at(left + x, y) = ground | 0x01000000u;
                    ASSERT_FALSE(allPixelsAre(changed.constRows(left, width), ground)) << "x " << x << " y " << y << " width " << width;
                    ASSERT_FALSE(samePixelRows(changed.constRows(left, width), a.constRows(left, width)))
                        << "x " << x << " y " << y << " width " << width;
                }
            }
        }
    }
}

}
