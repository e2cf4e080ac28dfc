// Temporary: null fonts until the glyph atlas lands.
#include "gfx/Font.h"
#include "gfx/FontFace.h"

namespace gfx {

struct FontFace::FreeTypeFace { };
FontFace::~FontFace() = default;
Glyph const& FontFace::glyph(char32_t)
{
    static Glyph none;
    return none;
}
bool FontFace::hasGlyph(char32_t) const { return false; }
char32_t decodeUtf8(std::string_view text, std::size_t& position) { return char32_t(text[position++]); }
Result<Font> Font::create(FontDescription const&) { return Error { "no fonts yet" }; }
Font const& Font::systemDefault()
{
    static Font none;
    return none;
}
int Font::cellHeight() const { return 0; }
int Font::ascent() const { return 0; }
std::string const& Font::resolvedFamily() const
{
    static std::string none;
    return none;
}
int Font::textWidth(std::string_view) const { return 0; }

}
