// The native font backend: a face name is matched by fontconfig to a font
// file of the system, which FreeType loads and draws. fontconfig's start
// reads every configuration file and font cache of the system, which costs
// more than the rest of a program's start together, so the file it chose for
// each request is remembered (FontChoices.h) and opened straight away while
// it stays as it was; fontconfig starts only when a choice is not known.

#include "gfx/FontBackend.h"
#include "gfx/FontSource.h"
#include "gfx/AsciiCase.h"
#include "gfx/FontChoices.h"
#include "gfx/FontconfigLibrary.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace gfx {

namespace {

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

// One font file opened by FreeType, shared by every size drawn from it: the
// file is mapped once however many sizes a program asks for.
class FontFile {
public:
    explicit FontFile(FT_Face face)
        : m_face(face)
    {
    }
    FontFile(FontFile const&) = delete;
    FontFile& operator=(FontFile const&) = delete;
    ~FontFile() { FT_Done_Face(m_face); }

    FT_Face face() const { return m_face; }

private:
    FT_Face m_face;
};

// One face at one size: a size object of the shared face, made current
// before each glyph is drawn. The library outlives it (FreeTypeLibrary is
// never destroyed).
class FreeTypeGlyphs final : public GlyphSource {
public:
    FreeTypeGlyphs(std::shared_ptr<FontFile> file, FT_Size size, bool emboldenSynthetically)
        : m_file(std::move(file))
        , m_size(size)
        , m_emboldenSynthetically(emboldenSynthetically)
    {
    }
    FreeTypeGlyphs(FreeTypeGlyphs const&) = delete;
    FreeTypeGlyphs& operator=(FreeTypeGlyphs const&) = delete;
    ~FreeTypeGlyphs() override { FT_Done_Size(m_size); }

    bool has(char32_t codePoint) const override { return FT_Get_Char_Index(m_file->face(), FT_ULong(codePoint)) != 0; }
    Glyph render(char32_t codePoint) override { return renderIndex(FT_Get_Char_Index(m_file->face(), FT_ULong(codePoint))); }
    Glyph renderMissing() override { return renderIndex(0); }

private:
    Glyph renderIndex(FT_UInt index)
    {
        Glyph glyph;
        FT_Face face = m_file->face();
        if (FT_Activate_Size(m_size) != 0)
            return glyph;
        if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL) != 0)
            return glyph;
        if (m_emboldenSynthetically)
            FT_GlyphSlot_Embolden(face->glyph);
        if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
            return glyph;

        FT_Bitmap const& bitmap = face->glyph->bitmap;
        glyph.left = face->glyph->bitmap_left;
        glyph.top = face->glyph->bitmap_top;
        glyph.width = int(bitmap.width);
        glyph.height = int(bitmap.rows);
        glyph.advance = int((face->glyph->advance.x + 32) >> 6);
        glyph.coverage.resize(std::size_t(glyph.width) * std::size_t(glyph.height));
        for (int row = 0; row < glyph.height; ++row) {
            unsigned char const* source = bitmap.buffer + std::ptrdiff_t(row) * bitmap.pitch;
            std::copy_n(source, glyph.width, glyph.coverage.data() + std::size_t(row) * std::size_t(glyph.width));
        }
        return glyph;
    }

    std::shared_ptr<FontFile> m_file;
    FT_Size m_size;
    bool m_emboldenSynthetically;
};

// Owns FreeType and fontconfig for the life of the program; fontconfig is
// started only when a request's file is not remembered.
class FreeTypeLibrary {
public:
    // Never destroyed: the faces, which live as long, need FreeType.
    static FreeTypeLibrary& the()
    {
        static FreeTypeLibrary* library = new FreeTypeLibrary;
        return *library;
    }

    void rememberChoicesIn(std::filesystem::path file) { m_choices = FontChoices(std::move(file)); }

    Result<LoadedFace> load(FontDescription const& description)
    {
        if (!m_freeType)
            return Error { "FreeType could not be initialised" };
        FontChoice::Request const request { lowercaseAscii(description.faceName), int(description.weight), int(description.pitchAndFamily) };
        std::optional<FontChoice> remembered = m_choices.find(request);
        auto found = remembered ? Result<FontChoice>(*remembered) : match(description);
        if (!found)
            return found.error();
        FontChoice const& choice = found.value();
        if (!remembered)
            m_choices.remember(request, choice);

        auto file = open(choice);
        if (!file)
            return file.error();
        FT_Face ft = file.value()->face();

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
            return Error { choice.file + " has no vertical metrics" };
        double pixelsPerEm = description.cellHeight * double(ft->units_per_EM) / cellUnits;

        FT_Size size = nullptr;
        if (FT_New_Size(ft, &size) != 0)
            return Error { "FreeType cannot size " + choice.file };
        if (FT_Activate_Size(size) != 0 || FT_Set_Char_Size(ft, 0, FT_F26Dot6(std::lround(pixelsPerEm * 64.0)), 72, 72) != 0) {
            FT_Done_Size(size);
            return Error { "FreeType cannot size " + choice.file };
        }

        bool const embolden = int(description.weight) >= 600 && choice.weight < FC_WEIGHT_DEMIBOLD;
        LoadedFace loaded;
        loaded.family = choice.family;
        loaded.ascent = int(std::lround(ascentUnits * description.cellHeight / cellUnits));
        loaded.glyphs = std::make_unique<FreeTypeGlyphs>(file.value(), size, embolden);
        return loaded;
    }

private:
    FreeTypeLibrary()
    {
        if (FT_Init_FreeType(&m_freeType) != 0)
            m_freeType = nullptr;
    }

    // The file of a choice, opened once for every size drawn from it.
    Result<std::shared_ptr<FontFile>> open(FontChoice const& choice)
    {
        auto key = std::make_pair(choice.file, choice.index);
        if (auto it = m_files.find(key); it != m_files.end())
            return it->second;
        FT_Face ft = nullptr;
        if (FT_New_Face(m_freeType, choice.file.c_str(), choice.index, &ft) != 0)
            return Error { "FreeType cannot open " + choice.file };
        auto file = std::make_shared<FontFile>(ft);
        if (!FT_IS_SCALABLE(ft))
            return Error { choice.file + " is not a scalable font" };
        // Most TrueType faces ask the scaler to round the size to whole pixels
        // per em, which would draw glyphs up to half a pixel per em larger or
        // smaller than the cell computed here, so that capitals with accents
        // rise above the cell or descenders drop below it. Scaling exactly
        // keeps every glyph inside the cell the layout works with.
        if (auto* head = static_cast<TT_Header*>(FT_Get_Sfnt_Table(ft, FT_SFNT_HEAD)))
            head->Flags &= ~FT_UShort(0x0008);
        m_files.emplace(key, file);
        return file;
    }

    FcConfig* fontconfig()
    {
        if (!m_fontconfigStarted) {
            m_fontconfigStarted = true;
            // fontconfig keeps caches of its own for the life of the process;
            // FcFini at exit hands them back, so that leak checkers see none.
            m_fc = loadFontconfig();
            if (m_fc && m_fc->init()) {
                m_fontconfig = m_fc->configGetCurrent();
                std::atexit(m_fc->fini);
            }
        }
        return m_fontconfig;
    }

    Result<FontChoice> match(FontDescription const& description)
    {
        FcConfig* config = fontconfig();
        if (!m_fc)
            return Error { std::string("fontconfig could not be loaded (") + fontconfigLibraryName + ")" };
        if (!config)
            return Error { "fontconfig could not be initialised" };
        FontconfigLibrary const& fc = *m_fc;

        FcPattern* pattern = fc.patternCreate();
        if (!description.faceName.empty())
            fc.patternAddString(pattern, FC_FAMILY, reinterpret_cast<FcChar8 const*>(description.faceName.c_str()));
        fc.patternAddString(pattern, FC_FAMILY, reinterpret_cast<FcChar8 const*>(genericFamily(description.pitchAndFamily)));
        fc.patternAddInteger(pattern, FC_WEIGHT, fc.weightFromOpenType(int(description.weight)));
        fc.patternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
        fc.patternAddBool(pattern, FC_SCALABLE, FcTrue);
        fc.configSubstitute(config, pattern, FcMatchPattern);
        fc.defaultSubstitute(pattern);

        FcResult result = FcResultNoMatch;
        FcPattern* found = fc.fontMatch(config, pattern, &result);
        fc.patternDestroy(pattern);
        if (!found)
            return Error { "no font matches \"" + description.faceName + "\"" };

        FontChoice m;
        FcChar8* file = nullptr;
        FcChar8* family = nullptr;
        if (fc.patternGetString(found, FC_FILE, 0, &file) == FcResultMatch)
            m.file = reinterpret_cast<char const*>(file);
        if (fc.patternGetString(found, FC_FAMILY, 0, &family) == FcResultMatch)
            m.family = reinterpret_cast<char const*>(family);
        fc.patternGetInteger(found, FC_INDEX, 0, &m.index);
        m.weight = FC_WEIGHT_REGULAR;
        fc.patternGetInteger(found, FC_WEIGHT, 0, &m.weight);
        fc.patternDestroy(found);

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

    FT_Library m_freeType { nullptr };
    bool m_fontconfigStarted { false };
    FontconfigLibrary const* m_fc { nullptr };
    FcConfig* m_fontconfig { nullptr };
    FontChoices m_choices;
    std::map<std::pair<std::string, int>, std::shared_ptr<FontFile>> m_files;
};

}

// The system's fonts, whatever atlas a host names.
void useFontAtlasFile(std::filesystem::path, AtlasChecksum) { }
void useFontAtlasBytes(std::vector<std::uint8_t>, AtlasChecksum) { }

void rememberFontChoicesIn(std::filesystem::path file)
{
    FreeTypeLibrary::the().rememberChoicesIn(std::move(file));
}

Result<LoadedFace> loadFontFace(FontDescription const& description)
{
    return FreeTypeLibrary::the().load(description);
}

}
