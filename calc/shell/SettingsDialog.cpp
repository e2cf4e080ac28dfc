#include "SettingsDialog.h"

#include "Commands.h"

namespace Kestrom {

namespace {
constexpr ui::ControlId clearEntryBox = 1016;
}

SettingsDialog::SettingsDialog(ui::FrameWindow& owner, Settings settings)
    : Dialog(owner, settingsDialogTemplate, messageTable())
    , m_settings(settings)
{
}

std::span<ui::MessageEntry const> SettingsDialog::messageTable()
{
    static constexpr ui::MessageEntry table[] = {
        ui::onInitDialog<&SettingsDialog::OnInitDialog>(),
        ui::onClicked<&SettingsDialog::OnSpeedKilometresPerHour>(1000),
        ui::onClicked<&SettingsDialog::OnSpeedMetresPerSecond>(1001),
        ui::onClicked<&SettingsDialog::OnSpeedKnots>(1002),
        ui::onClicked<&SettingsDialog::OnWindKilometresPerHour>(1003),
        ui::onClicked<&SettingsDialog::OnWindMetresPerSecond>(1004),
        ui::onClicked<&SettingsDialog::OnWindKnots>(1005),
        ui::onClicked<&SettingsDialog::OnDistanceKilometres>(1006),
        ui::onClicked<&SettingsDialog::OnDistanceMetres>(1007),
        ui::onClicked<&SettingsDialog::OnDistanceMiles>(1008),
        ui::onClicked<&SettingsDialog::OnTimeHours>(1009),
        ui::onClicked<&SettingsDialog::OnTimeMinutes>(1010),
        ui::onClicked<&SettingsDialog::OnTimeSeconds>(1011),
        ui::onClicked<&SettingsDialog::OnClearEntry>(clearEntryBox),
    };
    return table;
}

void SettingsDialog::OnInitDialog()
{
    // The button whose identifier is the code stands for it.
    checkRadioButton(1000, 1002, m_settings.speedCode);
    checkRadioButton(1006, 1008, m_settings.distanceCode);
    checkRadioButton(1003, 1005, m_settings.windCode);
    checkRadioButton(1009, 1011, m_settings.timeCode);
    setCheck(clearEntryBox, ui::checkedIf(m_settings.clearEntry));
}

void SettingsDialog::OnClearEntry()
{
    m_settings.clearEntry = isChecked(clearEntryBox);
}

}
