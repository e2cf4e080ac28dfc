#pragma once

struct SDL_Window;

namespace ui {
struct ProgramDescription;
}

namespace desktop {

// Gives the window the program's icon, drawn from the same shapes as the
// installed icon files; a program without a drawing keeps the window
// manager's icon.
void setWindowIcon(SDL_Window* window, ui::ProgramDescription const& program);

}
