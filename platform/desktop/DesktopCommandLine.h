#pragma once

#include <optional>
#include <span>
#include <string>

namespace ui {
struct ProgramDescription;
}

namespace desktop {

// The window's scale the user may choose, by option or key.
inline constexpr int smallestScale = 1;
inline constexpr int largestScale = 8;

// What the command line of a desktop program asks for the window.
struct DesktopOptions {
    std::optional<int> scale;
    bool night { false };
};

// Either the options to open the window with, or the end of the run before
// any window opens: the help or the version (status 0) or a bad command line
// (status 2), with what to print.
struct CommandLineOutcome {
    std::optional<DesktopOptions> options;
    int exitStatus { 0 };
    std::string standardOutput;
    std::string standardError;
};

// Reads the arguments after the program's name: --help, --version,
// --scale N (1–8) and --night.
CommandLineOutcome readDesktopCommandLine(ui::ProgramDescription const& program, std::span<char const* const> arguments);

}
