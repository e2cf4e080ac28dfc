#include "desktop/XErrorFilter.h"

#include <SDL_config.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#endif

namespace desktop {

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

XErrorHandler previousHandler = nullptr;

int reportAllButWakeupsToGoneWindows(Display* display, XErrorEvent* error)
{
    if (error->error_code == BadWindow && error->request_code == X_SendEvent)
        return 0;
    return previousHandler(display, error);
}

}

void ignoreWakeupsToGoneWindows()
{
    // Installed once; a second call would chain the filter to itself.
    if (previousHandler)
        return;
    // Xlib gives its default handler back when no other was set, so every
    // other error still ends where it did.
    previousHandler = XSetErrorHandler(reportAllButWakeupsToGoneWindows);
}

#else

void ignoreWakeupsToGoneWindows()
{
}

#endif

}
