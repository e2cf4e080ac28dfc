#include "TarvelIcon.h"

#include <cmath>

namespace {

constexpr gfx::Color bodyFace { 236, 226, 190 };
constexpr gfx::Color slideFace { 252, 248, 230 };
constexpr gfx::Color edge { 92, 70, 40 };
constexpr gfx::Color tick { 20, 20, 20 };
constexpr gfx::Color cursorFrame { 70, 80, 96 };
constexpr gfx::Color hairline { 214, 20, 20 };

constexpr int ruleLeft = 8;
constexpr int ruleRight = 248;
constexpr int bodyTop = 64;
constexpr int slideTop = 108;
constexpr int slideBottom = 148;
constexpr int bodyBottom = 192;
// One decade of the logarithmic scale spans the strip but for its margins.
constexpr int scaleLeft = 16;
constexpr int decade = 224;

// The marks 1 to 10 of a logarithmic scale, `offset` units to the right.
int markX(int value, int offset)
{
    return scaleLeft + offset + int(std::lround(decade * std::log10(value)));
}

void drawBodyScale(gfx::VectorIcon& icon)
{
    for (int value = 1; value <= 10; ++value)
        icon.line(markX(value, 0), slideTop - 2, markX(value, 0), slideTop - (value == 1 || value == 10 ? 26 : 16), 4, tick);
}

// The slide set with its 1 under the body's 2, as for a multiplication by two;
// only the marks that stay on the strip are drawn.
void drawSlideScale(gfx::VectorIcon& icon)
{
    int offset = markX(2, 0) - scaleLeft;
    for (int value = 1; value <= 10; ++value) {
        int x = markX(value, offset);
        if (x < ruleRight - 4)
            icon.line(x, slideTop + 2, x, slideTop + (value == 1 ? 26 : 16), 4, tick);
    }
}

void drawCursor(gfx::VectorIcon& icon)
{
    int x = markX(4, 0);
    icon.line(x - 26, 44, x + 26, 44, 6, cursorFrame);
    icon.line(x - 26, 212, x + 26, 212, 6, cursorFrame);
    icon.line(x - 26, 44, x - 26, 212, 6, cursorFrame);
    icon.line(x + 26, 44, x + 26, 212, 6, cursorFrame);
    icon.line(x, 48, x, 208, 4, hairline);
}

}

gfx::VectorIcon tarvelIcon()
{
    gfx::VectorIcon icon;
    icon.rect(ruleLeft, bodyTop, ruleRight, bodyBottom, edge);
    icon.rect(ruleLeft + 4, bodyTop + 4, ruleRight - 4, slideTop - 2, bodyFace);
    icon.rect(ruleLeft + 4, slideTop + 2, ruleRight - 4, slideBottom - 2, slideFace);
    icon.rect(ruleLeft + 4, slideBottom + 2, ruleRight - 4, bodyBottom - 4, bodyFace);
    drawBodyScale(icon);
    drawSlideScale(icon);
    drawCursor(icon);
    return icon;
}
