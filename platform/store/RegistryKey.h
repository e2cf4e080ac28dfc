#pragma once

#include "store/RegistryText.h"
#include "store/RegistryValue.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace store {

enum class [[nodiscard]] StoreStatus {
    Ok,
    // A value name with a line break or another control character.
    InvalidName,
    // The key was closed already.
    KeyClosed,
    // The file could not be written; the one there before is untouched.
    WriteFailed,
};

// How a key came to be open, which decides whether closing writes the file.
enum class KeyOrigin {
    Existing,
    Created,
};

// An open key of a SettingsStore. It holds the key's values as the file held
// them when it was opened, plus what was set since; close() writes the changes
// (or the new key) into the file, re-read at that moment so that the other
// keys stay as they are. Destroying an open key closes it.
class RegistryKey {
public:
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
    std::filesystem::path m_file;
    KeySection m_values;
    bool m_open { true };
    bool m_needsWrite { false };
};

// Writes `text` as `file` so that the file is either the old one or the new
// one whole, whenever the program or the machine stops: a temporary file in
// the same folder, flushed to disk, renamed over the old one, the folder
// flushed too (the steps of SaveStep.h). The folder is locked for the save,
// and temporaries that earlier saves cut short left behind are removed first.
StoreStatus replaceFileAtomically(std::filesystem::path const& file, std::string_view text);

// The file's registry document, or nothing when it is missing, unreadable,
// larger than maxSettingsFileSize or not a registry export.
std::optional<RegistryDocument> readRegistryFile(std::filesystem::path const& file);

inline constexpr std::size_t maxSettingsFileSize = 1024 * 1024;

inline constexpr std::string_view currentUserHive = "HKEY_CURRENT_USER";

}
