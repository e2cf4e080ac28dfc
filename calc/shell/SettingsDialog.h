#pragma once

#include "Settings.h"

#include "ui/Dialog.h"

#include <span>

namespace Kestrom {

// Dialog 130, "Настройки": a radio group of three units for each of aircraft
// speed, wind speed, distance and time, and the check box "Очищать поле
// ввода". A click stores its choice at once, so however the dialog closes
// what was clicked holds; there is no cancelling.
class SettingsDialog final : public ui::Dialog {
public:
    SettingsDialog(ui::FrameWindow& owner, Settings settings);

    Settings const& settings() const { return m_settings; }

private:
    static std::span<ui::MessageEntry const> messageTable();

    void OnInitDialog();
    void OnSpeedKilometresPerHour() { m_settings.speedCode = 1000; }
    void OnSpeedMetresPerSecond() { m_settings.speedCode = 1001; }
    void OnSpeedKnots() { m_settings.speedCode = 1002; }
    void OnWindKilometresPerHour() { m_settings.windCode = 1003; }
    void OnWindMetresPerSecond() { m_settings.windCode = 1004; }
    void OnWindKnots() { m_settings.windCode = 1005; }
    void OnDistanceKilometres() { m_settings.distanceCode = 1006; }
    void OnDistanceMetres() { m_settings.distanceCode = 1007; }
    void OnDistanceMiles() { m_settings.distanceCode = 1008; }
    void OnTimeHours() { m_settings.timeCode = 1009; }
    void OnTimeMinutes() { m_settings.timeCode = 1010; }
    void OnTimeSeconds() { m_settings.timeCode = 1011; }
    void OnClearEntry();

    Settings m_settings;
};

}
