#pragma once

#include "store/RegistryKey.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace store {

class SettingsMedium;
class SettingsText;

// The per-user settings of one program, kept in place of the handheld's
// registry as one file in the text form of a registry export:
//
//   Windows Registry Editor Version 5.00
//
//   [HKEY_CURRENT_USER\Software\Kestrom Ulor]
//   "ConfigFly"=hex(4):02
//
// Keys are named below HKEY_CURRENT_USER ("Software\Kestrom Ulor"), as the
// programs name them. The file is read when a key is opened and written whole
// when a changed key is closed; a file that is not an export, or any part of
// it that does not parse, is simply absent.
//
// Several programs may share the file, each with a store of its own: a save
// writes over the file only what the program changed, and leaves the rest as
// the file has it then. A store, and every copy of it, remembers what the
// program read (see StoreMemory.h): handing back a value as read changes
// nothing; a key whose file failed to read when it was opened (the system
// refused, twice) is never written over for the rest of the run; a save that
// could not be made is made by the next one.
class SettingsStore {
public:
    // <folder>/<program>/settings.reg. Without a folder (or a name) the store
    // has no file: every key is absent and nothing is saved. The host chooses
    // the folder (the desktop's by configFolderByXdg) and hands the store to
    // the program.
    static SettingsStore inFolder(std::optional<std::filesystem::path> const& folder, std::string_view programName);

    explicit SettingsStore(std::optional<std::filesystem::path> file);

    // A store of no file: every key is absent and nothing is saved.
    static SettingsStore none();

    // A store over a text its host keeps in place of a file (SettingsText.h);
    // every store over the same text shares it, as stores share a file.
    static SettingsStore overText(std::shared_ptr<SettingsText> text);

    // Called after each save that wrote the file, by this store and every
    // copy of it; one at a time, the last one set.
    void setSaveObserver(std::function<void()> observer);

    // The file on disk, for a store of one.
    std::optional<std::filesystem::path> file() const;

    // The key if it exists, else nothing.
    std::optional<RegistryKey> openKey(std::string_view subKey) const;
    // The key, existing or new; nothing when the path is not a valid key path,
    // the store has no file or its folder cannot be made. A new key is in the
    // file once it has been closed.
    std::optional<RegistryKey> createKey(std::string_view subKey) const;

private:
    explicit SettingsStore(std::shared_ptr<SettingsMedium const> medium);

    // Null for a store of no file.
    std::shared_ptr<SettingsMedium const> m_medium;
    std::shared_ptr<StoreMemory> m_memory;
};

// The settings folder by the XDG rules, from the values of XDG_CONFIG_HOME
// and HOME (null when unset): $XDG_CONFIG_HOME, with $HOME/.config standing
// in for an unset, empty or relative XDG_CONFIG_HOME; nothing when neither
// that nor an absolute HOME is given.
std::optional<std::filesystem::path> configFolderByXdg(char const* xdgConfigHome, char const* home);

// The cache folder by the same rules, from XDG_CACHE_HOME and HOME:
// $XDG_CACHE_HOME, else $HOME/.cache. What lies there may be lost at any
// time; the fonts' remembered choices live in it.
std::optional<std::filesystem::path> cacheFolderByXdg(char const* xdgCacheHome, char const* home);

}
