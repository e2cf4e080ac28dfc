#include "store/SettingsMedium.h"
#include "store/SettingsFile.h"

#include <utility>

namespace store {

FileContent contentOfText(std::string_view text, std::optional<unsigned> mode)
{
    if (text.size() > maxSettingsFileSize)
        return { FileState::Unusable, {}, mode };
    auto document = parseRegistryText(text);
    if (!document)
        return { FileState::Unusable, {}, mode };
    return { FileState::Read, std::move(*document), mode };
}

namespace {

// The settings file on disk, shared with every other program that keeps its
// settings in it: each save takes the folder's lock and writes through a
// temporary renamed into place.
class FileMedium final : public SettingsMedium {
public:
    explicit FileMedium(std::filesystem::path file)
        : m_file(std::move(file))
    {
    }

    std::filesystem::path name() const override { return m_file; }
    std::optional<std::filesystem::path> file() const override { return m_file; }
    FileContent read() const override { return readSettingsFile(m_file); }
    bool canSave() const override { return makeFolders(folderOf(m_file)); }

    SaveAccess beginSave() const override
    {
        auto const folder = folderOf(m_file);
        if (!makeFolders(folder))
            return { StoreStatus::WriteFailed, nullptr };
        auto lock = std::make_shared<FolderLock>(folder);
        if (lock->outcome() == FolderLock::Outcome::Busy)
            return { StoreStatus::LockBusy, nullptr };
        if (lock->outcome() == FolderLock::Outcome::Failed)
            return { StoreStatus::WriteFailed, nullptr };
        removeLeftTemporaries(m_file);
        return { StoreStatus::Ok, std::move(lock) };
    }

    WriteOutcome write(std::string_view text, FileContent const& before) const override
    {
        return writeThroughTemporary(m_file, text, replacementMode(before.mode));
    }

private:
    std::filesystem::path m_file;
};

}

std::shared_ptr<SettingsMedium const> fileMedium(std::filesystem::path file)
{
    return std::make_shared<FileMedium>(std::move(file));
}

}
