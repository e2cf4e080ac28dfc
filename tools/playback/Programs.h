#pragma once

#include <string_view>
#include <vector>

namespace ui {
struct ProgramDescription;
}

namespace playback {

struct ProgramEntry {
    std::string_view name;
    ui::ProgramDescription const& (*description)();
};

// Every program this build of playback can run; the build adds one row for
// each program library it has.
std::vector<ProgramEntry> const& programs();

}
