#include "desktop/EventWait.h"

#include "desktop/X11Window.h"

#include <poll.h>

namespace desktop {

EventWait::EventWait([[maybe_unused]] SDL_Window* window)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    if (std::optional<X11Window> x11 = x11WindowOf(window)) {
        m_display = x11->display;
        m_displayFd = ConnectionNumber(x11->display);
    }
#endif
}

bool EventWait::next(SDL_Event& event, std::optional<int> timeoutMs)
{
    // SDL_PollEvent never waits, and so never wakes itself.
    if (SDL_PollEvent(&event) == 1)
        return true;
    if (timeoutMs && *timeoutMs <= 0)
        return false;
    if (!m_display) {
        if (timeoutMs)
            return SDL_WaitEventTimeout(&event, *timeoutMs) == 1;
        return SDL_WaitEvent(&event) == 1;
    }
    if (!sleepOnDisplay(timeoutMs))
        return false;
    return SDL_PollEvent(&event) == 1;
}

bool EventWait::sleepOnDisplay([[maybe_unused]] std::optional<int> timeoutMs)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    auto* const display = static_cast<Display*>(m_display);
    // An event queued behind the poll's end marker (one that a handler made
    // SDL post), or one Xlib has read already while drawing, is there now:
    // the descriptor would not show it. XPending also sends the drawing
    // still buffered, so that the screen is up to date while the program
    // sleeps.
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) || XPending(display) > 0)
        return true;
    pollfd descriptor { m_displayFd, POLLIN, 0 };
    // A signal ends the wait early (EINTR); SDL turns SIGINT and SIGTERM into
    // SDL_QUIT at its next look at the events.
    return poll(&descriptor, 1, timeoutMs.value_or(-1)) != 0;
#else
    return true;
#endif
}

}
