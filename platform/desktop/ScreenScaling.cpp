#include "desktop/ScreenScaling.h"

#include "base/Assert.h"

#include <algorithm>
#include <cstdint>

namespace desktop {

namespace {

// Division that rounds toward minus infinity, so that the pixel left of the
// screen's left edge is -1 and not 0.
std::int64_t floorDivide(std::int64_t numerator, std::int64_t denominator)
{
    NAVKIT_ASSERT(denominator > 0);
    std::int64_t quotient = numerator / denominator;
    if (numerator % denominator != 0 && numerator < 0)
        --quotient;
    return quotient;
}

}

int comfortableScale(gfx::Size screen, gfx::Size usable)
{
    NAVKIT_ASSERT(!screen.isEmpty());
    int const byWidth = int(std::int64_t(usable.width) * comfortablePercent / (100 * std::int64_t(screen.width)));
    int const byHeight = int(std::int64_t(usable.height) * comfortablePercent / (100 * std::int64_t(screen.height)));
    return std::max(1, std::min(byWidth, byHeight));
}

gfx::Rect screenPlacement(gfx::Size screen, gfx::Size window)
{
    NAVKIT_ASSERT(!screen.isEmpty());
    if (window.isEmpty())
        return {};
    int const wholeScale = std::min(window.width / screen.width, window.height / screen.height);
    gfx::Size shown;
    if (wholeScale >= 1) {
        shown = { screen.width * wholeScale, screen.height * wholeScale };
    } else if (std::int64_t(window.width) * screen.height <= std::int64_t(window.height) * screen.width) {
        // The width decides; the height follows in proportion.
        shown = { window.width, std::max(1, int(std::int64_t(window.width) * screen.height / screen.width)) };
    } else {
        shown = { std::max(1, int(std::int64_t(window.height) * screen.width / screen.height)), window.height };
    }
    return { (window.width - shown.width) / 2, (window.height - shown.height) / 2, shown.width, shown.height };
}

gfx::Point windowToScreen(gfx::Point windowPoint, gfx::Rect placement, gfx::Size screen)
{
    if (placement.isEmpty())
        return { -1, -1 };
    auto const x = floorDivide(std::int64_t(windowPoint.x - placement.left()) * screen.width, placement.width());
    auto const y = floorDivide(std::int64_t(windowPoint.y - placement.top()) * screen.height, placement.height());
    return { int(x), int(y) };
}

}
