#include "store/SettingsMedium.h"
#include "store/SettingsFile.h"
#include "store/SettingsText.h"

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

// A text the host keeps: read, as a file's bytes would be, by the one
// reader of the format, and replaced whole.
class TextMedium final : public SettingsMedium {
public:
    explicit TextMedium(std::shared_ptr<SettingsText> text)
        : m_text(std::move(text))
    {
    }

    std::filesystem::path name() const override { return "settings.reg"; }
    std::optional<std::filesystem::path> file() const override { return std::nullopt; }

    FileContent read() const override
    {
        if (!m_text->text())
            return { FileState::Missing, {}, std::nullopt };
        return contentOfText(*m_text->text());
    }

    bool canSave() const override { return true; }
    SaveAccess beginSave() const override { return { StoreStatus::Ok, nullptr }; }

    WriteOutcome write(std::string_view text, FileContent const&) const override
    {
        m_text->setText(std::string(text));
        return WriteOutcome::Written;
    }

private:
    std::shared_ptr<SettingsText> m_text;
};

}

std::shared_ptr<SettingsMedium const> fileMedium(std::filesystem::path file)
{
    return std::make_shared<FileMedium>(std::move(file));
}

std::shared_ptr<SettingsMedium const> textMedium(std::shared_ptr<SettingsText> text)
{
    return std::make_shared<TextMedium>(std::move(text));
}

}
