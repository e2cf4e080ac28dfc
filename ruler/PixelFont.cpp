#include "PixelFont.h"

#include <array>

namespace tarvel {

namespace {

using Rows5 = std::array<std::string_view, 5>;
using Rows7 = std::array<std::string_view, 7>;

// The small font: digits three pixels wide and five high, enough for figures
// set at ticks eight pixels apart.
constexpr Rows5 small0 { "###", "#.#", "#.#", "#.#", "###" };
constexpr Rows5 small1 { ".#.", "##.", ".#.", ".#.", "###" };
constexpr Rows5 small2 { "###", "..#", "###", "#..", "###" };
constexpr Rows5 small3 { "###", "..#", ".##", "..#", "###" };
constexpr Rows5 small4 { "#.#", "#.#", "###", "..#", "..#" };
constexpr Rows5 small5 { "###", "#..", "###", "..#", "###" };
constexpr Rows5 small6 { "###", "#..", "###", "#.#", "###" };
constexpr Rows5 small7 { "###", "..#", ".#.", ".#.", ".#." };
constexpr Rows5 small8 { "###", "#.#", "###", "#.#", "###" };
constexpr Rows5 small9 { "###", "#.#", "###", "..#", "###" };
constexpr Rows5 smallPoint { ".", ".", ".", ".", "#" };
constexpr Rows5 smallMinus { "...", "...", "###", "...", "..." };
constexpr Rows5 smallPlus { "...", ".#.", "###", ".#.", "..." };
constexpr Rows5 smallDegree { "###", "#.#", "###", "...", "..." };
constexpr Rows5 smallA { ".#.", "#.#", "###", "#.#", "#.#" };           // А
constexpr Rows5 smallM { "#...#", "##.##", "#.#.#", "#...#", "#...#" }; // М
constexpr Rows5 smallF { ".###.", "#.#.#", "#.#.#", ".###.", "..#.." }; // Ф
constexpr Rows5 smallU { "#.#", "#.#", ".##", "..#", "##." };           // У
constexpr Rows5 smallT { "###", ".#.", ".#.", ".#.", ".#." };           // Т
constexpr Rows5 smallK { "#.#", "##.", "#..", "##.", "#.#" };           // К

constexpr Rows7 large0 { ".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###." };
constexpr Rows7 large1 { "..#..", ".##..", "#.#..", "..#..", "..#..", "..#..", "#####" };
constexpr Rows7 large2 { ".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####" };
constexpr Rows7 large3 { "####.", "....#", "....#", ".###.", "....#", "....#", "####." };
constexpr Rows7 large4 { "...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#." };
constexpr Rows7 large5 { "#####", "#....", "####.", "....#", "....#", "#...#", ".###." };
constexpr Rows7 large6 { ".###.", "#....", "#....", "####.", "#...#", "#...#", ".###." };
constexpr Rows7 large7 { "#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..." };
constexpr Rows7 large8 { ".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###." };
constexpr Rows7 large9 { ".###.", "#...#", "#...#", ".####", "....#", "....#", ".###." };
constexpr Rows7 largeSmallA { "....", "....", ".###", "...#", ".###", "#..#", ".###" }; // а

constexpr std::array smallGlyphs {
    Glyph { U'0', small0 },
    Glyph { U'1', small1 },
    Glyph { U'2', small2 },
    Glyph { U'3', small3 },
    Glyph { U'4', small4 },
    Glyph { U'5', small5 },
    Glyph { U'6', small6 },
    Glyph { U'7', small7 },
    Glyph { U'8', small8 },
    Glyph { U'9', small9 },
    Glyph { U'.', smallPoint },
    Glyph { U'-', smallMinus },
    Glyph { U'+', smallPlus },
    Glyph { U'°', smallDegree },
    Glyph { U'А', smallA },
    Glyph { U'М', smallM },
    Glyph { U'Ф', smallF },
    Glyph { U'У', smallU },
    Glyph { U'Т', smallT },
    Glyph { U'К', smallK },
};

constexpr std::array largeGlyphs {
    Glyph { U'0', large0 },
    Glyph { U'1', large1 },
    Glyph { U'2', large2 },
    Glyph { U'3', large3 },
    Glyph { U'4', large4 },
    Glyph { U'5', large5 },
    Glyph { U'6', large6 },
    Glyph { U'7', large7 },
    Glyph { U'8', large8 },
    Glyph { U'9', large9 },
    Glyph { U'а', largeSmallA },
};

}

int fontHeight(FontSize size)
{
    return size == FontSize::Small ? 5 : 7;
}

Glyph const* findGlyph(FontSize size, char32_t codePoint)
{
    std::span<Glyph const> glyphs = size == FontSize::Small ? std::span<Glyph const>(smallGlyphs) : std::span<Glyph const>(largeGlyphs);
    for (Glyph const& glyph : glyphs) {
        if (glyph.codePoint == codePoint)
            return &glyph;
    }
    return nullptr;
}

char32_t nextCodePoint(std::string_view utf8, size_t& position)
{
    auto byte = [&](size_t i) { return static_cast<unsigned char>(utf8[i]); };
    unsigned char lead = byte(position);
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2
        : (lead >> 4) == 0xE                          ? 3
        : (lead >> 3) == 0x1E                         ? 4
                                                      : 0;
    if (length == 0 || position + length > utf8.size()) {
        ++position;
        return U'\uFFFD';
    }
    char32_t value = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        unsigned char next = byte(position + i);
        if ((next & 0xC0) != 0x80) {
            ++position;
            return U'\uFFFD';
        }
        value = (value << 6) | (next & 0x3F);
    }
    position += length;
    return value;
}

int textWidth(FontSize size, std::string_view utf8)
{
    int width = 0;
    int glyphs = 0;
    for (size_t position = 0; position < utf8.size();) {
        if (Glyph const* glyph = findGlyph(size, nextCodePoint(utf8, position))) {
            width += glyph->width();
            ++glyphs;
        }
    }
    return glyphs > 0 ? width + glyphs - 1 : 0;
}

}
