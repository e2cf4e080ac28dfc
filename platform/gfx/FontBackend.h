#pragma once

// The half of the fonts that differs between builds: where a face comes from
// and how its glyphs are drawn. Font.cpp, shared by every build, keeps the
// faces and caches their glyphs; a backend only loads a face and draws a
// glyph when asked. Exactly one backend is linked into a program, chosen in
// platform/CMakeLists.txt:
//
// - FontFreeType.cpp: the system's fonts through fontconfig, drawn by FreeType
//   (the native build);
// - FontAtlasBackend.cpp: faces and glyphs read from an atlas file that
//   FreeType drew at build time (FontAtlas.h; the web build).

#include "gfx/Font.h"
#include "gfx/FontFace.h"
#include "gfx/Result.h"

#include <memory>
#include <string>

namespace gfx {

// The glyphs of one face at one size.
class GlyphSource {
public:
    virtual ~GlyphSource() = default;

    // Whether the face draws this character itself rather than its
    // missing-character glyph.
    virtual bool has(char32_t codePoint) const = 0;
    // The character's glyph, or the missing-character glyph when the face
    // lacks it.
    virtual Glyph render(char32_t codePoint) = 0;
    // What the face draws for a character it lacks (FreeType's glyph 0).
    virtual Glyph renderMissing() = 0;
};

struct LoadedFace {
    std::unique_ptr<GlyphSource> glyphs;
    // The family the face name resolved to, e.g. "Liberation Sans".
    std::string family;
    // From the top of the cell to the baseline, in pixels.
    int ascent { 0 };
};

// Defined by the backend: loads the face of a description whose cell height
// Font::create has checked. Called once per description; Font.cpp keeps what
// it returns for the life of the program.
Result<LoadedFace> loadFontFace(FontDescription const& description);

}
