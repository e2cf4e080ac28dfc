#pragma once

#include "store/RegistryKey.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace store {

// Why a save of the settings file was not made.
enum class SaveFailure {
    // The file's folder did not exist and could not be made.
    FolderNotMade,
    ReadFailed,
    WriteFailed,
    LockBusy,
    TooLarge,
};

// A save that was not made: of which file, and why.
struct FailedSave {
    std::filesystem::path file;
    SaveFailure reason;
};

// Told of every save of a store of this process that was not made, once per
// save. None is installed unless a host installs one: the programs go on
// either way (the settings hold for the run, the next save tries again), and
// a host without a terminal, or a test, keeps quiet.
using FailedSaveReporter = std::function<void(FailedSave const&)>;
void setFailedSaveReporter(FailedSaveReporter reporter);
void reportFailedSave(FailedSave const& failed);

// The failure a save's status stands for; nothing for a save made and for
// the statuses of a programmer's error (a bad name, a key closed twice).
std::optional<SaveFailure> saveFailureOf(StoreStatus status);

// The one line a program prints for a save not made, without its line end:
//   kestrom: /home/u/.config/kestrom/settings.reg: настройки не сохранены:
//   файл не записывается / settings not saved: the file could not be written
std::string failedSaveMessage(std::string_view programName, FailedSave const& failed);

}
