#include "store/SettingsStore.h"

#include <cstdlib>

namespace store {

namespace {

std::optional<std::filesystem::path> configFolder()
{
    // A relative XDG_CONFIG_HOME is to be ignored, as if it were unset.
    if (char const* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/')
        return std::filesystem::path(xdg);
    if (char const* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".config";
    return std::nullopt;
}

std::string fullKeyPath(std::string_view subKey)
{
    std::string path(currentUserHive);
    path += '\\';
    path += subKey;
    return path;
}

}

SettingsStore SettingsStore::forProgram(std::string_view programName)
{
    auto folder = configFolder();
    if (!folder || programName.empty())
        return SettingsStore(std::nullopt);
    return SettingsStore(*folder / std::string(programName) / "settings.reg");
}

SettingsStore::SettingsStore(std::optional<std::filesystem::path> file)
    : m_file(std::move(file))
{
}

std::optional<RegistryKey> SettingsStore::openKey(std::string_view subKey) const
{
    if (!m_file || !isValidKeyPath(subKey))
        return std::nullopt;
    auto const document = readRegistryFile(*m_file);
    if (!document)
        return std::nullopt;
    auto const path = fullKeyPath(subKey);
    if (!document->keyExists(path))
        return std::nullopt;
    auto const* section = document->findKey(path);
    return RegistryKey(*m_file, path, section ? *section : KeySection {}, KeyOrigin::Existing);
}

std::optional<RegistryKey> SettingsStore::createKey(std::string_view subKey) const
{
    if (!m_file || !isValidKeyPath(subKey))
        return std::nullopt;
    std::error_code error;
    std::filesystem::create_directories(m_file->parent_path(), error);
    if (error)
        return std::nullopt;
    auto const path = fullKeyPath(subKey);
    auto const document = readRegistryFile(*m_file);
    KeySection const* section = document ? document->findKey(path) : nullptr;
    // A key with a section of its own needs no write to exist; a new one, or
    // one that only has descendants, is written when it is closed.
    auto const origin = section ? KeyOrigin::Existing : KeyOrigin::Created;
    return RegistryKey(*m_file, path, section ? *section : KeySection {}, origin);
}

}
