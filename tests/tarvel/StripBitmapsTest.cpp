#include "SideImages.h"
#include "TarvelProgram.h"

#include "gfx/Painter.h"
#include "gfx/ResourceTable.h"
#include "ui/ProgramDescription.h"
#include "ui/Resources.h"

#include <gtest/gtest.h>

namespace tarvel::test {

namespace {

// The strips are kept as palette numbers and turned into pixels as the rule's
// layer is composed: every strip of both sides, copied whole and from the
// columns the views start at, gives the pixels of the image decoded the way
// every other image is.
TEST(StripBitmaps, ExpandToTheDecodedImagesPixels)
{
    gfx::ResourceTable const& table = *tarvelProgram().resources().bitmaps();
    for (int32_t side : { 0, 1 }) {
        SideImages const images = sideImages(side);
        for (RulerBitmap id : { images.upperBody, images.slide, images.lowerBody, images.minimapUpper,
                 images.minimapSlide, images.minimapLower }) {
            auto decoded = gfx::loadBitmap(table, static_cast<int>(id));
            auto indexed = gfx::loadIndexedBitmap(table, static_cast<int>(id));
            ASSERT_TRUE(decoded && indexed) << static_cast<int>(id);
            gfx::Bitmap const& oracle = decoded.value();
            ASSERT_EQ(indexed.value().size(), oracle.size());
            for (int originX : { 0, 1, 2, 3, 419, 420, oracle.width() - 236, oracle.width() - 235, oracle.width() - 3 }) {
                gfx::Size const size { 236, oracle.height() };
                gfx::Bitmap expected(size, gfx::Color::fromRgb(128, 128, 128));
                gfx::Bitmap actual(size, gfx::Color::fromRgb(128, 128, 128));
                gfx::Painter(expected).bitBlt({ 0, 0 }, size, oracle, { originX, 0 });
                gfx::Painter(actual).bitBlt({ 0, 0 }, size, indexed.value(), { originX, 0 });
                ASSERT_EQ(actual, expected) << static_cast<int>(id) << " from column " << originX;
            }
            gfx::Bitmap whole(oracle.size());
            gfx::Painter(whole).bitBlt({ 0, 0 }, oracle.size(), indexed.value(), { 0, 0 });
            EXPECT_EQ(whole, oracle) << static_cast<int>(id);
        }
    }
}

}

}
