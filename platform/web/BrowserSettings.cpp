#include "web/BrowserSettings.h"

#include "desktop/DesktopSettings.h"
#include "gfx/FontSource.h"
#include "store/RegistryKey.h"
#include "store/RegistryText.h"
#include "store/SettingsText.h"
#include "ui/ProgramDescription.h"
#include "web/BrowserCalls.h"

#include <utility>

namespace web {

namespace {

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

void takeInGlyphAtlas()
{
    // The atlas's own checksum is not worked out again over bytes the page
    // has hashed: at the start that is most of the atlas's reading.
    gfx::useFontAtlasBytes(takeGlyphAtlas(), pageCheckedFilesByHash() ? gfx::AtlasChecksum::CheckedByHost : gfx::AtlasChecksum::Check);
}

// Whatever the storage holds goes to the stores as a file's bytes would: a
// store takes what parses and ignores the rest, so a foreign or broken item
// gives the defaults, and the next save writes it anew and whole.
BrowserSettings::BrowserSettings(ui::ProgramDescription const& program)
    : m_program(program.name)
    , m_hostKey(program.desktopSettingsKey)
    , m_text(std::make_shared<store::SettingsText>(readLocalStorage(settingsStorageKey(program.name))))
    , m_store(store::SettingsStore::overText(m_text))
    , m_programStore(store::SettingsStore::overText(m_text))
    , m_kept(m_text->text().value_or(""))
{
    m_store.setSaveObserver([this] { m_saved = true; });
    m_programStore.setSaveObserver([this] { m_saved = true; });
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
    if (!std::exchange(m_saved, false) && !m_storageChanged)
        return false;
    auto const mine = m_text->text().value_or("");
    if (mine == m_kept && !m_storageChanged)
        return false;
    m_storageChanged = false;
    // Read again now, not when the other tab's change was announced: the
    // storage may have moved on since.
    auto const key = settingsStorageKey(m_program);
    auto const theirs = readLocalStorage(key).value_or("");
    // With nothing changed here the other tab's text is taken as it stands.
    auto const merged = mine == m_kept ? theirs : mergeSettingsText(m_kept, mine, theirs);
    // Text the stores' reader would refuse is not taken in, as a file of it
    // would not have been written.
    if (merged != mine && merged.size() <= store::maxSettingsFileSize)
        m_text->setText(merged);
    if (merged != theirs)
        writeLocalStorage(key, merged);
    m_kept = merged;
    return merged != mine;
}

}
