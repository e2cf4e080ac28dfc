#include "desktop/ScreenScaling.h"

#include "base/Assert.h"
#include "desktop/DesktopCommandLine.h"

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

int largestFittingScale(gfx::Size screen, gfx::Size usable, FrameBorders borders)
{
    NAVKIT_ASSERT(!screen.isEmpty());
    int const byWidth = (usable.width - borders.left - borders.right) / screen.width;
    int const byHeight = (usable.height - borders.top - borders.bottom) / screen.height;
    return std::clamp(std::min(byWidth, byHeight), smallestScale, largestScale);
}

int startScale(std::optional<int> asked, int comfortable, int largest)
{
    NAVKIT_ASSERT(largest >= smallestScale);
    return std::clamp(asked.value_or(comfortable), smallestScale, largest);
}

namespace {

// One axis of keptOnScreen: the frame's start within [first, first + room).
int keptOnAxis(int frameStart, int frameLength, int first, int room)
{
    if (frameLength >= room)
        return first;
    return std::clamp(frameStart, first, first + room - frameLength);
}

}

gfx::Point keptOnScreen(gfx::Point wanted, gfx::Size window, gfx::Rect usable, FrameBorders borders)
{
    int const frameWidth = window.width + borders.left + borders.right;
    int const frameHeight = window.height + borders.top + borders.bottom;
    int const frameX = keptOnAxis(wanted.x - borders.left, frameWidth, usable.left(), usable.width());
    int const frameY = keptOnAxis(wanted.y - borders.top, frameHeight, usable.top(), usable.height());
    return { frameX + borders.left, frameY + borders.top };
}

gfx::Point centredOnScreen(gfx::Size window, gfx::Rect usable, FrameBorders borders)
{
    int const frameWidth = window.width + borders.left + borders.right;
    int const frameHeight = window.height + borders.top + borders.bottom;
    gfx::Point const wanted { usable.left() + (usable.width() - frameWidth) / 2 + borders.left,
        usable.top() + (usable.height() - frameHeight) / 2 + borders.top };
    return keptOnScreen(wanted, window, usable, borders);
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
