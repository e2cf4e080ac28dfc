#include "gfx/Font.h"
#include "gfx/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <tuple>

namespace gfx {

struct FontFace::FreeTypeFace {
    FT_Face face { nullptr };
    bool emboldenSynthetically { false };
    ~FreeTypeFace()
    {
        if (face)
            FT_Done_Face(face);
    }
};

namespace {

std::string lowercaseAscii(std::string_view text)
{
    std::string result(text);
    for (char& c : result) {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return result;
}

// Faces the programs ask for by their Windows names, and the families made
// with the same metrics that stand in for them here.
std::string_view metricCompatibleFamily(std::string_view faceName)
{
    static constexpr std::pair<std::string_view, std::string_view> table[] = {
        { "arial", "liberation sans" },
        { "helvetica", "liberation sans" },
        { "times new roman", "liberation serif" },
        { "courier new", "liberation mono" },
    };
    std::string lower = lowercaseAscii(faceName);
    for (auto const& [windowsName, family] : table) {
        if (lower == windowsName)
            return family;
    }
    return {};
}

char const* genericFamily(PitchAndFamily pitchAndFamily)
{
    switch (pitchAndFamily) {
    case PitchAndFamily::Roman:
        return "serif";
    case PitchAndFamily::Modern:
        return "monospace";
    case PitchAndFamily::Swiss:
    case PitchAndFamily::Default:
        break;
    }
    return "sans-serif";
}

}

// Owns FreeType and fontconfig and every face loaded, for the life of the
// program. The programs draw from one thread, so it takes no locks.
class FontLibrary {
public:
    // Never destroyed: Fonts held in statics of their own may outlive any
    // order of static destruction, and FreeType must outlive their faces.
    static FontLibrary& the()
    {
        static FontLibrary* library = new FontLibrary;
        return *library;
    }

    Result<Font> open(FontDescription const& description)
    {
        if (!m_freeType)
            return Error { "FreeType could not be initialised" };
        if (description.cellHeight <= 0 || description.cellHeight > 1000)
            return Error { "font cell height " + std::to_string(description.cellHeight) + " is out of range" };

        auto key = std::make_tuple(lowercaseAscii(description.faceName), description.cellHeight,
            int(description.weight), int(description.pitchAndFamily));
        if (auto it = m_faces.find(key); it != m_faces.end())
            return Font::fromFace(it->second);

        auto face = load(description);
        if (!face)
            return face.error();
        m_faces.emplace(key, face.value());
        return Font::fromFace(face.value());
    }

private:
    FontLibrary()
    {
        if (FT_Init_FreeType(&m_freeType) != 0)
            m_freeType = nullptr;
        // fontconfig keeps caches of its own for the life of the process;
        // FcFini at exit hands them back, so that leak checkers see none.
        if (FcInit()) {
            m_fontconfig = FcConfigGetCurrent();
            std::atexit(FcFini);
        }
    }

    struct Match {
        std::string file;
        int index { 0 };
        std::string family;
        int weight { FC_WEIGHT_REGULAR };
    };

    Result<Match> match(FontDescription const& description)
    {
        if (!m_fontconfig)
            return Error { "fontconfig could not be initialised" };

        FcPattern* pattern = FcPatternCreate();
        if (!description.faceName.empty())
            FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<FcChar8 const*>(description.faceName.c_str()));
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<FcChar8 const*>(genericFamily(description.pitchAndFamily)));
        FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(int(description.weight)));
        FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
        FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
        FcConfigSubstitute(m_fontconfig, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);

        FcResult result = FcResultNoMatch;
        FcPattern* found = FcFontMatch(m_fontconfig, pattern, &result);
        FcPatternDestroy(pattern);
        if (!found)
            return Error { "no font matches \"" + description.faceName + "\"" };

        Match m;
        FcChar8* file = nullptr;
        FcChar8* family = nullptr;
        if (FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch)
            m.file = reinterpret_cast<char const*>(file);
        if (FcPatternGetString(found, FC_FAMILY, 0, &family) == FcResultMatch)
            m.family = reinterpret_cast<char const*>(family);
        FcPatternGetInteger(found, FC_INDEX, 0, &m.index);
        FcPatternGetInteger(found, FC_WEIGHT, 0, &m.weight);
        FcPatternDestroy(found);

        // fontconfig always offers something; only the face asked for, or the
        // family made to its metrics, is an answer. Anything else would lay
        // text out at widths the screens were not drawn for.
        if (!description.faceName.empty()) {
            std::string wanted = lowercaseAscii(description.faceName);
            std::string got = lowercaseAscii(m.family);
            if (got != wanted && got != metricCompatibleFamily(description.faceName))
                return Error { "font \"" + description.faceName + "\" is not installed (the nearest is \"" + m.family + "\")" };
        }
        if (m.file.empty())
            return Error { "font \"" + description.faceName + "\" has no file" };
        return m;
    }

    Result<std::shared_ptr<FontFace>> load(FontDescription const& description)
    {
        auto found = match(description);
        if (!found)
            return found.error();
        Match const& m = found.value();

        auto face = std::shared_ptr<FontFace>(new FontFace);
        face->m_ft = std::make_unique<FontFace::FreeTypeFace>();
        if (FT_New_Face(m_freeType, m.file.c_str(), m.index, &face->m_ft->face) != 0) {
            face->m_ft->face = nullptr;
            return Error { "FreeType cannot open " + m.file };
        }
        FT_Face ft = face->m_ft->face;
        if (!FT_IS_SCALABLE(ft))
            return Error { m.file + " is not a scalable font" };

        // A positive Windows font height is the cell: the OS/2 table's Windows
        // ascent plus descent are scaled to exactly that many pixels.
        double ascentUnits = ft->ascender;
        double descentUnits = -double(ft->descender);
        if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2)); os2 && os2->usWinAscent + os2->usWinDescent > 0) {
            ascentUnits = os2->usWinAscent;
            descentUnits = os2->usWinDescent;
        }
        double cellUnits = ascentUnits + descentUnits;
        if (cellUnits <= 0)
            return Error { m.file + " has no vertical metrics" };
        double pixelsPerEm = description.cellHeight * double(ft->units_per_EM) / cellUnits;
        // Most TrueType faces ask the scaler to round the size to whole pixels
        // per em, which would draw glyphs up to half a pixel per em larger or
        // smaller than the cell computed here, so that capitals with accents
        // rise above the cell or descenders drop below it. Scaling exactly
        // keeps every glyph inside the cell the layout works with.
        if (auto* head = static_cast<TT_Header*>(FT_Get_Sfnt_Table(ft, FT_SFNT_HEAD)))
            head->Flags &= ~FT_UShort(0x0008);
        if (FT_Set_Char_Size(ft, 0, FT_F26Dot6(std::lround(pixelsPerEm * 64.0)), 72, 72) != 0)
            return Error { "FreeType cannot size " + m.file };

        face->m_family = m.family;
        face->m_cellHeight = description.cellHeight;
        face->m_ascent = int(std::lround(ascentUnits * description.cellHeight / cellUnits));
        face->m_ft->emboldenSynthetically = int(description.weight) >= 600 && m.weight < FC_WEIGHT_DEMIBOLD;
        return face;
    }

    FT_Library m_freeType { nullptr };
    FcConfig* m_fontconfig { nullptr };
    std::map<std::tuple<std::string, int, int, int>, std::shared_ptr<FontFace>> m_faces;
};

FontFace::~FontFace() = default;

Glyph const& FontFace::glyph(char32_t codePoint)
{
    if (codePoint < directRange) {
        auto& slot = m_direct[codePoint];
        if (!slot)
            slot = rasterise(codePoint);
        return *slot;
    }
    auto it = m_others.find(codePoint);
    if (it == m_others.end())
        it = m_others.emplace(codePoint, rasterise(codePoint)).first;
    return it->second;
}

bool FontFace::hasGlyph(char32_t codePoint) const
{
    return FT_Get_Char_Index(m_ft->face, FT_ULong(codePoint)) != 0;
}

Glyph FontFace::rasterise(char32_t codePoint)
{
    ++m_rasterisedCount;
    Glyph glyph;
    FT_Face ft = m_ft->face;
    FT_UInt index = FT_Get_Char_Index(ft, FT_ULong(codePoint));
    if (FT_Load_Glyph(ft, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL) != 0)
        return glyph;
    if (m_ft->emboldenSynthetically)
        FT_GlyphSlot_Embolden(ft->glyph);
    if (FT_Render_Glyph(ft->glyph, FT_RENDER_MODE_NORMAL) != 0)
        return glyph;

    FT_Bitmap const& bitmap = ft->glyph->bitmap;
    glyph.left = ft->glyph->bitmap_left;
    glyph.top = ft->glyph->bitmap_top;
    glyph.width = int(bitmap.width);
    glyph.height = int(bitmap.rows);
    glyph.advance = int((ft->glyph->advance.x + 32) >> 6);
    glyph.coverage.resize(std::size_t(glyph.width) * std::size_t(glyph.height));
    for (int row = 0; row < glyph.height; ++row) {
        unsigned char const* source = bitmap.buffer + std::ptrdiff_t(row) * bitmap.pitch;
        std::copy_n(source, glyph.width, glyph.coverage.data() + std::size_t(row) * std::size_t(glyph.width));
    }
    return glyph;
}

char32_t decodeUtf8(std::string_view text, std::size_t& position)
{
    constexpr char32_t replacement = 0xFFFD;
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(position);
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2
        : (lead >> 4) == 0xE                          ? 3
        : (lead >> 3) == 0x1E                         ? 4
                                                      : 0;
    if (length == 0 || position + std::size_t(length) > text.size()) {
        ++position;
        return replacement;
    }
    char32_t codePoint = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        unsigned char next = byte(position + std::size_t(i));
        if ((next & 0xC0) != 0x80) {
            ++position;
            return replacement;
        }
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    position += std::size_t(length);
    return codePoint;
}

Result<Font> Font::create(FontDescription const& description)
{
    return FontLibrary::the().open(description);
}

Font const& Font::systemDefault()
{
    static Font const font = [] {
        auto created = create({ "Arial", systemDefaultCellHeight, FontWeight::Normal, PitchAndFamily::Swiss });
        if (!created) {
            std::fprintf(stderr, "gfx: no default font: %s\n", created.error().message.c_str());
            return Font {};
        }
        return created.value();
    }();
    return font;
}

int Font::cellHeight() const { return m_face ? m_face->cellHeight() : 0; }
int Font::ascent() const { return m_face ? m_face->ascent() : 0; }

std::string const& Font::resolvedFamily() const
{
    static std::string const none;
    return m_face ? m_face->family() : none;
}

int Font::textWidth(std::string_view utf8) const
{
    if (!m_face)
        return 0;
    int width = 0;
    for (std::size_t i = 0; i < utf8.size();)
        width += m_face->glyph(decodeUtf8(utf8, i)).advance;
    return width;
}

}
