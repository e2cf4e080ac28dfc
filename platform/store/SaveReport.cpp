#include "store/SaveReport.h"

#include <utility>

namespace store {

namespace {

FailedSaveReporter& installedReporter()
{
    static FailedSaveReporter reporter;
    return reporter;
}

struct Reason {
    std::string_view russian;
    std::string_view english;
};

Reason reasonOf(SaveFailure failure)
{
    switch (failure) {
    case SaveFailure::FolderNotMade:
        return { "папка не создаётся", "its folder could not be made" };
    case SaveFailure::ReadFailed:
        return { "файл не читается", "the file could not be read" };
    case SaveFailure::WriteFailed:
        return { "файл не записывается", "the file could not be written" };
    case SaveFailure::LockBusy:
        return { "файл занят другой программой", "another program holds its lock" };
    case SaveFailure::TooLarge:
        return { "файл стал бы слишком большим", "the file would grow too large" };
    }
    return { "?", "?" };
}

}

void setFailedSaveReporter(FailedSaveReporter reporter)
{
    installedReporter() = std::move(reporter);
}

void reportFailedSave(FailedSave const& failed)
{
    if (auto const& reporter = installedReporter())
        reporter(failed);
}

std::optional<SaveFailure> saveFailureOf(StoreStatus status)
{
    switch (status) {
    case StoreStatus::ReadFailed:
        return SaveFailure::ReadFailed;
    case StoreStatus::WriteFailed:
        return SaveFailure::WriteFailed;
    case StoreStatus::LockBusy:
        return SaveFailure::LockBusy;
    case StoreStatus::TooLarge:
        return SaveFailure::TooLarge;
    case StoreStatus::Ok:
    case StoreStatus::InvalidName:
    case StoreStatus::KeyClosed:
        return std::nullopt;
    }
    return std::nullopt;
}

std::string failedSaveMessage(std::string_view programName, FailedSave const& failed)
{
    Reason const reason = reasonOf(failed.reason);
    std::string line(programName);
    line += ": ";
    line += failed.file.string();
    line += ": настройки не сохранены: ";
    line += reason.russian;
    line += " / settings not saved: ";
    line += reason.english;
    return line;
}

}
