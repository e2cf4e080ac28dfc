#pragma once

#include "DemoFrame.h"
#include "FramedemoProgram.h"
#include "ui/CommandBar.h"
#include "ui/HeadlessHost.h"
#include "ui/Shell.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace uitest {

using Log = std::vector<std::string>;

inline gfx::Point centreOf(gfx::Rect rect)
{
    return { rect.left() + rect.width() / 2, rect.top() + rect.height() / 2 };
}

// The framework's test program in the headless host, started with the
// clock at 0 and an empty log.
class DemoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.start());
        frame().clearLog();
    }

    framedemo::DemoFrame& frame() { return static_cast<framedemo::DemoFrame&>(*host.shell().mainWindow()); }
    Log const& log() { return frame().log(); }
    ui::CommandBar const& bar() { return host.shell().commandBar(); }

    // Taps a pop-up's drop-down button of the command bar.
    void tapPopup(int popup) { host.tap(centreOf(bar().popupButtonRect(popup))); }
    void tapToolButton(ui::CommandId command) { host.tap(centreOf(bar().toolButtonRect(command))); }
    void tapMenuItem(int item) { host.tap(centreOf(bar().menuItemRect(item))); }

    ui::HeadlessHost host { framedemoProgram() };
};

// Items of the "Вид" pop-up, by position.
namespace viewMenu {
inline constexpr int popup = 1;
inline constexpr int timer = 0;
inline constexpr int grid = 1;
inline constexpr int onlyWithGrid = 2;
inline constexpr int withoutHandler = 3;
inline constexpr int separator = 4;
inline constexpr int oneShot = 5;
}

}
