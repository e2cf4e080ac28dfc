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

// The programs keep no settings between inputs: without a settings folder
// there is nothing to read and nothing is saved.
void forgetSettingsFolder();

}
