#include "gfx/NightPalette.h"

#include "base/Assert.h"

namespace gfx {

void mapToNight(Bitmap const& day, Bitmap& night)
{
    NAVKIT_ASSERT(day.size() == night.size());
    for (int y = 0; y < day.height(); ++y) {
        std::uint32_t const* from = day.scanline(y);
        std::uint32_t* to = night.scanline(y);
        for (int x = 0; x < day.width(); ++x)
            to[x] = nightColor(Color::fromPixel(from[x])).toPixel();
    }
}

}
