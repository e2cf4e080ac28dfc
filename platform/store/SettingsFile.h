#pragma once

#include "store/SettingsMedium.h"

#include <filesystem>
#include <optional>
#include <string_view>

// The settings file on disk: reading it, and replacing it whole under the
// folder's lock. Only the store itself uses this header.
namespace store {

FileContent readSettingsFile(std::filesystem::path const& file);

// The permission bits of the regular file that is there, learned without
// reading it; nothing when there is none or it cannot be looked at.
std::optional<unsigned> regularFileMode(std::filesystem::path const& file);

// The file's folder and every missing folder above it, each made private to
// the user (0700); false when one cannot be made.
bool makeFolders(std::filesystem::path const& folder);

std::filesystem::path folderOf(std::filesystem::path const& file);

// Holds a folder's lock while it lives. Every save of every running program
// takes it before it re-reads the file and keeps it until the rename, so no
// save can undo another's, and a temporary found while holding it is one a
// save that was cut short left behind.
class FolderLock {
public:
    enum class Outcome {
        Held,
        // Another program held it for all of lockWaitLimit.
        Busy,
        // The folder cannot be opened or locked at all.
        Failed,
    };

    explicit FolderLock(std::filesystem::path const& folder);
    FolderLock(FolderLock const&) = delete;
    FolderLock& operator=(FolderLock const&) = delete;
    ~FolderLock();

    Outcome outcome() const { return m_outcome; }

private:
    int m_fd { -1 };
    Outcome m_outcome { Outcome::Failed };
};

// Removes the temporaries earlier saves of `file` left behind; call it only
// while holding the folder's lock. Errors leave the rest for the next save.
void removeLeftTemporaries(std::filesystem::path const& file);

// Writes `text` as `file` through a temporary in the same folder, flushed,
// renamed over the old file and the folder flushed: the file is the old one or
// the new one whole whenever the program or the machine stops. The caller
// holds the folder's lock. `mode` gives the new file's permission bits.
WriteOutcome writeThroughTemporary(std::filesystem::path const& file, std::string_view text, unsigned mode);

// The permission bits of the file that replaces one of `oldMode` (nothing for
// a new file): the old ones, but never fewer than reading and writing for
// the user, so that a file that cannot be read is not replaced by another.
unsigned replacementMode(std::optional<unsigned> oldMode);

}
