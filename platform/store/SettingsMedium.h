#pragma once

#include "store/RegistryKey.h"
#include "store/RegistryText.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

// Where a store's text lives: the settings file on disk (SettingsFile.h), or
// a text a host keeps for its stores (SettingsText.h). The store reads, locks
// and writes through this one interface, so that what it keeps and merges is
// the same over either. Only the store itself uses this header.
namespace store {

class SettingsText;

enum class FileState {
    // Read whole; the document holds what parsed.
    Read,
    // There is nothing there yet (a first run).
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

// What a store's text holds, read by the one reader of the format: over the
// size limit or not an export, nothing the store can keep.
FileContent contentOfText(std::string_view text, std::optional<unsigned> mode = std::nullopt);

enum class WriteOutcome {
    // The old text is still there, as it was.
    NotWritten,
    // The new file is in place, but the folder could not be flushed: a crash
    // now may still bring the old one back.
    RenamedNotFlushed,
    Written,
};

// A save's hold on the medium, from before it reads the text again to after
// it has written it (on disk, the folder's lock).
struct SaveAccess {
    // Ok, WriteFailed or LockBusy.
    StoreStatus status { StoreStatus::Ok };
    // Let go when the save is over.
    std::shared_ptr<void> hold;
};

class SettingsMedium {
public:
    virtual ~SettingsMedium() = default;

    // Named in the report of a save not made.
    virtual std::filesystem::path name() const = 0;
    // The file on disk, if the text is one.
    virtual std::optional<std::filesystem::path> file() const = 0;

    // What it holds now.
    virtual FileContent read() const = 0;
    // Whether keys can be saved at all (on disk: the file's folder exists
    // or was made).
    virtual bool canSave() const = 0;
    // Readies a save; what it leaves over from saves cut short is cleared.
    virtual SaveAccess beginSave() const = 0;
    // Replaces the text, under the hold of beginSave; `before` is what was
    // read under it.
    virtual WriteOutcome write(std::string_view text, FileContent const& before) const = 0;
};

// The settings file at `file`.
std::shared_ptr<SettingsMedium const> fileMedium(std::filesystem::path file);
// The text a host keeps (every store over it shares it).
std::shared_ptr<SettingsMedium const> textMedium(std::shared_ptr<SettingsText> text);

}
