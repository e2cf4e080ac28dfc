#include "store/RegistryKey.h"
#include "store/SaveReport.h"
#include "store/SettingsFile.h"
#include "store/SettingsMedium.h"
#include "store/StoreMemory.h"

#include <algorithm>
#include <utility>

namespace store {

std::optional<RegistryDocument> readRegistryFile(std::filesystem::path const& file)
{
    auto content = readSettingsFile(file);
    if (content.state != FileState::Read)
        return std::nullopt;
    return std::move(content.document);
}

StoreStatus replaceFileAtomically(std::filesystem::path const& file, std::string_view text)
{
    if (text.size() > maxSettingsFileSize)
        return StoreStatus::TooLarge;
    if (!makeFolders(folderOf(file)))
        return StoreStatus::WriteFailed;
    FolderLock const lock(folderOf(file));
    if (lock.outcome() == FolderLock::Outcome::Busy)
        return StoreStatus::LockBusy;
    if (lock.outcome() == FolderLock::Outcome::Failed)
        return StoreStatus::WriteFailed;
    removeLeftTemporaries(file);
    return writeThroughTemporary(file, text, replacementMode(regularFileMode(file))) == WriteOutcome::Written
        ? StoreStatus::Ok
        : StoreStatus::WriteFailed;
}

RegistryKey::RegistryKey(std::filesystem::path file, std::string fullPath, KeySection snapshot, KeyOrigin origin)
    : RegistryKey(fileMedium(std::move(file)), std::move(fullPath), std::move(snapshot), origin, nullptr, Snapshot::FromFile)
{
}

RegistryKey::RegistryKey(std::shared_ptr<SettingsMedium const> medium, std::string fullPath, KeySection snapshot,
    KeyOrigin origin, std::shared_ptr<StoreMemory> memory, Snapshot kind)
    : m_medium(std::move(medium))
    , m_values(std::move(snapshot))
    , m_memory(std::move(memory))
    , m_origin(origin)
    , m_snapshot(kind)
{
    m_values.path = std::move(fullPath);
}

RegistryKey::RegistryKey(RegistryKey&& other) noexcept
    : m_medium(std::move(other.m_medium))
    , m_values(std::move(other.m_values))
    , m_set(std::move(other.m_set))
    , m_memory(std::move(other.m_memory))
    , m_origin(other.m_origin)
    , m_snapshot(other.m_snapshot)
    , m_open(std::exchange(other.m_open, false))
{
}

RegistryKey& RegistryKey::operator=(RegistryKey&& other) noexcept
{
    if (this != &other) {
        (void)close();
        m_medium = std::move(other.m_medium);
        m_values = std::move(other.m_values);
        m_set = std::move(other.m_set);
        m_memory = std::move(other.m_memory);
        m_origin = other.m_origin;
        m_snapshot = other.m_snapshot;
        m_open = std::exchange(other.m_open, false);
    }
    return *this;
}

RegistryKey::~RegistryKey()
{
    (void)close();
}

std::optional<RegistryValue> RegistryKey::queryValue(std::string_view name) const
{
    if (!m_open)
        return std::nullopt;
    if (auto const* set = m_set.findValue(name))
        return set->value;
    auto const* found = m_values.findValue(name);
    std::optional<RegistryValue> value;
    if (found)
        value = found->value;
    // What the program reads is what it will hand back unchanged: the store
    // must know it to tell a choice from an echo.
    if (m_memory && m_snapshot == Snapshot::FromFile)
        m_memory->noteShown(m_values.path, name, value);
    return value;
}

std::optional<std::uint8_t> RegistryKey::queryByte(std::string_view name, ValueType type) const
{
    auto const value = queryValue(name);
    if (!value || value->type != type || value->data.size() != 1)
        return std::nullopt;
    return value->data.front();
}

StoreStatus RegistryKey::setValue(std::string_view name, RegistryValue value)
{
    if (!m_open)
        return StoreStatus::KeyClosed;
    if (!isValidValueName(name))
        return StoreStatus::InvalidName;
    m_set.setValue(name, std::move(value));
    return StoreStatus::Ok;
}

StoreStatus RegistryKey::setByte(std::string_view name, ValueType type, std::uint8_t byte)
{
    return setValue(name, RegistryValue { type, { byte } });
}

StoreStatus RegistryKey::close()
{
    if (!m_open)
        return StoreStatus::KeyClosed;
    m_open = false;
    if (m_origin == KeyOrigin::Existing && m_set.values.empty())
        return StoreStatus::Ok;
    // A key of no store: every value set is a change of its own.
    StoreStatus const status = m_memory ? m_memory->save(*m_medium, m_values.path, m_origin, m_set.values)
                                        : StoreMemory {}.save(*m_medium, m_values.path, m_origin, m_set.values);
    if (auto const failure = saveFailureOf(status))
        reportFailedSave({ m_medium->name(), *failure });
    return status;
}

}
