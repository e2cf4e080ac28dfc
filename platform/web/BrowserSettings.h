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
// in-memory file system). Other pages of the site (other tabs) share the
// storage: after each batch of input, and when the page hears that another
// tab changed the item, the two are brought together value by value, each
// side keeping what the other did not change.
class BrowserSettings {
public:
    explicit BrowserSettings(ui::ProgramDescription const& program);

    // The night palette, remembered as the desktop remembers it.
    bool night() const;
    void setNight(bool night);

    // Writes into the page's storage the values this page changed since it
    // last did, over what the storage holds now, and takes into the file
    // what other tabs changed meanwhile; true when it took something in.
    bool keepChanges();
    // Another tab changed the storage: the next keepChanges takes it in.
    void storageChanged() { m_storageChanged = true; }

private:
    std::string m_program;
    std::string m_hostKey;
    store::SettingsStore m_store;
    // The text the file and the storage last agreed on.
    std::string m_kept;
    bool m_storageChanged { false };
};

// What `mine` changed of `base`, value by value, put over `theirs`: the text
// of three registry exports, any of which may be empty or not parse (then it
// holds nothing).
std::string mergeSettingsText(std::string_view base, std::string_view mine, std::string_view theirs);

// The local storage item of a program's settings.
std::string settingsStorageKey(std::string_view program);

}
