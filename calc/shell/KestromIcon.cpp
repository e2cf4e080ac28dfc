#include "KestromIcon.h"

namespace {

constexpr gfx::Color body { 52, 64, 84 };
constexpr gfx::Color screen { 206, 226, 198 };
constexpr gfx::Color screenFrame { 28, 34, 46 };
constexpr gfx::Color key { 222, 224, 228 };
constexpr gfx::Color okKey { 236, 150, 48 };
// The triangle's three vectors in the colours a navigator draws them: the
// air vector blue, the wind red, the ground vector black.
constexpr gfx::Color airVector { 30, 70, 180 };
constexpr gfx::Color windVector { 200, 30, 30 };
constexpr gfx::Color groundVector { 0, 0, 0 };

void drawKeypad(gfx::VectorIcon& icon)
{
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 3; ++column) {
            int x = 62 + column * 48;
            int y = 134 + row * 26;
            bool isOk = row == 3 && column == 2;
            icon.rect(x, y, x + 36, y + 18, isOk ? okKey : key);
        }
    }
}

void drawWindTriangle(gfx::VectorIcon& icon)
{
    icon.line(78, 102, 150, 46, 7, airVector);
    icon.line(150, 46, 180, 78, 7, windVector);
    icon.line(78, 102, 180, 78, 7, groundVector);
}

}

gfx::VectorIcon kestromIcon()
{
    gfx::VectorIcon icon;
    icon.roundedRect(40, 8, 216, 248, 22, body);
    icon.rect(56, 24, 200, 120, screenFrame);
    icon.rect(62, 30, 194, 114, screen);
    drawWindTriangle(icon);
    drawKeypad(icon);
    return icon;
}
