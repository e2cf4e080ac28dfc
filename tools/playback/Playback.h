#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

namespace ui {
struct ProgramDescription;
}

namespace playback {

// Exit statuses of a run.
inline constexpr int succeeded = 0;
inline constexpr int failed = 1;
inline constexpr int scriptError = 2;

// What a message box or dialog that the script queued no `answer` or
// `dialog` for does.
enum class ModalInput : std::uint8_t {
    // It takes its default answer at once; a dialog closes by its close box.
    None,
    // It takes the script's next lines as its input until it closes, as on a
    // screen: for scripts of input only, as `lower` writes them.
    FromScript,
};

// Starts the program in the headless host with the clock at 0 and plays the
// script on it, one action a line; what the actions print goes to `out`,
// what went wrong to `err`. Returns the exit status: 0, 2 for an unknown
// action or a malformed number (the run stops at that line), 1 when the
// program does not start or a picture cannot be written.
int run(ui::ProgramDescription const& program, std::istream& script, std::ostream& out, std::ostream& err,
    ModalInput modalInput = ModalInput::None);

enum class LoweredForm : std::uint8_t {
    // The playback language, one action a line; what playback would print
    // besides dumps (disabled commands, message boxes) as comments.
    Script,
    // The lines of JSON of script/LoweredJson.h.
    Json,
};

// Lowers the script (script/Lowering.h) and prints the script of input only
// that does the same. The exit status as run's, and 1 also when an action
// cannot be done by input; after an error nothing is printed but the error.
// The names the program's commands go by in `cmd NAME`, in declaration
// order, the platform's first, separated by blanks.
std::string commandNames(ui::ProgramDescription const& program);

int lower(ui::ProgramDescription const& program, std::istream& script, std::ostream& out, std::ostream& err, LoweredForm form);

}
