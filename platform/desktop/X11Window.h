#pragma once

#include <SDL.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>

#include <optional>

namespace desktop {

// SDL's connection to the X server and the X window behind an SDL window.
struct X11Window {
    Display* display;
    Window window;
};

// The window's X connection, or nothing when SDL shows it through another
// video driver (or there is no window).
std::optional<X11Window> x11WindowOf(SDL_Window* window);

}
#endif
