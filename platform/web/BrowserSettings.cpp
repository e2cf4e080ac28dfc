#include "web/BrowserSettings.h"

#include "base/WholeFile.h"
#include "desktop/DesktopSettings.h"
#include "gfx/FontSource.h"
#include "store/RegistryText.h"
#include "ui/ProgramDescription.h"
#include "web/BrowserCalls.h"

#include <system_error>
#include <utility>

namespace web {

namespace {

// Where the settings stores look, in the in-memory file system.
constexpr char const* configFolder = "/navkit/config";

store::SettingsStore storeOf(std::string_view program) { return store::SettingsStore::inFolder(configFolder, program); }

store::RegistryDocument documentOf(std::string_view text)
{
    return store::parseRegistryText(text).value_or(store::RegistryDocument {});
}

}

std::string mergeSettingsText(std::string_view base, std::string_view mine, std::string_view theirs)
{
    auto const before = documentOf(base);
    auto const changed = documentOf(mine);
    auto merged = documentOf(theirs);
    for (auto const& key : changed.keys) {
        auto const* old = before.findKey(key.path);
        auto& into = merged.findOrAddKey(key.path);
        for (auto const& value : key.values) {
            auto const* was = old ? old->findValue(value.name) : nullptr;
            if (!was || was->value != value.value)
                into.setValue(value.name, value.value);
        }
    }
    return store::formatRegistryText(merged);
}

std::string settingsStorageKey(std::string_view program) { return "navkit:" + std::string(program) + ":settings.reg"; }

void prepareBrowserFiles(ui::ProgramDescription const& program)
{
    // The atlas's own checksum is not worked out again over bytes the page
    // has hashed: at the start that is most of the atlas's reading. Its bytes
    // go straight into the program's memory, through no file.
    gfx::useFontAtlasBytes(takeGlyphAtlas(), pageCheckedFilesByHash() ? gfx::AtlasChecksum::CheckedByHost : gfx::AtlasChecksum::Check);
    auto const file = storeOf(program.name).file();
    auto const kept = readLocalStorage(settingsStorageKey(program.name));
    if (!file || !kept)
        return;
    // Whatever the storage holds goes to the store as a file would: the
    // store takes what parses and ignores the rest, so a foreign or broken
    // item gives the defaults, and the next save writes it anew and whole.
    std::error_code error;
    std::filesystem::create_directories(file->parent_path(), error);
    (void)navkit::writeWholeFile(*file, *kept);
}

BrowserSettings::BrowserSettings(ui::ProgramDescription const& program)
    : m_program(program.name)
    , m_hostKey(program.desktopSettingsKey)
    , m_store(storeOf(program.name))
    , m_programStore(storeOf(program.name))
{
    m_store.setSaveObserver([this] { m_saved = true; });
    m_programStore.setSaveObserver([this] { m_saved = true; });
    if (m_store.file())
        m_kept = navkit::readWholeFile(*m_store.file()).value_or("");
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

bool BrowserSettings::keepChanges()
{
    if (!m_store.file() || (!std::exchange(m_saved, false) && !m_storageChanged))
        return false;
    auto const mine = navkit::readWholeFile(*m_store.file()).value_or("");
    if (mine == m_kept && !m_storageChanged)
        return false;
    m_storageChanged = false;
    // Read again now, not when the other tab's change was announced: the
    // storage may have moved on since.
    auto const key = settingsStorageKey(m_program);
    auto const theirs = readLocalStorage(key).value_or("");
    // With nothing changed here the other tab's text is taken as it stands.
    auto const merged = mine == m_kept ? theirs : mergeSettingsText(m_kept, mine, theirs);
    if (merged != mine)
        (void)store::replaceFileAtomically(*m_store.file(), merged);
    if (merged != theirs)
        writeLocalStorage(key, merged);
    m_kept = merged;
    return merged != mine;
}

}
