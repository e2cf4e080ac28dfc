#pragma once

#include "DemoFrame.h"
#include "ui/Dialog.h"

namespace framedemo {

// Dialog 130: four radio groups of three buttons and a check box, which
// write the chosen identifiers into the settings as they are clicked.
class DemoDialog final : public ui::Dialog {
public:
    DemoDialog(ui::FrameWindow& owner, DemoSettings settings);

    DemoSettings const& settings() const { return m_settings; }

private:
    static std::span<ui::MessageEntry const> messageTable();

    void OnInitDialog();
    void OnSpeed1000() { m_settings.speed = 1000; }
    void OnSpeed1001() { m_settings.speed = 1001; }
    void OnSpeed1002() { m_settings.speed = 1002; }
    void OnWind1003() { m_settings.wind = 1003; }
    void OnWind1004() { m_settings.wind = 1004; }
    void OnWind1005() { m_settings.wind = 1005; }
    void OnDistance1006() { m_settings.distance = 1006; }
    void OnDistance1007() { m_settings.distance = 1007; }
    void OnDistance1008() { m_settings.distance = 1008; }
    void OnTime1009() { m_settings.time = 1009; }
    void OnTime1010() { m_settings.time = 1010; }
    void OnTime1011() { m_settings.time = 1011; }
    void OnClear() { m_settings.clear = isChecked(1016) ? 1 : 0; }

    DemoSettings m_settings;
};

}
