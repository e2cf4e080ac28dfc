#pragma once

#include "gfx/VectorIcon.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace ui {

class FrameWindow;
class Resources;
class Shell;

// Everything a host needs to run one program. A program is a library that
// exposes one of these and a tiny main:
//
//     int main(int argc, char** argv) { return ui::RunDesktop(kestromProgram(), argc, argv); }
//
// and playback finds it by `name`.
struct ProgramDescription {
    // The program's name on the command line of playback and in the settings
    // folder, e.g. "kestrom".
    std::string_view name;
    // The main window's title until the program sets another.
    std::string_view title;
    // The program's menus, toolbars, dialog templates, strings and images.
    std::function<Resources const&()> resources;
    // Builds the main window. The shell then sends it the create message,
    // shows it and lets it paint.
    std::function<std::unique_ptr<FrameWindow>(Shell&)> createMainWindow;
    // The main window's state as one line of JSON (playback's `dump`).
    std::function<std::string(FrameWindow const&)> dumpState;
    // What --version prints after the name, e.g. "1.0".
    std::string_view version;
    // What --help says the program is: a line in Russian, a line in English.
    std::string_view summary;
    // The store key, beside the program's own settings, under which the
    // desktop host keeps the window's scale and palette.
    std::string_view desktopSettingsKey;
    // The drawing of the window's icon; none leaves the window manager's own.
    std::function<gfx::VectorIcon()> icon {};
};

}
