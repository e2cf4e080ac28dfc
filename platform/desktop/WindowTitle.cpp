#include "desktop/WindowTitle.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace desktop {

namespace {

void setLegacyX11Name([[maybe_unused]] SDL_Window* window, [[maybe_unused]] std::string const& utf8)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    char* list[] = { const_cast<char*>(utf8.c_str()) };
    XTextProperty property {};
    if (Xutf8TextListToTextProperty(info.info.x11.display, list, 1, XCompoundTextStyle, &property) != Success)
        return;
    XSetWMName(info.info.x11.display, info.info.x11.window, &property);
    XFree(property.value);
    XFlush(info.info.x11.display);
#endif
}

}

void setWindowTitle(SDL_Window* window, std::string const& utf8)
{
    SDL_SetWindowTitle(window, utf8.c_str());
    setLegacyX11Name(window, utf8);
}

}
