#pragma once

#include "ui/Identifiers.h"

namespace ui {

enum class Enablement {
    Enabled,
    Disabled,
};

enum class CheckState {
    Unchecked,
    Checked,
};

constexpr Enablement enabledIf(bool condition) { return condition ? Enablement::Enabled : Enablement::Disabled; }
constexpr CheckState checkedIf(bool condition) { return condition ? CheckState::Checked : CheckState::Unchecked; }

// What an enable/check handler is asked to fill in for one command, when a
// menu holding it opens or, for a toolbar button, when the program is idle.
// It starts enabled and unchecked for a command that has a handler; a command
// without one stays disabled whatever its enable handler says.
struct CommandState {
    CommandId command { 0 };
    Enablement enablement { Enablement::Enabled };
    CheckState check { CheckState::Unchecked };

    void enable(Enablement value) { enablement = value; }
    void setCheck(CheckState value) { check = value; }
    bool isEnabled() const { return enablement == Enablement::Enabled; }
    bool isChecked() const { return check == CheckState::Checked; }
};

}
