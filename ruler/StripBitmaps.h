#pragma once

#include "gfx/Bitmap.h"

namespace tarvel {

// The decoded strips of the side shown.
struct StripBitmaps {
    gfx::Bitmap upperBody;
    gfx::Bitmap slide;
    gfx::Bitmap lowerBody;
    gfx::Bitmap minimapUpper;
    gfx::Bitmap minimapSlide;
    gfx::Bitmap minimapLower;
};

}
