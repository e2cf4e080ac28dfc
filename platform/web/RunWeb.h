#pragma once

namespace ui {

struct ProgramDescription;

// Runs the program on the page it was loaded into (site/page.js) until its
// main window closes, then tells the page. The return value is main's.
// A program's web main is only
//
//     int main() { return ui::RunWeb(kestromProgram()); }
int RunWeb(ProgramDescription const& program);

}
