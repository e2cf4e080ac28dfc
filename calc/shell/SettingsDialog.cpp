#include "SettingsDialog.h"

#include "Commands.h"

namespace Kestrom {

SettingsDialog::SettingsDialog(ui::FrameWindow& owner, Settings settings)
    : Dialog(owner, settingsDialogTemplate, messageTable())
    , m_settings(settings)
{
}

std::span<ui::MessageEntry const> SettingsDialog::messageTable()
{
    static constexpr ui::MessageEntry table[] = {
        ui::onInitDialog<&SettingsDialog::OnInitDialog>(),
        ui::onClicked<&SettingsDialog::OnSpeedKilometresPerHour>(Control::speedKilometresPerHour),
        ui::onClicked<&SettingsDialog::OnSpeedMetresPerSecond>(Control::speedMetresPerSecond),
        ui::onClicked<&SettingsDialog::OnSpeedKnots>(Control::speedKnots),
        ui::onClicked<&SettingsDialog::OnWindKilometresPerHour>(Control::windKilometresPerHour),
        ui::onClicked<&SettingsDialog::OnWindMetresPerSecond>(Control::windMetresPerSecond),
        ui::onClicked<&SettingsDialog::OnWindKnots>(Control::windKnots),
        ui::onClicked<&SettingsDialog::OnDistanceKilometres>(Control::distanceKilometres),
        ui::onClicked<&SettingsDialog::OnDistanceMetres>(Control::distanceMetres),
        ui::onClicked<&SettingsDialog::OnDistanceMiles>(Control::distanceMiles),
        ui::onClicked<&SettingsDialog::OnTimeHours>(Control::timeHours),
        ui::onClicked<&SettingsDialog::OnTimeMinutes>(Control::timeMinutes),
        ui::onClicked<&SettingsDialog::OnTimeSeconds>(Control::timeSeconds),
        ui::onClicked<&SettingsDialog::OnClearEntry>(Control::clearEntryBox),
    };
    return table;
}

void SettingsDialog::OnInitDialog()
{
    // The button whose identifier is the code stands for it.
    checkRadioButton(Control::speedKilometresPerHour, Control::speedKnots, m_settings.speedCode);
    checkRadioButton(Control::distanceKilometres, Control::distanceMiles, m_settings.distanceCode);
    checkRadioButton(Control::windKilometresPerHour, Control::windKnots, m_settings.windCode);
    checkRadioButton(Control::timeHours, Control::timeSeconds, m_settings.timeCode);
    setCheck(Control::clearEntryBox, ui::checkedIf(m_settings.clearEntry));
}

void SettingsDialog::OnClearEntry()
{
    m_settings.clearEntry = isChecked(Control::clearEntryBox);
}

}
