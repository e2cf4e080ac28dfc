#pragma once

namespace ui {

struct ProgramDescription;

// Runs the program in a desktop window until its main window closes; the
// return value is the process's exit status (0, or 1 when no window could be
// opened, with the reason on standard error). A program's main is only
//
//     int main() { return ui::RunDesktop(framedemoProgram()); }
int RunDesktop(ProgramDescription const& program);

}
