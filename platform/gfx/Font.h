#pragma once

#include "gfx/Result.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace gfx {

class FontFace;

enum class FontWeight : int {
    Normal = 400,
    Bold = 700,
};

// The pitch-and-family byte of a font request; only the family nibble is used
// to pick a fallback family when the face name alone does not decide.
enum class PitchAndFamily : std::uint8_t {
    Default = 0x00,
    Roman = 0x10,
    Swiss = 0x20,
    Modern = 0x30,
};

struct FontDescription {
    std::string faceName;
    // The height of a character cell in pixels: the face's Windows ascent plus
    // descent, as for a positive height in a Windows font request.
    int cellHeight { 0 };
    FontWeight weight { FontWeight::Normal };
    PitchAndFamily pitchAndFamily { PitchAndFamily::Swiss };
};

// A font to select into a Painter. Fonts are cheap handles: every Font made
// from the same description shares one face and one glyph cache, which live
// for the whole program, so a paint that creates, uses and drops its fonts
// rasterises each glyph only the first time it is ever drawn.
class Font {
public:
    // A null font: it measures nothing and draws nothing.
    Font() = default;

    static Result<Font> create(FontDescription const& description);

    // "Arial", 14-pixel cell, normal weight: the font of a fresh Painter,
    // whose lines fit the 15-pixel spacing of stacked labels. When even that
    // face is missing from the system it is a null font and one line on stderr
    // says why, so a broken installation shows as missing text, not a crash.
    static Font const& systemDefault();
    static constexpr int systemDefaultCellHeight = 14;

    int cellHeight() const;
    // Distance from the top of the cell to the baseline.
    int ascent() const;
    // The advance of the whole UTF-8 string in pixels.
    int textWidth(std::string_view utf8) const;
    // The family the face name resolved to, e.g. "Liberation Sans" for "Arial".
    std::string const& resolvedFamily() const;

    bool isNull() const { return m_face == nullptr; }
    FontFace* face() const { return m_face.get(); }

    bool operator==(Font const& other) const { return m_face == other.m_face; }

private:
    friend class FontLibrary;
    explicit Font(std::shared_ptr<FontFace> face)
        : m_face(std::move(face)) { }
    std::shared_ptr<FontFace> m_face;
};

// Called with the description of every Font::create, before the face is
// looked up, while set; nullptr stops it. The tests use it to find every face
// a program opens (its font atlas must hold them all).
using FontRequestObserver = void (*)(FontDescription const& description);
void setFontRequestObserver(FontRequestObserver observer);

}
