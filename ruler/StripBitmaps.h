#pragma once

#include "gfx/IndexedBitmap.h"

namespace tarvel {

// The strips of the side shown, kept as their palette numbers: a few colours
// each (at most six), an eighth of their 32-bit pixels. The rule's layer
// turns them into pixels as it is composed.
struct StripBitmaps {
    gfx::IndexedBitmap upperBody;
    gfx::IndexedBitmap slide;
    gfx::IndexedBitmap lowerBody;
    gfx::IndexedBitmap minimapUpper;
    gfx::IndexedBitmap minimapSlide;
    gfx::IndexedBitmap minimapLower;
};

}
