#include "desktop/DesktopSettings.h"

#include "desktop/DesktopCommandLine.h"
#include "store/SettingsStore.h"

namespace desktop {

namespace {

constexpr std::string_view scaleValue = "Scale";
constexpr std::string_view nightValue = "Night";

}

DesktopSettings loadDesktopSettings(store::SettingsStore const& store, std::string_view key)
{
    DesktopSettings settings;
    auto const opened = store.openKey(key);
    if (!opened)
        return settings;
    if (auto scale = opened->queryByte(scaleValue, store::ValueType::Dword); scale && *scale >= smallestScale && *scale <= largestScale)
        settings.scale = int(*scale);
    if (auto night = opened->queryByte(nightValue, store::ValueType::Dword); night && *night <= 1)
        settings.night = *night == 1;
    return settings;
}

void saveDesktopSettings(store::SettingsStore const& store, std::string_view key, DesktopSettings const& settings)
{
    auto opened = store.createKey(key);
    if (!opened)
        return;
    if (settings.scale)
        (void)opened->setByte(scaleValue, store::ValueType::Dword, std::uint8_t(*settings.scale));
    (void)opened->setByte(nightValue, store::ValueType::Dword, settings.night ? 1 : 0);
    (void)opened->close();
}

}
