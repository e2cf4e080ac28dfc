#pragma once

namespace desktop {

// Xlib's own handler of protocol errors ends the process with status 1. An
// error from a request about a window that is already gone (SDL wakes its
// event loop by sending an event to its window, and at exit that window may
// be destroyed first) is harmless, and must not turn a clean exit into a
// failed one. After this call an X error is reported on the error stream and
// the program goes on. Nothing happens when the display is not X11's.
void tolerateX11Errors();

}
