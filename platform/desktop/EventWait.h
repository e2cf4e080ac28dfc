#pragma once

#include <SDL.h>

#include <optional>

namespace desktop {

// Waits for the window's next event, sleeping until one comes or the time
// is up.
//
// SDL 2.26 has its own wait (SDL_WaitEvent) wake itself: every event that
// comes in while it waits makes it send a message to the window over a second
// connection to the X server. That message can reach the server after the
// first connection has destroyed the window, once the user has quit; the
// server then answers with an error, which Xlib's default handler turns into
// "X Error of failed request: BadWindow" and exit status 1. Under X11 this
// wait sleeps on the display connection itself (poll) and takes events with
// SDL_PollEvent only, so nothing is ever sent to the window but by the
// program's own requests. Under other video drivers it is SDL's wait.
class EventWait {
public:
    explicit EventWait(SDL_Window* window);

    // The next event, waiting at most `timeoutMs` (without limit when
    // none); false when none came in that time, or a signal broke the wait.
    bool next(SDL_Event& event, std::optional<int> timeoutMs);

private:
    bool sleepOnDisplay(std::optional<int> timeoutMs);

    // SDL's connection to the X server (an Xlib Display, which this header
    // leaves to EventWait.cpp) and its descriptor; none under other drivers.
    void* m_display { nullptr };
    int m_displayFd { -1 };
};

}
