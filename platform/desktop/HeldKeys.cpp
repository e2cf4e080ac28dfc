#include "desktop/HeldKeys.h"

#include "base/Assert.h"
#include "desktop/X11Window.h"

namespace desktop {

bool isKeyHeld([[maybe_unused]] SDL_Window* window, [[maybe_unused]] SDL_Keycode key)
{
    // An ASCII character's SDL key code is its X keysym too.
    NAVKIT_ASSERT(key > 0x20 && key < 0x7f);
#if defined(SDL_VIDEO_DRIVER_X11)
    std::optional<X11Window> x11 = x11WindowOf(window);
    if (!x11)
        return false;
    Display* const display = x11->display;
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
