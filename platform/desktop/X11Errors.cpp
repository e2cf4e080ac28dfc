#include "desktop/X11Errors.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

namespace desktop {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

int reportX11Error(Display* display, XErrorEvent* error)
{
    char text[256] = {};
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "X error ignored: %s (request %d)\n", text, int(error->request_code));
    return 0;
}

}
#endif

void tolerateX11Errors()
{
#if defined(SDL_VIDEO_DRIVER_X11)
    char const* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::strcmp(driver, "x11") == 0)
        XSetErrorHandler(&reportX11Error);
#endif
}

}
