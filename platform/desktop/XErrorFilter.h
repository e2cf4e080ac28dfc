#pragma once

namespace desktop {

// Lets a late wake-up to a window that is gone pass silently, and reports
// every other X error as before. Installed before SDL_Init: SDL puts its own
// handler in front of it, passes the errors it does not handle on to it, and
// puts it back before it closes its display connections, which is when such
// an error comes in.
//
// The wake-up is SDL's own: SDL 2.26 wakes a waiting SDL_WaitEvent by sending
// the window an event (XSendEvent) over a second display connection, and the
// X server may carry out the first connection's destruction of the window
// before that event. The server then answers BadWindow to the X_SendEvent,
// and Xlib's default handler would print it and end the program with status
// 1 just as it ends. Nothing is lost by ignoring exactly that error: the
// event was only meant to wake a wait that has already ended. The host's own
// wait (desktop/EventWait.h) does not make SDL send these; the filter stays
// for whatever path of SDL still does.
void ignoreWakeupsToGoneWindows();

}
