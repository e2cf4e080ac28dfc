#pragma once

#include "store/RegistryKey.h"
#include "store/RegistryText.h"

#include <filesystem>
#include <optional>
#include <string_view>

// The settings file on disk: reading it, and replacing it whole under the
// folder's lock. Only the store itself uses this header.
namespace store {

enum class FileState {
    // Read whole; the document holds what parsed.
    Read,
    // There is no file (a first run).
    Missing,
    // Read, but there is nothing in it the store can keep: not a regular
    // file, over the size limit, or not a registry export.
    Unusable,
    // The system failed to read it: what it holds is not known.
    Failed,
};

struct FileContent {
    FileState state { FileState::Missing };
    RegistryDocument document;
    // The permission bits of the regular file that is there, if one is.
    std::optional<unsigned> mode;
};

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

enum class WriteOutcome {
    // The old file is still there, as it was.
    NotWritten,
    // The new file is in place, but the folder could not be flushed: a crash
    // now may still bring the old one back.
    RenamedNotFlushed,
    Written,
};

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
