#pragma once

#include "ui/Key.h"
#include "ui/Resources.h"

#include <string>
#include <string_view>
#include <vector>

namespace ui {

// One line of a key list: the keys as a menu shows them, and what they do.
struct KeyListLine {
    std::string keys;
    std::string meaning;
};

// What a program's menu bar chooses by key, as lines of its key list: each
// item with accelerators, in menu order, under the key its menu shows beside
// it ("Ctrl+Z: отменить"), its caption without access marks and without the
// "..." of an item that opens a box, its first letter in lower case. Items
// that share that key share its line ("Tab: сторона 1 / сторона 2").
std::vector<KeyListLine> menuKeyLines(Menu const& menu);

// The key list of a program, as the text of its message box: the program's
// own keys (lines "keys: meaning" of `programKeys`) first, then what its
// menus choose by key, then the keys the platform answers in every program
// (the menus, the scale; each left out where a menu item already carries one
// of its keys). Always the same list for the same menus, so that the menus
// and the list can never disagree.
std::string keyListText(Menu const& menu, std::string_view programKeys);

}
