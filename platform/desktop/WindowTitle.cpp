#include "desktop/WindowTitle.h"

#include "desktop/X11Window.h"

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xutil.h>
#endif

namespace desktop {

namespace {

void setLegacyX11Name([[maybe_unused]] SDL_Window* window, [[maybe_unused]] std::string const& utf8)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    std::optional<X11Window> x11 = x11WindowOf(window);
    if (!x11)
        return;
    char* list[] = { const_cast<char*>(utf8.c_str()) };
    XTextProperty property {};
    if (Xutf8TextListToTextProperty(x11->display, list, 1, XCompoundTextStyle, &property) != Success)
        return;
    XSetWMName(x11->display, x11->window, &property);
    XFree(property.value);
    XFlush(x11->display);
#endif
}

}

void setWindowTitle(SDL_Window* window, std::string const& utf8)
{
    SDL_SetWindowTitle(window, utf8.c_str());
    setLegacyX11Name(window, utf8);
}

}
