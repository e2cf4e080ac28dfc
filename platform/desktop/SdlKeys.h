#pragma once

#include "ui/Key.h"

#include <SDL.h>

#include <optional>

namespace desktop {

// A key of SDL's keyboard as our keysym with its modifiers; nothing for a key
// the programs have no name for.
std::optional<ui::KeyEvent> keyEventOf(SDL_Keysym const& key, ui::KeyRepeat repeat);

// The modifiers SDL reports held, as ours.
ui::Modifiers modifiersOf(Uint16 sdlModifiers);

}
