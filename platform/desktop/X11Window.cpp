#include "desktop/X11Window.h"

#if defined(SDL_VIDEO_DRIVER_X11)
#include <SDL_syswm.h>

namespace desktop {

std::optional<X11Window> x11WindowOf(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return std::nullopt;
    return X11Window { info.info.x11.display, info.info.x11.window };
}

}
#endif
