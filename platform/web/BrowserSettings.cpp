#include "web/BrowserSettings.h"

#include "desktop/DesktopSettings.h"
#include "ui/ProgramDescription.h"
#include "web/BrowserCalls.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace web {

namespace {

// Where the page puts things (site/page.js writes the atlas) and where the
// settings store looks, in the in-memory file system.
constexpr char const* configFolder = "/navkit/config";

std::string atlasFile(std::string_view program) { return "/navkit/" + std::string(program) + ".atlas"; }

std::optional<std::string> readWholeFile(std::filesystem::path const& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}

std::string settingsStorageKey(std::string_view program) { return "navkit:" + std::string(program) + ":settings.reg"; }

void prepareBrowserFiles(ui::ProgramDescription const& program)
{
    setenv("XDG_CONFIG_HOME", configFolder, 1);
    setenv("NAVKIT_FONT_ATLAS", atlasFile(program.name).c_str(), 1);
    auto const file = store::SettingsStore::forProgram(program.name).file();
    auto const kept = readLocalStorage(settingsStorageKey(program.name));
    if (!file || !kept)
        return;
    // Whatever the storage holds goes to the store as a file would: the
    // store takes what parses and ignores the rest, so a foreign or broken
    // item gives the defaults, and the next save writes it anew and whole.
    std::error_code error;
    std::filesystem::create_directories(file->parent_path(), error);
    std::ofstream(*file, std::ios::binary | std::ios::trunc) << *kept;
}

BrowserSettings::BrowserSettings(ui::ProgramDescription const& program)
    : m_program(program.name)
    , m_hostKey(program.desktopSettingsKey)
    , m_store(store::SettingsStore::forProgram(program.name))
{
    if (m_store.file())
        m_kept = readWholeFile(*m_store.file()).value_or("");
}

bool BrowserSettings::night() const
{
    return !m_hostKey.empty() && desktop::loadDesktopSettings(m_store, m_hostKey).night;
}

void BrowserSettings::setNight(bool night)
{
    if (m_hostKey.empty())
        return;
    // The scale is the page's to choose; only the palette is remembered.
    auto settings = desktop::loadDesktopSettings(m_store, m_hostKey);
    settings.night = night;
    desktop::saveDesktopSettings(m_store, m_hostKey, settings);
}

void BrowserSettings::keepChanges()
{
    if (!m_store.file())
        return;
    auto const text = readWholeFile(*m_store.file());
    if (!text || *text == m_kept)
        return;
    m_kept = *text;
    writeLocalStorage(settingsStorageKey(m_program), m_kept);
}

}
