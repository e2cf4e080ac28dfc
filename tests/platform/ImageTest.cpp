#include "gfx/StandardPalette.h"
#include "gfx/BmpDecoder.h"
#include "gfx/Painter.h"
#include "gfx/PngWriter.h"
#include "gfx/ResourceTable.h"

#include "platformTestResources.h"

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

using namespace gfx;

namespace {

std::vector<std::uint8_t> readFile(std::filesystem::path const& path)
{
    std::ifstream file(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>() };
}

// The fixture is 13 x 5; pixel (x, y) holds palette colour (x + y) mod 16.
void expectGradient(Bitmap const& bitmap)
{
    ASSERT_EQ(bitmap.size(), (Size { 13, 5 }));
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 13; ++x)
            ASSERT_EQ(bitmap.pixel({ x, y }), gfx::standardPalette[(x + y) % 16]) << x << ',' << y;
    }
}

TEST(Bmp, DecodesBottomUpAndTopDownFiles)
{
    auto bottomUp = decodeBmp4(readFile(NAVKIT_TEST_DATA_DIR "/gradient13x5.bmp"));
    ASSERT_TRUE(bottomUp) << bottomUp.error().message;
    expectGradient(bottomUp.value());
    auto topDown = decodeBmp4(readFile(NAVKIT_TEST_DATA_DIR "/gradient13x5_topdown.bmp"));
    ASSERT_TRUE(topDown) << topDown.error().message;
    expectGradient(topDown.value());
}

TEST(Bmp, RejectsMalformedFilesWithAReason)
{
    std::vector<std::uint8_t> const good = readFile(NAVKIT_TEST_DATA_DIR "/gradient13x5.bmp");
    ASSERT_TRUE(decodeBmp4(good));
    auto with = [&](std::size_t offset, std::initializer_list<std::uint8_t> bytes) {
        auto copy = good;
        std::copy(bytes.begin(), bytes.end(), copy.begin() + std::ptrdiff_t(offset));
        return copy;
    };
    struct Case {
        char const* name;
        std::vector<std::uint8_t> bytes;
        char const* reason;
    } const cases[] = {
        { "empty", {}, "bytes" },
        { "cut in the header", std::vector<std::uint8_t>(good.begin(), good.begin() + 30), "bytes" },
        { "cut in the pixels", std::vector<std::uint8_t>(good.begin(), good.end() - 1), "cut short" },
        { "no signature", with(0, { 'P', 'K' }), "signature" },
        { "8 bits per pixel", with(28, { 8, 0 }), "bits per pixel" },
        { "run-length coded", with(30, { 2, 0, 0, 0 }), "compressed" },
        { "zero width", with(18, { 0, 0, 0, 0 }), "size" },
        { "negative width", with(18, { 0xFF, 0xFF, 0xFF, 0xFF }), "size" },
        { "huge height", with(22, { 0, 0, 0, 0x7F }), "size" },
        { "two planes", with(26, { 2, 0 }), "planes" },
        { "pixels before the palette", with(10, { 20, 0, 0, 0 }), "palette" },
        { "pixels past the end", with(10, { 0xFF, 0xFF, 0, 0 }), "cut short" },
        { "17 colours", with(46, { 17, 0, 0, 0 }), "palette colours" },
        // A 4-colour palette while the pixels use all 16 indices.
        { "index past the palette", with(46, { 4, 0, 0, 0 }), "uses colour" },
    };
    for (auto const& c : cases) {
        auto decoded = decodeBmp4(c.bytes);
        ASSERT_FALSE(decoded) << c.name;
        EXPECT_NE(decoded.error().message.find(c.reason), std::string::npos) << c.name << ": " << decoded.error().message;
        // The palette numbers are read from the same file: refused alike.
        auto indexed = decodeBmp4Indexed(c.bytes);
        ASSERT_FALSE(indexed) << c.name;
        EXPECT_EQ(indexed.error().message, decoded.error().message) << c.name;
    }
}

// Every copy of a part of an indexed image lands the pixels a copy of the
// decoded Bitmap lands, whatever the columns' parity, the clipping and the
// source's edges: odd and even first columns, runs of every length from 0 to
// past the width (13 is odd: the last byte of a row holds one pixel), and the
// grey beyond the source kept.
void expectCopiesAsDecoded(IndexedBitmap const& indexed, Bitmap const& decoded)
{
    ASSERT_EQ(indexed.size(), decoded.size());
    for (int y = 0; y < decoded.height(); ++y) {
        for (int x = 0; x < decoded.width(); ++x)
            ASSERT_EQ(indexed.pixel({ x, y }), decoded.pixel({ x, y })) << x << ',' << y;
    }
    Size const frame { decoded.width() + 8, decoded.height() + 4 };
    for (int originX = -3; originX <= decoded.width(); ++originX) {
        for (int width = 0; width <= decoded.width() + 4; ++width) {
            for (Point const destination : { Point { 0, 0 }, Point { 3, 1 }, Point { -2, 2 } }) {
                Bitmap expected(frame, Color::fromRgb(128, 128, 128));
                Bitmap actual(frame, Color::fromRgb(128, 128, 128));
                Painter(expected).bitBlt(destination, { width, decoded.height() }, decoded, { originX, 1 });
                Painter(actual).bitBlt(destination, { width, decoded.height() }, indexed, { originX, 1 });
                ASSERT_EQ(actual, expected) << "from column " << originX << ", " << width << " wide, to " << destination.x;
            }
        }
    }
}

TEST(Bmp, IndexedImagesHoldAndCopyTheDecodedPixels)
{
    for (char const* file : { NAVKIT_TEST_DATA_DIR "/gradient13x5.bmp", NAVKIT_TEST_DATA_DIR "/gradient13x5_topdown.bmp" }) {
        std::vector<std::uint8_t> const bytes = readFile(file);
        auto decoded = decodeBmp4(bytes);
        auto indexed = decodeBmp4Indexed(bytes);
        ASSERT_TRUE(decoded && indexed) << file;
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 13; ++x)
                ASSERT_EQ(indexed.value().index({ x, y }), unsigned((x + y) % 16)) << x << ',' << y;
        }
        expectCopiesAsDecoded(indexed.value(), decoded.value());
    }
}

TEST(Resources, EveryEmbeddedBitmapDecodes)
{
    ResourceTable const& table = platformTestResources();
    ASSERT_EQ(table.entries().size(), 2u);
    for (ResourceEntry const& entry : table.entries()) {
        auto bitmap = loadBitmap(table, entry.id);
        EXPECT_TRUE(bitmap) << entry.sourceFile << ": " << bitmap.error().message;
    }
    auto loaded = loadBitmap(table, 128);
    ASSERT_TRUE(loaded);
    expectGradient(loaded.value());
    auto missing = loadBitmap(table, 129);
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().message.find("129"), std::string::npos);
}

TEST(Png, WritesTheSurfaceAndReadsBackTheSamePixels)
{
    std::filesystem::create_directories(NAVKIT_TEST_OUTPUT_DIR);
    std::filesystem::path const path = NAVKIT_TEST_OUTPUT_DIR "/platform-roundtrip.png";
    Bitmap bitmap({ 7, 3 }, 64, Color::fromRgb(245, 241, 239));
    bitmap.setPixel({ 6, 2 }, Color::fromRgb(0, 128, 255));
    bitmap.setPixel({ 0, 0 }, Color::fromRgb(1, 2, 3));
    auto written = writePng(bitmap, path);
    ASSERT_TRUE(written) << written.error().message;

    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
    ASSERT_EQ(image.width, 7u);
    ASSERT_EQ(image.height, 3u);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 7; ++x) {
            png_byte const* p = pixels.data() + (y * 7 + x) * 3;
            EXPECT_EQ(Color::fromRgb(p[0], p[1], p[2]), bitmap.pixel({ x, y })) << x << ',' << y;
        }
    }
}

TEST(Png, AnUnwritablePathIsAnError)
{
    Bitmap bitmap({ 2, 2 });
    auto written = writePng(bitmap, "/nonexistent-directory/picture.png");
    ASSERT_FALSE(written);
    EXPECT_NE(written.error().message.find("/nonexistent-directory/picture.png"), std::string::npos);
    EXPECT_FALSE(writePng(Bitmap {}, NAVKIT_TEST_OUTPUT_DIR "/empty.png"));
}

}
