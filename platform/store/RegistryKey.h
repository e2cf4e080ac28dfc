#pragma once

#include "store/RegistryText.h"
#include "store/RegistryValue.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace store {

class SettingsMedium;
class StoreMemory;

enum class [[nodiscard]] StoreStatus {
    Ok,
    // A value name with a line break or another control character.
    InvalidName,
    // The key was closed already.
    KeyClosed,
    // The file could not be written; the one there before is untouched.
    WriteFailed,
    // The file there could not be read, so it was left as it is rather than
    // replaced by one without its other keys.
    ReadFailed,
    // Another program held the folder's lock for all of lockWaitLimit.
    LockBusy,
    // The file would grow beyond what the reader takes (maxSettingsFileSize):
    // it stays as it is, and these values are not saved.
    TooLarge,
};

// How a key came to be open, which decides whether closing writes the file.
enum class KeyOrigin {
    Existing,
    Created,
};

// An open key of a SettingsStore. It holds the key's values as the file held
// them when it was opened, plus what was set since; close() writes the values
// set (or the new key) into the file, re-read under the folder's lock at that
// moment so that everything else in it stays as it is. A save that cannot be
// made (the file does not read, the lock stays taken, the disk fails) writes
// nothing; a key of a SettingsStore then leaves its changes with the store,
// whose next save writes them. Destroying an open key closes it.
class RegistryKey {
public:
    // A key of no store: close() writes every value set over the file.
    RegistryKey(std::filesystem::path file, std::string fullPath, KeySection snapshot, KeyOrigin origin);
    RegistryKey(RegistryKey&& other) noexcept;
    RegistryKey& operator=(RegistryKey&& other) noexcept;
    RegistryKey(RegistryKey const&) = delete;
    RegistryKey& operator=(RegistryKey const&) = delete;
    ~RegistryKey();

    // The full path, hive first: "HKEY_CURRENT_USER\Software\Kestrom Ulor".
    std::string const& path() const { return m_values.path; }

    // The value's type and bytes; nothing when it is absent.
    std::optional<RegistryValue> queryValue(std::string_view name) const;
    // The value's one byte when it is present, of type `type` and exactly one
    // byte long; nothing otherwise. This is the read of a one-byte setting.
    std::optional<std::uint8_t> queryByte(std::string_view name, ValueType type) const;

    StoreStatus setValue(std::string_view name, RegistryValue value);
    StoreStatus setByte(std::string_view name, ValueType type, std::uint8_t byte);

    // Writes what changed and closes the key. Closing an unchanged key that
    // existed writes nothing.
    StoreStatus close();
    bool isOpen() const { return m_open; }

private:
    friend class SettingsStore;

    enum class Snapshot {
        // As the file held it: what the program reads of it, the store
        // remembers as shown.
        FromFile,
        // The file did not read: nothing the program reads of it is known.
        NotKnown,
    };
    RegistryKey(std::shared_ptr<SettingsMedium const> medium, std::string fullPath, KeySection snapshot,
        KeyOrigin origin, std::shared_ptr<StoreMemory> memory, Snapshot kind);

    std::shared_ptr<SettingsMedium const> m_medium;
    KeySection m_values;
    // The values set since the key was opened, each once, in the order first set.
    KeySection m_set;
    std::shared_ptr<StoreMemory> m_memory;
    KeyOrigin m_origin { KeyOrigin::Existing };
    Snapshot m_snapshot { Snapshot::FromFile };
    bool m_open { true };
};

// Writes `text` as `file` so that the file is either the old one or the new
// one whole, whenever the program or the machine stops: a temporary file in
// the same folder, flushed to disk, renamed over the old one, the folder
// flushed too (the steps of SaveStep.h). The folder is locked for the save
// (for at most lockWaitLimit), and temporaries that earlier saves cut short
// left behind are removed first. Text the reader would refuse is not written.
StoreStatus replaceFileAtomically(std::filesystem::path const& file, std::string_view text);

// The file's registry document, or nothing when it is missing, unreadable,
// larger than maxSettingsFileSize or not a registry export.
std::optional<RegistryDocument> readRegistryFile(std::filesystem::path const& file);

inline constexpr std::size_t maxSettingsFileSize = 1024 * 1024;

inline constexpr std::string_view currentUserHive = "HKEY_CURRENT_USER";

}
