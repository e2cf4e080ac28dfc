#include "store/SettingsStore.h"
#include "base/Assert.h"
#include "store/SaveReport.h"
#include "store/SettingsMedium.h"
#include "store/StoreMemory.h"

#include <utility>

namespace store {

std::optional<std::filesystem::path> configFolderByXdg(char const* xdgConfigHome, char const* home)
{
    // A relative XDG_CONFIG_HOME is to be ignored, as if it were unset.
    if (xdgConfigHome && *xdgConfigHome == '/')
        return std::filesystem::path(xdgConfigHome);
    // A relative HOME would put the file wherever the program was started.
    if (home && *home == '/')
        return std::filesystem::path(home) / ".config";
    return std::nullopt;
}

std::optional<std::filesystem::path> cacheFolderByXdg(char const* xdgCacheHome, char const* home)
{
    if (xdgCacheHome && *xdgCacheHome == '/')
        return std::filesystem::path(xdgCacheHome);
    if (home && *home == '/')
        return std::filesystem::path(home) / ".cache";
    return std::nullopt;
}

namespace {

std::string fullKeyPath(std::string_view subKey)
{
    std::string path(currentUserHive);
    path += '\\';
    path += subKey;
    return path;
}

// The text as it is now; a read the system failed is tried once more, since
// a key that does not read is not written for the rest of the run.
FileContent readForKey(SettingsMedium const& medium)
{
    auto content = medium.read();
    if (content.state == FileState::Failed)
        content = medium.read();
    return content;
}

}

SettingsStore SettingsStore::inFolder(std::optional<std::filesystem::path> const& folder, std::string_view programName)
{
    if (!folder || programName.empty())
        return none();
    return SettingsStore(*folder / std::string(programName) / "settings.reg");
}

SettingsStore::SettingsStore(std::optional<std::filesystem::path> file)
    : SettingsStore(file ? fileMedium(std::move(*file)) : nullptr)
{
}

SettingsStore::SettingsStore(std::shared_ptr<SettingsMedium const> medium)
    : m_medium(std::move(medium))
    , m_memory(std::make_shared<StoreMemory>())
{
}

SettingsStore SettingsStore::none() { return SettingsStore(std::shared_ptr<SettingsMedium const> {}); }

SettingsStore SettingsStore::overText(std::shared_ptr<SettingsText> text)
{
    NAVKIT_ASSERT(text);
    return SettingsStore(textMedium(std::move(text)));
}

std::optional<std::filesystem::path> SettingsStore::file() const
{
    return m_medium ? m_medium->file() : std::nullopt;
}

void SettingsStore::setSaveObserver(std::function<void()> observer) { m_memory->setSaveObserver(std::move(observer)); }

std::optional<RegistryKey> SettingsStore::openKey(std::string_view subKey) const
{
    if (!m_medium || !isValidKeyPath(subKey))
        return std::nullopt;
    auto const path = fullKeyPath(subKey);
    auto const content = readForKey(*m_medium);
    if (content.state == FileState::Failed) {
        // The program goes on with its defaults, which are no choice of the
        // user's: they must never go over what the file holds.
        m_memory->noteUnreadable(path);
        return std::nullopt;
    }
    if (content.state != FileState::Read || !content.document.keyExists(path))
        return std::nullopt;
    auto const* section = content.document.findKey(path);
    return RegistryKey(m_medium, path, section ? *section : KeySection {}, KeyOrigin::Existing, m_memory,
        RegistryKey::Snapshot::FromFile);
}

std::optional<RegistryKey> SettingsStore::createKey(std::string_view subKey) const
{
    if (!m_medium || !isValidKeyPath(subKey))
        return std::nullopt;
    if (!m_medium->canSave()) {
        // Nothing can be saved; the key would be written on closing.
        reportFailedSave({ m_medium->name(), SaveFailure::FolderNotMade });
        return std::nullopt;
    }
    auto const path = fullKeyPath(subKey);
    auto const content = readForKey(*m_medium);
    KeySection const* section = content.state == FileState::Read ? content.document.findKey(path) : nullptr;
    // A key with a section of its own needs no write to exist; a new one, or
    // one that only has descendants, is written when it is closed. Whether it
    // is there after all is decided by the save, on the file as it is then.
    auto const origin = section ? KeyOrigin::Existing : KeyOrigin::Created;
    auto const kind = content.state == FileState::Failed ? RegistryKey::Snapshot::NotKnown : RegistryKey::Snapshot::FromFile;
    return RegistryKey(m_medium, path, section ? *section : KeySection {}, origin, m_memory, kind);
}

}
