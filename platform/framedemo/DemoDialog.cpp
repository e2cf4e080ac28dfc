#include "DemoDialog.h"

namespace framedemo {

DemoDialog::DemoDialog(ui::FrameWindow& owner, DemoSettings settings)
    : Dialog(owner, 130, messageTable())
    , m_settings(settings)
{
}

std::span<ui::MessageEntry const> DemoDialog::messageTable()
{
    static constexpr ui::MessageEntry table[] = {
        ui::onInitDialog<&DemoDialog::OnInitDialog>(),
        ui::onClicked<&DemoDialog::OnSpeed1000>(1000),
        ui::onClicked<&DemoDialog::OnSpeed1001>(1001),
        ui::onClicked<&DemoDialog::OnSpeed1002>(1002),
        ui::onClicked<&DemoDialog::OnWind1003>(1003),
        ui::onClicked<&DemoDialog::OnWind1004>(1004),
        ui::onClicked<&DemoDialog::OnWind1005>(1005),
        ui::onClicked<&DemoDialog::OnDistance1006>(1006),
        ui::onClicked<&DemoDialog::OnDistance1007>(1007),
        ui::onClicked<&DemoDialog::OnDistance1008>(1008),
        ui::onClicked<&DemoDialog::OnTime1009>(1009),
        ui::onClicked<&DemoDialog::OnTime1010>(1010),
        ui::onClicked<&DemoDialog::OnTime1011>(1011),
        ui::onClicked<&DemoDialog::OnClear>(1016),
    };
    return table;
}

void DemoDialog::OnInitDialog()
{
    checkRadioButton(1000, 1002, m_settings.speed);
    checkRadioButton(1006, 1008, m_settings.distance);
    checkRadioButton(1003, 1005, m_settings.wind);
    checkRadioButton(1009, 1011, m_settings.time);
    setCheck(1016, ui::checkedIf(m_settings.clear == 1));
}

}
