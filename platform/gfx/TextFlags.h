#pragma once

namespace gfx {

// How text sits in a rectangle. The values are the original platform's, so
// flag sets read the same as the drawing calls they mirror.
enum class TextFlags : unsigned {
    Left = 0x00,
    Center = 0x01,
    Right = 0x02,
    // Takes effect only together with SingleLine; without it the text starts
    // at the top of the rectangle.
    VCenter = 0x04,
    // Breaks lines between words so that each fits the rectangle's width; a
    // word wider than the rectangle stands alone on its line.
    WordBreak = 0x10,
    // One line: line breaks in the text are not honoured.
    SingleLine = 0x20,
};

constexpr TextFlags operator|(TextFlags a, TextFlags b) { return TextFlags(unsigned(a) | unsigned(b)); }
constexpr TextFlags operator&(TextFlags a, TextFlags b) { return TextFlags(unsigned(a) & unsigned(b)); }
constexpr bool hasFlag(TextFlags set, TextFlags flag) { return (set & flag) == flag && flag != TextFlags::Left; }

}
