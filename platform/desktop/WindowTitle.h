#pragma once

#include <SDL.h>

#include <string>

namespace desktop {

// Titles the window under every window manager. SDL sets _NET_WM_NAME as
// UTF-8, which current window managers read; but under a C locale it writes
// the legacy WM_NAME as the UTF-8 bytes labelled Latin-1, which older ones
// show as "Ð£Ð»Ð¾Ñ". So after SDL, on X11, WM_NAME is set again as
// COMPOUND_TEXT, which carries Cyrillic in any locale.
void setWindowTitle(SDL_Window* window, std::string const& utf8);

}
