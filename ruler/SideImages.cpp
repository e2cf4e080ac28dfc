#include "SideImages.h"

namespace tarvel {

SideImages sideImages(int32_t side)
{
    if (side == 1) {
        return { RulerBitmap::Side2UpperBody, RulerBitmap::Side2Slide, RulerBitmap::Side2LowerBody,
            RulerBitmap::Side2MinimapUpper, RulerBitmap::Side2MinimapSlide, RulerBitmap::Side2MinimapLower };
    }
    return { RulerBitmap::Side1UpperBody, RulerBitmap::Side1Slide, RulerBitmap::Side1LowerBody,
        RulerBitmap::Side1MinimapUpper, RulerBitmap::Side1MinimapSlide, RulerBitmap::Side1MinimapLower };
}

SideSwitch setSide(RulerState& state, LoadedImages& images, int32_t side)
{
    if (side != 0 && side != 1)
        return SideSwitch::Unchanged;
    if (side == state.side)
        return SideSwitch::Unchanged;
    state.side = side;
    images.current = sideImages(side);
    ++images.exchanges;
    return SideSwitch::Switched;
}

}
