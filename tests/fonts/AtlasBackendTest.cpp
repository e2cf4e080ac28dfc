// The atlas font backend, which this test program is linked with: fonts come
// from the atlas NAVKIT_FONT_ATLAS names, a face it lacks is an error as a
// missing system font is, and a character it lacks draws the face's
// missing-character glyph.

#include "AtlasFixture.h"

#include "gfx/Bitmap.h"
#include "gfx/Font.h"
#include "gfx/FontAtlas.h"
#include "gfx/FontFace.h"
#include "gfx/Painter.h"
#include "gfx/FontSource.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

using namespace gfx;

namespace {

namespace fs = std::filesystem;

fs::path atlasPath()
{
    return fs::temp_directory_path() / ("navkit-atlas-backend-test-" + std::to_string(getpid()) + ".atlas");
}

// Writes the sample atlas and names it before any test opens a font; the
// atlas is read at the first Font::create of the process.
class SampleAtlasEnvironment final : public testing::Environment {
public:
    void SetUp() override
    {
        m_path = atlasPath();
        auto bytes = navkit::test::sampleAtlasBytes();
        std::ofstream(m_path, std::ios::binary).write(reinterpret_cast<char const*>(bytes.data()), std::streamsize(bytes.size()));
        useFontAtlasFile(m_path);
    }
    void TearDown() override
    {
        std::error_code error;
        fs::remove(m_path, error);
    }

private:
    fs::path m_path;
};

[[maybe_unused]] testing::Environment* const environment = testing::AddGlobalTestEnvironment(new SampleAtlasEnvironment);

FontDescription arial(int cellHeight, FontWeight weight = FontWeight::Normal)
{
    return { "Arial", cellHeight, weight, PitchAndFamily::Swiss };
}

// Opens a font in a process of its own, with the atlas named as given, and
// ends it with status 3 when that fails, after printing why. The process
// (re-run for this test alone) ends without the environment's tear-down, so
// it takes the sample atlas it wrote away itself.
void openInAFreshProcess(char const* atlas)
{
    std::string const own = atlasPath().string();
    if (atlas)
        useFontAtlasFile(atlas);
    else
        useFontAtlasFile({});
    auto font = Font::create(arial(13));
    std::error_code error;
    fs::remove(own, error);
    if (!font) {
        std::fprintf(stderr, "%s\n", font.error().message.c_str());
        std::exit(3);
    }
    std::exit(0);
}

// The same with the atlas's bytes handed over in place of a file, as the web
// host does: status 0 only when the face opens and draws the atlas's "A".
void openBytesInAFreshProcess(std::vector<std::uint8_t> bytes, AtlasChecksum checksum)
{
    std::error_code error;
    fs::remove(atlasPath(), error);
    useFontAtlasBytes(std::move(bytes), checksum);
    auto font = Font::create(arial(13));
    if (!font) {
        std::fprintf(stderr, "%s\n", font.error().message.c_str());
        std::exit(3);
    }
    bool const drawsA = font.value().face()->glyph(U'A').coverage == navkit::test::sampleAtlas().faces[0].glyphs[1].glyph.coverage;
    std::exit(drawsA ? 0 : 4);
}

}

TEST(AtlasFonts, AFaceOfTheAtlasHasItsMetrics)
{
    auto font = Font::create(arial(13));
    ASSERT_TRUE(font) << font.error().message;
    EXPECT_EQ(font.value().cellHeight(), 13);
    EXPECT_EQ(font.value().ascent(), 11);
    EXPECT_EQ(font.value().resolvedFamily(), "Liberation Sans");
    auto bold = Font::create(arial(18, FontWeight::Bold));
    ASSERT_TRUE(bold) << bold.error().message;
    EXPECT_EQ(bold.value().ascent(), 15);
    EXPECT_FALSE(bold.value() == font.value());
    // Face names compare without regard to case, as fontconfig's do.
    auto upper = Font::create({ "ARIAL", 13, FontWeight::Normal, PitchAndFamily::Swiss });
    ASSERT_TRUE(upper);
    EXPECT_TRUE(upper.value() == font.value());
}

TEST(AtlasFonts, AFaceTheAtlasLacksIsAnError)
{
    auto size = Font::create(arial(15));
    ASSERT_FALSE(size);
    EXPECT_EQ(size.error().message, "font \"Arial\" 15 px is not in the atlas");
    auto weight = Font::create(arial(13, FontWeight::Bold));
    ASSERT_FALSE(weight);
    EXPECT_EQ(weight.error().message, "font \"Arial\" 13 px bold is not in the atlas");
    EXPECT_FALSE(Font::create({ "Arial", 13, FontWeight::Normal, PitchAndFamily::Roman }));
    EXPECT_FALSE(Font::create({ "Tahoma", 13, FontWeight::Normal, PitchAndFamily::Swiss }));
    EXPECT_FALSE(Font::create(arial(0)));
    // The default font is Arial 14, which this atlas lacks.
    EXPECT_TRUE(Font::systemDefault().isNull());
}

TEST(AtlasFonts, GlyphsAreTheAtlasGlyphsAndOthersTheMissingGlyph)
{
    Font font = Font::create(arial(13)).value();
    FontFace& face = *font.face();
    FontAtlas const sample = navkit::test::sampleAtlas();
    AtlasFace const& stored = sample.faces[0];
    EXPECT_TRUE(face.hasGlyph(U'A'));
    EXPECT_TRUE(face.hasGlyph(U'Ж'));
    EXPECT_FALSE(face.hasGlyph(U'B'));
    EXPECT_FALSE(face.hasGlyph(0x1F600));

    Glyph const& a = face.glyph(U'A');
    EXPECT_EQ(a.advance, 8);
    EXPECT_EQ(a.coverage, stored.glyphs[1].glyph.coverage);
    for (char32_t lacking : { char32_t(U'B'), char32_t(0xFFFD), char32_t(0x1F600) }) {
        Glyph const& missing = face.glyph(lacking);
        EXPECT_EQ(missing.advance, stored.missing.advance);
        EXPECT_EQ(missing.left, stored.missing.left);
        EXPECT_EQ(missing.top, stored.missing.top);
        EXPECT_EQ(missing.coverage, stored.missing.coverage);
    }
    EXPECT_EQ(font.textWidth("AЖB"), 8 + 11 + 9);

    std::size_t const count = face.rasterisedGlyphCount();
    (void)face.glyph(U'A');
    (void)face.glyph(0x1F600);
    EXPECT_EQ(face.rasterisedGlyphCount(), count);
}

TEST(AtlasFonts, AGlyphIsDrawnWhereItsBoxSays)
{
    // "1" of Arial 18 bold: one column at left 2, three rows from 13 above
    // the baseline; the baseline lies 15 below the cell top.
    Font font = Font::create(arial(18, FontWeight::Bold)).value();
    Color const paper { 255, 255, 255 };
    Bitmap bitmap({ 20, 24 }, paper);
    Painter painter(bitmap);
    painter.selectFont(font);
    painter.setTextColor({ 0, 0, 0 });
    painter.drawText(Point { 5, 3 }, "1");
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            bool inked = x == 5 + 2 && y >= 3 + 15 - 13 && y < 3 + 15 - 13 + 3;
            EXPECT_EQ(bitmap.pixel({ x, y }) != paper, inked) << x << ", " << y;
        }
    }
}

TEST(AtlasFontsDeathTest, WithoutAnAtlasEveryFontIsAnError)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(openInAFreshProcess(nullptr), testing::ExitedWithCode(3), "no font atlas: the host named none");
    EXPECT_EXIT(openInAFreshProcess(""), testing::ExitedWithCode(3), "no font atlas: the host named none");
    EXPECT_EXIT(openInAFreshProcess("/nonexistent-folder/x.atlas"), testing::ExitedWithCode(3), "font atlas /nonexistent-folder/x.atlas");
    EXPECT_EXIT(openInAFreshProcess(atlasPath().string().c_str()), testing::ExitedWithCode(0), "");
}

TEST(AtlasFontsDeathTest, ADamagedAtlasIsAnError)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    fs::path damaged = fs::temp_directory_path() / ("navkit-atlas-damaged-" + std::to_string(getpid()) + ".atlas");
    auto bytes = navkit::test::sampleAtlasBytes();
    bytes[100] ^= 0x10;
    std::ofstream(damaged, std::ios::binary).write(reinterpret_cast<char const*>(bytes.data()), std::streamsize(bytes.size()));
    EXPECT_EXIT(openInAFreshProcess(damaged.c_str()), testing::ExitedWithCode(3), "checksum does not match");
    bytes.resize(50);
    std::ofstream(damaged, std::ios::binary | std::ios::trunc).write(reinterpret_cast<char const*>(bytes.data()), std::streamsize(bytes.size()));
    EXPECT_EXIT(openInAFreshProcess(damaged.c_str()), testing::ExitedWithCode(3), "damaged or cut short");
    fs::remove(damaged);
}

TEST(AtlasFontsDeathTest, AnAtlasHandedOverAsBytesIsCheckedAsAFileIs)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto const bytes = navkit::test::sampleAtlasBytes();
    EXPECT_EXIT(openBytesInAFreshProcess(bytes, AtlasChecksum::Check), testing::ExitedWithCode(0), "");
    EXPECT_EXIT(openBytesInAFreshProcess({}, AtlasChecksum::Check), testing::ExitedWithCode(3), "the font atlas handed over: font atlas: not a font atlas");
    auto damaged = bytes;
    damaged[100] ^= 0x10;
    EXPECT_EXIT(openBytesInAFreshProcess(damaged, AtlasChecksum::Check), testing::ExitedWithCode(3), "checksum does not match");
    // Bytes the host checked itself are not summed again; their structure is
    // checked all the same.
    auto cut = bytes;
    cut.resize(50);
    EXPECT_EXIT(openBytesInAFreshProcess(cut, AtlasChecksum::CheckedByHost), testing::ExitedWithCode(3), "the font atlas handed over: font atlas:");
    EXPECT_EXIT(openBytesInAFreshProcess(bytes, AtlasChecksum::CheckedByHost), testing::ExitedWithCode(0), "");
}
