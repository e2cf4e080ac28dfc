#pragma once

#include "store/SettingsStore.h"

#include <memory>
#include <string>

namespace ui {
struct ProgramDescription;
}

namespace store {
class SettingsText;
}

namespace web {

// Hands the fonts the glyph atlas the page fetched, before the program
// starts: its bytes go straight into the program's memory, through no file.
void takeInGlyphAtlas();

// The page keeps a program's settings in its local storage, under
// "navkit:<program>:settings.reg", as the very text of the desktop's settings
// file. The program reads and saves that text as on the desktop, kept here
// in place of the file (there are no files in the browser), through the
// store this object hands it, which tells it of each save. Other pages of the
// site (other tabs) share the storage: after a batch of input in which the
// program saved, and when the page hears that another tab changed the item,
// the two are brought together value by value, each side keeping what the
// other did not change.
class BrowserSettings {
public:
    explicit BrowserSettings(ui::ProgramDescription const& program);
    BrowserSettings(BrowserSettings const&) = delete;
    BrowserSettings& operator=(BrowserSettings const&) = delete;

    // The program's own store, over the same file.
    store::SettingsStore const& programStore() const { return m_programStore; }

    // The night palette, remembered as the desktop remembers it.
    bool night() const;
    void setNight(bool night);

    // Writes into the page's storage the values this page changed since it
    // last did, over what the storage holds now, and takes into the text
    // what other tabs changed meanwhile; true when it took something in.
    // Nothing to do unless a store saved or another tab changed the item
    // since the last time.
    bool keepChanges();
    // Another tab changed the storage: the next keepChanges takes it in.
    void storageChanged() { m_storageChanged = true; }

private:
    std::string m_program;
    std::string m_hostKey;
    // The settings file's text, read from the storage at the start.
    std::shared_ptr<store::SettingsText> m_text;
    // The host's (the palette) and the program's: each remembers what its
    // own reader was shown.
    store::SettingsStore m_store;
    store::SettingsStore m_programStore;
    // The text the program's and the storage last agreed on.
    std::string m_kept;
    bool m_storageChanged { false };
    bool m_saved { false };
};

// What `mine` changed of `base`, value by value, put over `theirs`: the text
// of three registry exports, any of which may be empty or not parse (then it
// holds nothing).
std::string mergeSettingsText(std::string_view base, std::string_view mine, std::string_view theirs);

// The local storage item of a program's settings.
std::string settingsStorageKey(std::string_view program);

}
