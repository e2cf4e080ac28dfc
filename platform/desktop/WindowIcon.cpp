#include "desktop/WindowIcon.h"

#include "gfx/VectorIcon.h"
#include "ui/ProgramDescription.h"

#include <SDL.h>

#include <cstdint>

namespace desktop {

namespace {

// The size a window manager scales down from for its task bar and title
// bar, and up from no further than a switcher's tile.
constexpr int windowIconSize = 64;

}

void setWindowIcon(SDL_Window* window, ui::ProgramDescription const& program)
{
    if (!program.icon)
        return;
    gfx::Bitmap bitmap = gfx::renderIcon(program.icon(), windowIconSize);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, bitmap.width(), bitmap.height(), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return;
    for (int y = 0; y < bitmap.height(); ++y) {
        std::uint32_t const* source = bitmap.scanline(y);
        auto* target = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < bitmap.width(); ++x) {
            bool isClear = gfx::Color::fromPixel(source[x]) == gfx::VectorIcon::clear;
            target[x] = isClear ? 0u : (0xff000000u | source[x]);
        }
    }
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

}
