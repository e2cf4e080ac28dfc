#pragma once

#include <span>
#include <string>
#include <string_view>

namespace desktop {

// Whether SDL's Wayland driver can find a compositor at all.
enum class WaylandReach {
    Possible,
    Impossible,
};

// libwayland looks for the compositor's socket by WAYLAND_DISPLAY (an
// absolute path, or a name in XDG_RUNTIME_DIR; "wayland-0" when unset);
// without XDG_RUNTIME_DIR a name cannot be found, and trying prints an error
// of libwayland's own on standard error.
WaylandReach waylandReach(char const* waylandDisplay, char const* runtimeDir);

// What SDL_VIDEODRIVER is set to when the user did not choose: SDL's drivers
// (`available`, in SDL's order of preference) less those that show nothing
// (offscreen, dummy and evdev, which SDL falls back to when it finds no
// display, so that the program would run unseen and never end), and less
// Wayland when it cannot be reached; empty when none is left. A user who sets
// SDL_VIDEODRIVER gets exactly what it names, the off-screen driver too.
std::string windowDriverList(std::span<std::string_view const> available, WaylandReach wayland);

}
