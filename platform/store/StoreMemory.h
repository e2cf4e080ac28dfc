#pragma once

#include "store/RegistryKey.h"
#include "store/RegistryValue.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace store {

class SettingsMedium;

// What one SettingsStore (and every copy of it) remembers over a run, so that
// a save writes only what the program changed over what is on disk now:
//
// - for each value, what the program was last shown of it (its value, or that
//   it was absent); setting a value to what the program was shown is no
//   change, since the program only hands back what it read;
// - the keys whose file could not be read when they were opened: what the
//   program holds of them are defaults, not choices, so their values are
//   never written over the file for the rest of the run, only where the file
//   lacks them;
// - the changes a save could not write (the file did not read, another
//   program held the lock, the disk failed): the next save writes them.
class StoreMemory {
public:
    void noteShown(std::string_view keyPath, std::string_view name, std::optional<RegistryValue> const& value);
    void noteUnreadable(std::string_view keyPath);

    // Writes the values set on one key, with whatever earlier saves left,
    // into the text as it is now: re-read, merged and written whole while
    // the medium is held (on disk, renamed into place under the folder's
    // lock).
    StoreStatus save(SettingsMedium const& medium, std::string_view keyPath, KeyOrigin origin,
        std::vector<NamedValue> const& setValues);

    // Told of each save that wrote the file (the web host keeps the page's
    // storage in step with it).
    void setSaveObserver(std::function<void()> observer) { m_saveObserver = std::move(observer); }

private:
    enum class Shown {
        // The program never looked: anything it sets is its own.
        Nothing,
        Value,
        Absent,
        // Its read failed: what the program holds is a default.
        NotKnown,
    };

    struct ValueMemory {
        Shown shown { Shown::Nothing };
        RegistryValue value;
    };

    struct KeyMemory {
        std::string path;
        bool unreadable { false };
        // The key itself still has to be made in the file.
        bool creationPending { false };
        std::unordered_map<std::string, ValueMemory> values;
        // Changes not yet in the file, in the order they were made.
        std::vector<NamedValue> pending;
    };

    // save's work, with the medium held; `written` when the text was
    // replaced.
    StoreStatus saveUnderLock(SettingsMedium const& medium, std::string_view keyPath, KeyOrigin origin,
        std::vector<NamedValue> const& setValues, bool& written);
    KeyMemory& memoryOf(std::string_view keyPath);
    Shown shownOf(KeyMemory const& key, std::string_view name) const;
    static void setPending(KeyMemory& key, NamedValue value);
    static void dropPending(KeyMemory& key, std::string_view name);
    // The pending changes are in the file now.
    void settlePending();

    // In the order the program first used them, which is the order new keys
    // take in the file; a deque, so that a key's memory stays where it is.
    std::deque<KeyMemory> m_keys;
    std::unordered_map<std::string, std::size_t> m_index;
    std::function<void()> m_saveObserver;
};

}
