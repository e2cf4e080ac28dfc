// navkit_font_atlas: draws faces with FreeType into a font atlas
// (gfx/FontAtlas.h), for a build that draws text without FreeType.
//
//   navkit_font_atlas OUTPUT FACE...     FACE as NAME:CELL[:WEIGHT[:PITCH]]
//   navkit_font_atlas --describe ATLAS   its faces and their glyph counts
//
// Each face holds the glyph of every character of the repertoire below that
// the face has, and its missing-character glyph, which a program draws for
// every other character, as FreeType does for a character a face lacks. A
// face that cannot be loaded stops the build.

#include "gfx/FontAtlas.h"
#include "gfx/FontBackend.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Range {
    char32_t first;
    char32_t last;
};

// The characters an atlas offers: Latin, Latin-1, the Cyrillic letters of
// the living Slavic alphabets (U+0400–U+045F: Russian with Ё, Ukrainian,
// Belarusian, Serbian, Macedonian, Bulgarian), the general punctuation, and
// the few signs beyond them that the programs' texts use (Δ π − √ ≤ →) or
// that Russian text often does (№). The historic and non-Slavic Cyrillic
// letters (U+0460–U+04FF) would make each atlas 60 % larger compressed, and
// the rest of Greek a tenth, for letters no program draws.
constexpr Range repertoire[] = {
    { 0x0020, 0x007E },
    { 0x00A0, 0x00FF },
    { 0x0394, 0x0394 },
    { 0x03C0, 0x03C0 },
    { 0x0400, 0x045F },
    { 0x2010, 0x2026 },
    { 0x2030, 0x2030 },
    { 0x2116, 0x2116 },
    { 0x2190, 0x2193 },
    { 0x2212, 0x2212 },
    { 0x221A, 0x221A },
    { 0x221E, 0x221E },
    { 0x2248, 0x2248 },
    { 0x2260, 0x2260 },
    { 0x2264, 0x2265 },
    { 0xFFFD, 0xFFFD },
};

gfx::Result<gfx::AtlasFace> drawFace(gfx::FontDescription const& description)
{
    auto loaded = gfx::loadFontFace(description);
    if (!loaded)
        return loaded.error();
    gfx::GlyphSource& glyphs = *loaded.value().glyphs;
    gfx::AtlasFace face;
    face.description = description;
    face.family = loaded.value().family;
    face.ascent = loaded.value().ascent;
    face.missing = glyphs.renderMissing();
    for (Range const& range : repertoire) {
        for (char32_t c = range.first; c <= range.last; ++c) {
            if (glyphs.has(c))
                face.glyphs.push_back({ c, glyphs.render(c) });
        }
    }
    return face;
}

int describe(std::filesystem::path const& path)
{
    auto atlas = gfx::readFontAtlas(path);
    if (!atlas) {
        std::fprintf(stderr, "navkit_font_atlas: %s\n", atlas.error().message.c_str());
        return 1;
    }
    std::error_code error;
    std::printf("%s: %ju bytes, %zu faces\n", path.string().c_str(), std::filesystem::file_size(path, error), atlas.value().faces.size());
    for (gfx::AtlasFace const& face : atlas.value().faces) {
        std::size_t coverage = face.missing.coverage.size();
        for (gfx::AtlasGlyph const& glyph : face.glyphs)
            coverage += glyph.glyph.coverage.size();
        std::printf("  %-18s %s, ascent %d: %zu glyphs, %zu bytes of coverage\n", gfx::faceRequest(face.description).c_str(),
            face.family.c_str(), face.ascent, face.glyphs.size(), coverage);
    }
    return 0;
}

}

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "--describe")
        return describe(argv[2]);
    if (argc < 3 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: navkit_font_atlas OUTPUT NAME:CELL[:WEIGHT[:PITCH]]...\n"
                             "       navkit_font_atlas --describe ATLAS\n");
        return 2;
    }
    std::filesystem::path output = argv[1];
    gfx::FontAtlas atlas;
    for (int i = 2; i < argc; ++i) {
        auto description = gfx::parseFaceRequest(argv[i]);
        if (!description) {
            std::fprintf(stderr, "navkit_font_atlas: %s\n", description.error().message.c_str());
            return 2;
        }
        if (atlas.find(description.value())) {
            std::fprintf(stderr, "navkit_font_atlas: %s is listed twice\n", argv[i]);
            return 2;
        }
        auto face = drawFace(description.value());
        if (!face) {
            std::fprintf(stderr, "navkit_font_atlas: %s: %s\n", argv[i], face.error().message.c_str());
            return 1;
        }
        atlas.faces.push_back(std::move(face).value());
    }
    auto bytes = gfx::encodeFontAtlas(atlas);
    if (!bytes) {
        std::fprintf(stderr, "navkit_font_atlas: %s\n", bytes.error().message.c_str());
        return 1;
    }

    // Written beside the output and renamed over it, so that a build stopped
    // half way leaves no half atlas.
    std::filesystem::path partial = output;
    partial += ".partial";
    {
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<char const*>(bytes.value().data()), std::streamsize(bytes.value().size()));
        if (!file.flush()) {
            std::fprintf(stderr, "navkit_font_atlas: cannot write %s\n", partial.string().c_str());
            return 1;
        }
    }
    std::error_code error;
    std::filesystem::rename(partial, output, error);
    if (error) {
        std::fprintf(stderr, "navkit_font_atlas: cannot write %s: %s\n", output.string().c_str(), error.message().c_str());
        return 1;
    }
    return 0;
}
