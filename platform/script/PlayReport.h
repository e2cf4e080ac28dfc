#pragma once

#include "ui/Identifiers.h"
#include "ui/MessageBox.h"

#include <string>

// The lines playback prints for what playing reports besides a program's
// state: a command found disabled and a message box with its answer. The
// lowering writes the same lines as comments of the script it makes.
namespace script {

// "disabled 0x8012"
std::string disabledLine(ui::CommandId id);

// "msgbox CAPTION | TEXT | BUTTONS -> ANSWER", the box's text on one line (a
// line break shows as \n) and BUTTONS "ok" or "yesno".
std::string messageBoxLine(ui::MessageBoxRequest const& request, ui::MessageBoxResult answer);

}
