#pragma once

#include "gfx/Result.h"
#include "ui/Identifiers.h"
#include "ui/Key.h"
#include "ui/MessageBox.h"
#include "ui/Shell.h"

#include <cstdint>

namespace ui {
class DialogSession;
class ListBox;
class MessageBoxSession;
}

namespace script {

enum class ClickOutcome : std::uint8_t {
    Clicked,
    // The dialog has no control of that number that takes taps.
    NoSuchControl,
};

// How a player carries out what a script asks that is no input of its own: a
// command, a message box's answer, a dialog's clicks and its closing, a list's
// selection, and the keys pressed in a box or dialog. Playback does them
// through the program's calls at once; the lowering by the taps and keys a
// user gives on the screen. An error when they cannot be done that way; the
// playing stops there.
class Performer {
public:
    virtual ~Performer() = default;

    virtual gfx::Result<ui::CommandOutcome> command(ui::CommandId id) = 0;
    // `answer` is one the box offers.
    virtual gfx::Result<void> answer(ui::MessageBoxSession& box, ui::MessageBoxResult answer) = 0;
    // Closes the box without a choice: it gives its default answer.
    virtual gfx::Result<void> dismiss(ui::MessageBoxSession& box) = 0;
    virtual gfx::Result<ClickOutcome> click(ui::DialogSession& dialog, ui::ControlId id) = 0;
    // Closes the dialog as its close box does.
    virtual gfx::Result<void> close(ui::DialogSession& dialog) = 0;
    virtual gfx::Result<void> select(ui::ListBox& list, int item) = 0;
    // A key pressed and let go while a box or dialog is open.
    virtual void key(ui::KeyEvent key) = 0;
};

}
