#pragma once

#include <SDL.h>

namespace desktop {

// Whether the key that types `key` (a Latin letter or digit, SDLK_q) is down
// now, as the display's server sees it: SDL learns of a key only as it goes
// down in one of its windows, so a key held on from another window reaches
// this one as a press. False where the display cannot tell (not on X11).
bool isKeyHeld(SDL_Window* window, SDL_Keycode key);

}
