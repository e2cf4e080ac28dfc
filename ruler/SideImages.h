#pragma once

#include "RulerState.h"

#include <cstdint>

namespace tarvel {

// Resource numbers of the rule's bitmaps.
enum class RulerBitmap : int32_t {
    Side1LowerBody = 133,
    Side1Slide = 134,
    Side1UpperBody = 135,
    Side2LowerBody = 136,
    Side2Slide = 137,
    Side2UpperBody = 138,
    CursorBottom = 139,
    CursorTop = 140,
    Side1MinimapLower = 141,
    Side1MinimapSlide = 142,
    Side1MinimapUpper = 143,
    Side2MinimapLower = 144,
    Side2MinimapSlide = 145,
    Side2MinimapUpper = 146,
};

constexpr int32_t kToolbarBitmap = 151;

// The six images that belong to one side of the rule.
struct SideImages {
    RulerBitmap upperBody;
    RulerBitmap slide;
    RulerBitmap lowerBody;
    RulerBitmap minimapUpper;
    RulerBitmap minimapSlide;
    RulerBitmap minimapLower;

    bool operator==(SideImages const&) const = default;
};

SideImages sideImages(int32_t side);

// The images the window holds: the set of the side shown and the two cursor
// pieces, which serve both sides. `exchanges` counts how often the side set was
// released and loaded anew, so a caller can tell a real switch from a no-op.
struct LoadedImages {
    SideImages current = sideImages(0);
    RulerBitmap cursorBottom = RulerBitmap::CursorBottom;
    RulerBitmap cursorTop = RulerBitmap::CursorTop;
    int32_t exchanges = 0;
};

enum class SideSwitch {
    Unchanged,
    Switched,
};

// Shows side `side` (0 or 1): the six images of the old side are released and
// those of the new one loaded. The offsets, the clamp flag and the history keep
// their values. Asking for the side already shown, or for a side that does not
// exist, changes nothing.
SideSwitch setSide(RulerState&, LoadedImages&, int32_t side);

}
