#pragma once

#include <iosfwd>

namespace ui {
struct ProgramDescription;
}

namespace playback {

// Exit statuses of a run.
inline constexpr int succeeded = 0;
inline constexpr int failed = 1;
inline constexpr int scriptError = 2;

// Starts the program in the headless host with the clock at 0 and plays the
// script on it, one action a line; what the actions print goes to `out`,
// what went wrong to `err`. Returns the exit status: 0, 2 for an unknown
// action or a malformed number (the run stops at that line), 1 when the
// program does not start or a picture cannot be written.
int run(ui::ProgramDescription const& program, std::istream& script, std::ostream& out, std::ostream& err);

}
