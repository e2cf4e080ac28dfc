#include "PngFile.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace navkit::test {

gfx::Result<gfx::Bitmap> readPng(std::filesystem::path const& path)
{
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return gfx::Error { path.string() + ": " + image.message };
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return gfx::Error { path.string() + ": " + image.message };
    }
    gfx::Bitmap bitmap({ int(image.width), int(image.height) });
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            png_byte const* p = &pixels[(std::size_t(y) * image.width + std::size_t(x)) * 3];
            bitmap.setPixel({ x, y }, { p[0], p[1], p[2] });
        }
    }
    return bitmap;
}

PixelDifference comparePixels(gfx::Bitmap const& actual, gfx::Bitmap const& expected)
{
    PixelDifference difference;
    if (actual.size() != expected.size()) {
        difference.count = std::max(actual.width() * actual.height(), expected.width() * expected.height());
        return difference;
    }
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            gfx::Color a = actual.pixel({ x, y });
            gfx::Color e = expected.pixel({ x, y });
            if (a == e)
                continue;
            if (difference.count++ == 0) {
                difference.first = { x, y };
                difference.actual = a;
                difference.expected = e;
            }
        }
    }
    return difference;
}

std::string describe(PixelDifference const& difference)
{
    if (difference.count == 0)
        return "the same pixels";
    char text[160];
    std::snprintf(text, sizeof text, "%d pixels differ; the first at (%d, %d) is %02x%02x%02x, expected %02x%02x%02x",
        difference.count, difference.first.x, difference.first.y, difference.actual.red, difference.actual.green,
        difference.actual.blue, difference.expected.red, difference.expected.green, difference.expected.blue);
    return text;
}

}
