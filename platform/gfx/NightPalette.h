#pragma once

#include "gfx/Bitmap.h"
#include "gfx/Color.h"

#include <algorithm>

namespace gfx {

// The night palette for a dark cockpit: the day screen's brightness inverted,
// then shown in red on black. What is light by day (the background, the
// fields) is dark at night, what is dark (text, scale marks, the diagram's
// lines) glows red, and no pixel gives off any light but red, which spares
// the eyes' adaptation to the dark. It is a mapping of finished frames:
// nothing of what the programs draw changes.
//
// The rule: red = ⌊nightRedMax · (255 − Y) / 255⌋ − ⌊(8 · C + 127) / 255⌋,
// at least 0, green and blue 0, where Y is the Rec. 601 luma
// 0.299 R + 0.587 G + 0.114 B (in thousandths, exactly) and C the chroma
// max(R, G, B) − min(R, G, B). Black text becomes the set red nightRedMax,
// white 0, the calculator's light background 10. The second term, up to 8
// steps for a fully saturated colour, shows a colour a little dimmer than a
// grey of its brightness, so that colour-coded marks (the hairline, the
// diagram's lines) stay apart from the greys beside them once hue is gone.
// Since the first term is affine in R, G and B, a glyph's anti-aliased edge
// between two greys maps to the blend of their night colours.
inline constexpr int nightRedMax = 200;

constexpr Color nightColor(Color day)
{
    long const lumaThousandths = 299L * day.red + 587L * day.green + 114L * day.blue;
    long const inverted = nightRedMax * (255L * 1000L - lumaThousandths) / (255L * 1000L);
    int const chroma = std::max({ day.red, day.green, day.blue }) - std::min({ day.red, day.green, day.blue });
    int const dimming = (8 * chroma + 127) / 255;
    return { std::uint8_t(std::max(0L, inverted - dimming)), 0, 0 };
}

// `night` made the night copy of `day` (same size), pixel by pixel.
void mapToNight(Bitmap const& day, Bitmap& night);

}
