#include "BmpFile.h"
#include "RulerArtwork.h"
#include "RulerGeometry.h"
#include "ScaleModel.h"
#include "SideImages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace tarvel {
namespace {

std::vector<uint8_t> readFile(std::filesystem::path const& path)
{
    std::ifstream file(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>() };
}

std::filesystem::path committedFile(int32_t id)
{
    return std::filesystem::path(TARVEL_RESOURCE_DIR) / rulerBitmapFileName(id);
}

struct Size {
    int32_t width;
    int32_t height;
};

std::map<int32_t, Size> const expectedSizes {
    { 133, { 1279, 56 } },
    { 134, { 1279, 90 } },
    { 135, { 1279, 49 } },
    { 136, { 1279, 56 } },
    { 137, { 1279, 90 } },
    { 138, { 1279, 49 } },
    { 139, { 39, 14 } },
    { 140, { 39, 4 } },
    { 141, { 230, 10 } },
    { 142, { 230, 16 } },
    { 143, { 230, 9 } },
    { 144, { 230, 10 } },
    { 145, { 230, 16 } },
    { 146, { 230, 9 } },
    { 151, { 32, 15 } },
};

// The committed bitmaps are what the generator draws today, byte for byte; run
// `rulerart resources/tarvel` after changing the scales or the artwork.
TEST(Artwork, CommittedBitmapsMatchTheGenerator)
{
    ASSERT_EQ(rulerBitmapIds().size(), expectedSizes.size());
    for (int32_t id : rulerBitmapIds()) {
        std::vector<uint8_t> committed = readFile(committedFile(id));
        std::vector<uint8_t> drawn = encodeBmp4(drawRulerBitmap(id));
        ASSERT_FALSE(committed.empty()) << committedFile(id);
        EXPECT_TRUE(committed == drawn) << committedFile(id) << " differs from the generator's drawing";
    }
}

uint32_t le32(std::vector<uint8_t> const& b, size_t at)
{
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

TEST(Artwork, BitmapsAreFourBitUncompressedBottomUpAtTheirSizes)
{
    for (auto const& [id, size] : expectedSizes) {
        std::vector<uint8_t> bytes = readFile(committedFile(id));
        ASSERT_GE(bytes.size(), 118u) << id;
        uint32_t stride = ((static_cast<uint32_t>(size.width) * 4 + 31) / 32) * 4;
        EXPECT_EQ(le32(bytes, 2), bytes.size()) << id;
        EXPECT_EQ(le32(bytes, 10), 118u) << id;
        EXPECT_EQ(le32(bytes, 18), static_cast<uint32_t>(size.width)) << id;
        EXPECT_EQ(le32(bytes, 22), static_cast<uint32_t>(size.height)) << id; // positive: bottom-up
        EXPECT_EQ(bytes[28], 4) << id;
        EXPECT_EQ(le32(bytes, 30), 0u) << id; // BI_RGB
        EXPECT_EQ(bytes.size(), 118u + stride * static_cast<uint32_t>(size.height)) << id;
        // Palette entry 9 is pure red, 7 silver, stored blue, green, red.
        EXPECT_EQ(bytes[54 + 9 * 4 + 2], 255) << id;
        EXPECT_EQ(bytes[54 + 9 * 4 + 0], 0) << id;
        EXPECT_EQ(bytes[54 + 7 * 4 + 1], 192) << id;

        std::optional<IndexedImage> image = decodeBmp4(bytes);
        ASSERT_TRUE(image) << id;
        EXPECT_EQ(image->width(), size.width);
        EXPECT_EQ(image->height(), size.height);
        EXPECT_TRUE(*image == drawRulerBitmap(id)) << id;
    }
}

TEST(Artwork, EncodingPacksTwoPixelsAByteLeftInTheHighNibble)
{
    IndexedImage image(3, 2, 15);
    image.set(0, 0, 9);
    image.set(2, 1, 4);
    std::vector<uint8_t> bytes = encodeBmp4(image);
    ASSERT_EQ(bytes.size(), 118u + 2 * 4);
    // Bottom row first: pixels 15, 15, 4, padded to four bytes.
    EXPECT_EQ(bytes[118], 0xFF);
    EXPECT_EQ(bytes[119], 0x40);
    EXPECT_EQ(bytes[120], 0x00);
    EXPECT_EQ(bytes[122], 0x9F);
    EXPECT_EQ(bytes[123], 0xF0);
    EXPECT_FALSE(decodeBmp4(std::span(bytes).first(100)));
}

int32_t stripBitmap(int32_t side, Strip strip)
{
    switch (strip) {
    case Strip::UpperBody:
        return side == 0 ? 135 : 138;
    case Strip::Slide:
        return side == 0 ? 134 : 137;
    case Strip::LowerBody:
        return side == 0 ? 133 : 136;
    }
    return 0;
}

bool nearIndex(ScaleLayout const& layout, int32_t pixel)
{
    for (IndexMark const& mark : allIndexMarks()) {
        if (mark.strip == layout.strip && scaleLayout(mark.scale).side == layout.side && std::abs(mark.pixel - pixel) <= 2)
            return true;
    }
    return false;
}

bool inkInBox(IndexedImage const& image, TextBox const& box, uint8_t colour)
{
    for (int32_t y = box.top; y < box.top + box.height; ++y) {
        for (int32_t x = box.left; x < box.left + box.width; ++x) {
            if (image.contains(x, y) && image.at(x, y) == colour)
                return true;
        }
    }
    return false;
}

TEST(Artwork, StripsHoldEveryTickFigureAndNumberOfTheModel)
{
    for (ScaleLayout const& layout : allScaleLayouts()) {
        IndexedImage strip = drawRulerBitmap(stripBitmap(layout.side, layout.strip));
        ScaleDrawing const& drawing = scaleDrawing(layout.id);
        auto ink = static_cast<uint8_t>(layout.colour);
        int32_t step = layout.direction == TickDirection::Down ? 1 : -1;
        for (Tick const& tick : drawing.ticks) {
            if (nearIndex(layout, tick.pixel))
                continue;
            int32_t length = static_cast<int32_t>(tick.length);
            int32_t end = layout.baselineRow + step * (length - 1);
            EXPECT_EQ(strip.at(tick.pixel, layout.baselineRow), ink) << layout.number << " at " << tick.value;
            EXPECT_EQ(strip.at(tick.pixel, end), ink) << layout.number << " at " << tick.value;
            // The tick ends where its length says: the next pixel is paper.
            EXPECT_EQ(strip.at(tick.pixel, end + step), static_cast<uint8_t>(ArtColour::White)) << layout.number << " at " << tick.value;
        }
        for (TextBox const& figure : drawing.figures)
            EXPECT_TRUE(inkInBox(strip, figure, ink)) << layout.number << " figure " << figure.text;
        EXPECT_TRUE(inkInBox(strip, drawing.number, static_cast<uint8_t>(ArtColour::DarkBlue))) << layout.number;
        // Lesson 1's marker sits on the number: ink within two pixels of its centre.
        EXPECT_TRUE(inkInBox(strip, { "", layout.numberColumn - 2, layout.numberRow - 2, 5, 5 }, static_cast<uint8_t>(ArtColour::DarkBlue)))
            << layout.number;
    }
}

TEST(Artwork, IndicesAreRed)
{
    for (IndexMark const& mark : allIndexMarks()) {
        IndexedImage strip = drawRulerBitmap(stripBitmap(scaleLayout(mark.scale).side, mark.strip));
        EXPECT_EQ(strip.at(mark.pixel, mark.baselineRow), static_cast<uint8_t>(ArtColour::Red)) << mark.name;
        if (mark.label) {
            EXPECT_TRUE(inkInBox(strip, *mark.label, static_cast<uint8_t>(ArtColour::Red))) << mark.name;
        }
    }
}

// The slide's edges are drawn on its first and last rows, which cover the last
// row of the upper strip and the first of the lower one in the window.
TEST(Artwork, SlideEdgesAreBlackLines)
{
    for (int32_t id : { 134, 137 }) {
        IndexedImage slide = drawRulerBitmap(id);
        for (int32_t x : { 0, 640, 1278 }) {
            EXPECT_EQ(slide.at(x, 0), static_cast<uint8_t>(ArtColour::Black));
            EXPECT_EQ(slide.at(x, 89), static_cast<uint8_t>(ArtColour::Black));
        }
    }
}

TEST(Artwork, MinimapsShowTheScalesInGrey)
{
    for (int32_t id : { 141, 142, 143, 144, 145, 146 }) {
        IndexedImage minimap = drawRulerBitmap(id);
        int32_t dark = 0;
        for (uint8_t pixel : minimap.pixels())
            dark += pixel != static_cast<uint8_t>(ArtColour::White) ? 1 : 0;
        EXPECT_GT(dark, 20) << id;
        EXPECT_LT(dark, static_cast<int32_t>(minimap.pixels().size())) << id;
    }
}

TEST(Artwork, ToolbarHasABlankButtonAndAnUndoArrow)
{
    IndexedImage toolbar = drawRulerBitmap(kToolbarBitmap);
    int32_t blankInk = 0;
    int32_t arrowInk = 0;
    for (int32_t y = 0; y < 15; ++y) {
        for (int32_t x = 0; x < 32; ++x) {
            bool ink = toolbar.at(x, y) == static_cast<uint8_t>(ArtColour::Black);
            (x < 16 ? blankInk : arrowInk) += ink ? 1 : 0;
        }
    }
    EXPECT_EQ(blankInk, 0);
    EXPECT_GT(arrowInk, 30);
}

TEST(Artwork, CursorBottomPieceCarriesTwoScrews)
{
    IndexedImage piece = drawRulerBitmap(139);
    auto darkIn = [&](int32_t left, int32_t right) {
        int32_t count = 0;
        for (int32_t y = 2; y < 12; ++y) {
            for (int32_t x = left; x <= right; ++x)
                count += piece.at(x, y) == static_cast<uint8_t>(ArtColour::Black) ? 1 : 0;
        }
        return count;
    };
    EXPECT_GT(darkIn(3, 9), 5);
    EXPECT_GT(darkIn(29, 35), 5);
    EXPECT_EQ(piece.at(19, 2), static_cast<uint8_t>(ArtColour::Red)); // under the hairline
}

}
}
