#pragma once

#include "InvariantChecker.h"

#include <cstddef>
#include <cstdint>

namespace ui {
struct ProgramDescription;
}

namespace navkit::soak {

// The body of a program's fuzz target: the bytes decoded into actions
// (ActionCoding.h), played on a fresh start of the program with every rule checked
// after each; a broken rule prints what broke and the playback script that
// leads there, then aborts, so that libFuzzer keeps the input.
//
// The virtual time one input may wait is bounded, as the hold repeat paints
// every 10 ms: past the budget a wait passes no time.
void fuzzProgram(ui::ProgramDescription const& program, InvariantChecker& checker, std::uint8_t const* data,
    std::size_t size);

// The programs keep their settings and their work in a folder of this
// process (in memory where the system has a place for that), so that a
// restart within an input is checked to come back as it was left; the folder
// is emptied before every input, so that no input starts from what another
// left behind and each one replays alike.
void useSettingsFolderOfThisRun();

}
