#pragma once

#include <optional>
#include <string_view>

namespace store {
class SettingsStore;
}

namespace desktop {

// What the desktop host remembers of a program's window between runs, in the
// program's settings store under a key of its own (the program's own keys
// stay as they are):
//
//   [HKEY_CURRENT_USER\Software\Kestrom Ulor\Desktop]
//   "Scale"=hex(4):03
//   "Night"=hex(4):00
struct DesktopSettings {
    // Nothing until the user chose one: the window then takes the largest
    // whole scale that fits the screen.
    std::optional<int> scale;
    bool night { false };

    bool operator==(DesktopSettings const&) const = default;
};

// The settings under `key`; a missing key, a missing value or one out of
// range reads as its default.
DesktopSettings loadDesktopSettings(store::SettingsStore const& store, std::string_view key);
// Writes both values under `key`; a store that cannot be written keeps what
// it had (the window works on, it just forgets).
void saveDesktopSettings(store::SettingsStore const& store, std::string_view key, DesktopSettings const& settings);

}
