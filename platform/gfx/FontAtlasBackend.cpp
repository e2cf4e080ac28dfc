// The font backend of a build without FreeType: faces and glyphs come from a
// font atlas (FontAtlas.h) that FreeType drew at build time. The atlas is the
// file the host names, or the bytes it hands over (FontSource.h), read at the
// first Font::create; the web host hands over the bytes the page fetched,
// playback takes the file's name from its environment.

#include "gfx/FontAtlas.h"
#include "gfx/FontBackend.h"
#include "gfx/FontSource.h"

#include <optional>
#include <utility>

namespace gfx {

namespace {

// What the host named; nothing until it does. Bytes handed over are taken
// in place of the file.
struct NamedAtlas {
    std::filesystem::path file;
    std::optional<std::vector<std::uint8_t>> bytes;
    AtlasChecksum checksum { AtlasChecksum::Check };
};

std::optional<NamedAtlas>& namedAtlas()
{
    static std::optional<NamedAtlas> named;
    return named;
}

// A face's boxes are decoded when the face is first opened, and a glyph's
// coverage is copied out of the atlas when it is first drawn (Font.cpp keeps
// it from then on): the faces a program never opens cost only the check of
// the file.
class AtlasGlyphs final : public GlyphSource {
public:
    AtlasGlyphs(IndexedFontAtlas const& atlas, IndexedFontAtlas::Face const& face)
        : m_atlas(atlas)
        , m_boxes(atlas.boxes(face))
    {
    }

    bool has(char32_t codePoint) const override { return m_boxes.find(codePoint) != nullptr; }
    Glyph render(char32_t codePoint) override
    {
        AtlasBox const* box = m_boxes.find(codePoint);
        return m_atlas.glyph(box ? *box : m_boxes.missing);
    }
    Glyph renderMissing() override { return m_atlas.glyph(m_boxes.missing); }

private:
    // Never destroyed.
    IndexedFontAtlas const& m_atlas;
    AtlasFaceBoxes m_boxes;
};

// The atlas, or why there is none; read and checked once and kept for the
// life of the program, as the faces that point into it are.
Result<IndexedFontAtlas> const& theAtlas()
{
    static Result<IndexedFontAtlas> const* atlas = new Result<IndexedFontAtlas>([]() -> Result<IndexedFontAtlas> {
        auto& named = namedAtlas();
        if (named && named->bytes) {
            auto indexed = IndexedFontAtlas::index(std::exchange(named->bytes, std::nullopt).value(), named->checksum);
            if (!indexed)
                return Error { "the font atlas handed over: " + indexed.error().message };
            return indexed;
        }
        if (!named || named->file.empty())
            return Error { "no font atlas: the host named none" };
        return IndexedFontAtlas::read(named->file, named->checksum);
    }());
    return *atlas;
}

}

void useFontAtlasFile(std::filesystem::path file, AtlasChecksum checksum) { namedAtlas() = NamedAtlas { std::move(file), std::nullopt, checksum }; }

void useFontAtlasBytes(std::vector<std::uint8_t> bytes, AtlasChecksum checksum)
{
    namedAtlas() = NamedAtlas { {}, std::move(bytes), checksum };
}

// An atlas holds every face it draws; nothing is chosen.
void rememberFontChoicesIn(std::filesystem::path) { }

Result<LoadedFace> loadFontFace(FontDescription const& description)
{
    auto const& atlas = theAtlas();
    if (!atlas)
        return atlas.error();
    IndexedFontAtlas::Face const* face = atlas.value().find(description);
    if (!face)
        return Error { "font " + describeFont(description) + " is not in the atlas" };
    LoadedFace loaded;
    loaded.glyphs = std::make_unique<AtlasGlyphs>(atlas.value(), *face);
    loaded.family = face->family;
    loaded.ascent = face->ascent;
    return loaded;
}

}
