#pragma once

namespace ui {

struct ProgramDescription;

// Reads the command line (see desktop/DesktopCommandLine.h), then runs the
// program in a desktop window until its main window closes; the return value
// is the process's exit status (0; 1 when no window could be opened, with the
// reason on standard error, also at once when there is no display at all;
// 2 for a bad command line). --help and --version need no display. A program's main is only
//
//     int main(int argc, char** argv) { return ui::RunDesktop(framedemoProgram(), argc, argv); }
int RunDesktop(ProgramDescription const& program, int argc, char** argv);

}
