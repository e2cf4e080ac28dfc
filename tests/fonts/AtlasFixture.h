#pragma once

#include "gfx/FontAtlas.h"

#include <cstdint>
#include <vector>

namespace navkit::test {

inline gfx::Glyph makeGlyph(int advance, int left, int top, int width, int height, std::uint8_t first)
{
    gfx::Glyph glyph;
    glyph.advance = advance;
    glyph.left = left;
    glyph.top = top;
    glyph.width = width;
    glyph.height = height;
    for (int i = 0; i < width * height; ++i)
        glyph.coverage.push_back(std::uint8_t(first + i));
    return glyph;
}

// A small atlas of two faces.
inline gfx::FontAtlas sampleAtlas()
{
    gfx::FontAtlas atlas;
    gfx::AtlasFace arial;
    arial.description = { "Arial", 13, gfx::FontWeight::Normal, gfx::PitchAndFamily::Swiss };
    arial.family = "Liberation Sans";
    arial.ascent = 11;
    arial.missing = makeGlyph(9, 1, 10, 3, 4, 1);
    arial.glyphs.push_back({ U' ', makeGlyph(4, 0, 0, 0, 0, 0) });
    arial.glyphs.push_back({ U'A', makeGlyph(8, 0, 9, 2, 2, 255) });
    arial.glyphs.push_back({ U'Ж', makeGlyph(11, 1, 9, 4, 3, 100) });
    atlas.faces.push_back(arial);

    gfx::AtlasFace bold;
    bold.description = { "Arial", 18, gfx::FontWeight::Bold, gfx::PitchAndFamily::Swiss };
    bold.family = "Liberation Sans";
    bold.ascent = 15;
    bold.missing = makeGlyph(12, 1, 13, 2, 2, 7);
    bold.glyphs.push_back({ U'1', makeGlyph(10, 2, 13, 1, 3, 200) });
    atlas.faces.push_back(bold);
    return atlas;
}

inline std::vector<std::uint8_t> sampleAtlasBytes()
{
    return gfx::encodeFontAtlas(sampleAtlas()).value();
}

}
