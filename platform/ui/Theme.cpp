#include "ui/Theme.h"

#include <cmath>
#include <cstdio>
#include <string_view>

namespace ui::theme {

namespace {

gfx::Font makeFont(char const* face, int cellHeight, gfx::FontWeight weight)
{
    auto font = gfx::Font::create({ face, cellHeight, weight, gfx::PitchAndFamily::Swiss });
    if (!font) {
        std::fprintf(stderr, "ui: %s\n", font.error().message.c_str());
        return gfx::Font::systemDefault();
    }
    return font.value();
}

bool isPlatformDialogFace(std::string_view face)
{
    return face.empty() || face == "System" || face == "MS Shell Dlg" || face == "MS Sans Serif" || face == "Tahoma";
}

}

gfx::Font const& uiFont()
{
    static gfx::Font const font = makeFont("Arial", 13, gfx::FontWeight::Normal);
    return font;
}

gfx::Font const& boldFont()
{
    static gfx::Font const font = makeFont("Arial", 13, gfx::FontWeight::Bold);
    return font;
}

gfx::Font dialogFont(char const* faceName, int points)
{
    // A character of `points` is points × 96 / 72 pixels high; its cell adds
    // the face's internal leading, about 15 % for Liberation Sans.
    int cellHeight = int(std::lround(points * 96.0 / 72.0 * 1.15));
    if (cellHeight < 8)
        cellHeight = 8;
    if (cellHeight > 40)
        cellHeight = 40;
    char const* face = isPlatformDialogFace(faceName) ? "Arial" : faceName;
    return makeFont(face, cellHeight, gfx::FontWeight::Normal);
}

}
