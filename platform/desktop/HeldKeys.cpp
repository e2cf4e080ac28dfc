#include "desktop/HeldKeys.h"

#include "base/Assert.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

namespace desktop {

bool isKeyHeld([[maybe_unused]] SDL_Window* window, [[maybe_unused]] SDL_Keycode key)
{
    // An ASCII character's SDL key code is its X keysym too.
    NAVKIT_ASSERT(key > 0x20 && key < 0x7f);
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    Display* const display = info.info.x11.display;
    KeyCode const code = XKeysymToKeycode(display, KeySym(key));
    if (code == 0)
        return false;
    char held[32] = {};
    XQueryKeymap(display, held);
    return (held[code / 8] & (1 << (code % 8))) != 0;
#else
    return false;
#endif
}

}
