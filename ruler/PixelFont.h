#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace tarvel {

// One glyph of the rule's pixel fonts: `rows` holds one string per pixel row,
// '#' for ink and '.' for paper, all of the glyph's width.
struct Glyph {
    char32_t codePoint;
    std::span<std::string_view const> rows;

    int width() const { return rows.empty() ? 0 : static_cast<int>(rows.front().size()); }
};

// The two fonts printed on the strips: a small one for the figures at the ticks
// and the labels of the indices, a large one for the scale numbers.
enum class FontSize {
    Small,
    Large,
};

int fontHeight(FontSize);

// The glyph of a code point, or null when the font has none.
Glyph const* findGlyph(FontSize, char32_t);

// Width in pixels of a UTF-8 text, glyphs one pixel apart; characters the font
// lacks take no room.
int textWidth(FontSize, std::string_view utf8);

// Decodes the next code point of a UTF-8 text and advances `position`; malformed
// bytes decode as U+FFFD one byte at a time.
char32_t nextCodePoint(std::string_view utf8, size_t& position);

}
