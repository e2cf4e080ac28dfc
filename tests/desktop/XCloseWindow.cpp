// Closes a window as its close box does:
//
//     x_close_window WINDOW
//
// With a window manager that takes _NET_CLOSE_WINDOW (it says so in
// _NET_SUPPORTED on the root window), the request goes to the manager, which
// passes it on to the program in its own way. Without one, the window gets
// what a manager would send it: WM_PROTOCOLS with WM_DELETE_WINDOW. Either
// way the program hears a polite request and ends by itself; the window is
// never destroyed behind its back. Exits 1 when the display or the window
// cannot be reached.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

namespace {

bool managerTakesCloseRequests(Display* display, Window root)
{
    Atom const supported = XInternAtom(display, "_NET_SUPPORTED", False);
    Atom const closeWindow = XInternAtom(display, "_NET_CLOSE_WINDOW", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, root, supported, 0, 4096, False, XA_ATOM, &type, &format, &count, &left, &data) != Success)
        return false;
    bool found = false;
    if (data && type == XA_ATOM && format == 32) {
        auto const* atoms = reinterpret_cast<Atom const*>(data);
        for (unsigned long i = 0; i < count && !found; ++i)
            found = atoms[i] == closeWindow;
    }
    if (data)
        XFree(data);
    return found;
}

void askManager(Display* display, Window root, Window window)
{
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "_NET_CLOSE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = CurrentTime;
    // Source indication 2: a pager or another tool acting for the user.
    event.xclient.data.l[1] = 2;
    XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

void askWindow(Display* display, Window window)
{
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
}

}

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: x_close_window WINDOW\n");
        return 2;
    }
    Window const window = std::strtoul(argv[1], nullptr, 0);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "x_close_window: cannot open the display\n");
        return 1;
    }
    Window const root = DefaultRootWindow(display);
    if (managerTakesCloseRequests(display, root))
        askManager(display, root, window);
    else
        askWindow(display, window);
    // A window that is gone already is an X error here, which Xlib reports
    // and ends this tool with status 1.
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
