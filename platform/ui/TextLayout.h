#pragma once

#include "gfx/Font.h"

#include <string>
#include <string_view>
#include <vector>

namespace ui {

// Breaks text into lines no wider than `width`, between words; line breaks in
// the text start new lines, and a word wider than `width` stands alone.
std::vector<std::string> wrapText(gfx::Font const& font, std::string_view text, int width);

}
