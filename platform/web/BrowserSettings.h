#pragma once

#include "store/SettingsStore.h"

#include <string>

namespace ui {
struct ProgramDescription;
}

namespace web {

// Puts what the program reads from files where it looks for them, before it
// starts: the settings file, from the page's local storage, and the name of
// the glyph atlas that the page has put into the in-memory file system.
void prepareBrowserFiles(ui::ProgramDescription const& program);

// The page keeps a program's settings in its local storage, under
// "navkit:<program>:settings.reg", as the very text of the desktop's settings
// file. The program reads and writes that file as on the desktop (in the
// in-memory file system); after each batch of input the host hands a changed
// file back to the storage whole.
class BrowserSettings {
public:
    explicit BrowserSettings(ui::ProgramDescription const& program);

    // The night palette, remembered as the desktop remembers it.
    bool night() const;
    void setNight(bool night);

    // Copies the settings file into the page's storage when it changed.
    void keepChanges();

private:
    std::string m_program;
    std::string m_hostKey;
    store::SettingsStore m_store;
    std::string m_kept;
};

// The local storage item of a program's settings.
std::string settingsStorageKey(std::string_view program);

}
