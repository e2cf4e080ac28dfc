#pragma once

#include "gfx/Bitmap.h"
#include "gfx/Color.h"

namespace gfx {

// The night palette for a dark cockpit: every colour becomes red of its own
// brightness on black, so that the screen keeps all its contrast and gives
// off no light but red, which spares the eyes' adaptation to the dark. It is
// a mapping of finished frames: nothing of what the programs draw changes.
//
// Brightness is the Rec. 601 luma, 0.299 R + 0.587 G + 0.114 B, in whole
// numbers and rounded: (299 R + 587 G + 114 B + 500) / 1000.
constexpr Color nightColor(Color day)
{
    unsigned const luma = (299u * day.red + 587u * day.green + 114u * day.blue + 500u) / 1000u;
    return { std::uint8_t(luma), 0, 0 };
}

// `night` made the night copy of `day` (same size), pixel by pixel.
void mapToNight(Bitmap const& day, Bitmap& night);

}
