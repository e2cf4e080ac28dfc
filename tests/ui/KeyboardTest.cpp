#include "DemoFixture.h"
#include "PlaybackRun.h"
#include "ui/Dialog.h"
#include "ui/MessageBoxRunner.h"
#include "ui/ModalSession.h"
#include "ui/Theme.h"

#include <string>

namespace uitest {
namespace {

// Keys against the taps and commands they stand for: both scripts, played
// from the start, must print the same (message boxes, disabled commands and
// the state dumped at the end).
struct KeysAndClicks {
    char const* name;
    char const* keys;
    char const* clicks;
};

class KeysStandForClicks : public ::testing::TestWithParam<KeysAndClicks> { };

TEST_P(KeysStandForClicks, AndLeaveTheSameState)
{
    auto byKeys = navkit::test::runPlayback(framedemoProgram(), std::string(GetParam().keys) + "\ndump\n");
    auto byClicks = navkit::test::runPlayback(framedemoProgram(), std::string(GetParam().clicks) + "\ndump\n");
    ASSERT_EQ(byKeys.status, 0) << byKeys.err;
    ASSERT_EQ(byClicks.status, 0) << byClicks.err;
    EXPECT_EQ(byKeys.err, "");
    EXPECT_EQ(byKeys.out, byClicks.out);
}

// The settings dialog opens with speed 1001, wind 1004, distance 1006, time
// 1011 and the check box clear. Its tab stops, in template order: the speed
// group, the wind group, the time group, the distance group, the check box.
INSTANTIATE_TEST_SUITE_P(Dialog, KeysStandForClicks,
    ::testing::Values(KeysAndClicks { "ReturnClosesAsTheCloseBox", "dialog key:Return\ncmd 0x8012", "dialog\ncmd 0x8012" },
        KeysAndClicks { "DownChecksTheNextOfTheGroup", "dialog key:Down\ncmd 0x8012", "dialog 1002\ncmd 0x8012" },
        KeysAndClicks { "UpChecksThePrevious", "dialog key:Up\ncmd 0x8012", "dialog 1000\ncmd 0x8012" },
        KeysAndClicks { "ArrowsWrapInTheGroup", "dialog key:Right key:Right\ncmd 0x8012", "dialog 1000\ncmd 0x8012" },
        KeysAndClicks { "TabReachesTheWindGroup", "dialog key:Tab key:Down\ncmd 0x8012", "dialog 1005\ncmd 0x8012" },
        KeysAndClicks { "TabFollowsTemplateOrder", "dialog key:Tab key:Tab key:Left key:Tab key:Down\ncmd 0x8012",
            "dialog 1010 1007\ncmd 0x8012" },
        KeysAndClicks { "SpaceTogglesTheCheckBox", "dialog key:Tab key:Tab key:Tab key:Tab key:space\ncmd 0x8012",
            "dialog 1016\ncmd 0x8012" },
        KeysAndClicks { "ShiftTabGoesBackRound", "dialog key:shift+Tab key:space key:space key:space\ncmd 0x8012",
            "dialog 1016\ncmd 0x8012" },
        KeysAndClicks { "TabWrapsToTheFirstGroup", "dialog key:Tab key:Tab key:Tab key:Tab key:Tab key:Down\ncmd 0x8012",
            "dialog 1002\ncmd 0x8012" },
        // A stop of a group is its checked button, wherever that is.
        KeysAndClicks { "TheGroupStopIsItsCheckedButton", "dialog 1008 key:shift+Tab key:shift+Tab key:Down\ncmd 0x8012",
            "dialog 1008 1006\ncmd 0x8012" },
        KeysAndClicks { "KeysAndClicksMix", "dialog 1000 key:Down 1016 key:Return 1003\ncmd 0x8012", "dialog 1001 1016\ncmd 0x8012" }),
    [](auto const& info) { return std::string(info.param.name); });

// Escape in a dialog without a Cancel button ends it as cancelled, after
// clicks and keys alike: the settings stay as the dialog opened with them.
// Return and the close box keep the clicks.
TEST(DialogEscape, LeavesTheSettingsAsOpened)
{
    struct Case {
        char const* script;
        char const* settings;
        char const* result;
    };
    Case const cases[] = {
        { "dialog key:Escape", "[1001,1004,1006,1011,0]", "cancel" },
        { "dialog 1000 1008 1016 key:Escape", "[1001,1004,1006,1011,0]", "cancel" },
        { "dialog key:Down key:Tab key:Down key:Escape", "[1001,1004,1006,1011,0]", "cancel" },
        { "dialog 1000 1008 1016 key:Return", "[1000,1004,1008,1011,1]", "ok" },
        { "dialog 1000 1008 1016", "[1000,1004,1008,1011,1]", "ok" },
    };
    for (Case const& c : cases) {
        auto run = navkit::test::runPlayback(framedemoProgram(), std::string(c.script) + "\ncmd 0x8012\ndump\n");
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find(std::string("\"settings\":") + c.settings), std::string::npos) << c.script << '\n'
                                                                                              << run.out;
        EXPECT_NE(run.out.find(std::string("\"dialog\":\"") + c.result + '"'), std::string::npos) << c.script;
    }
}

// The Yes/No question of "Hовый" and the OK box of "O программе...". The focus
// starts on the first button.
INSTANTIATE_TEST_SUITE_P(MessageBox, KeysStandForClicks,
    ::testing::Values(KeysAndClicks { "ReturnPressesTheFirstButton", "tap 100 100\nanswer key:Return\ncmd 0x8015", "tap 100 100\nanswer yes\ncmd 0x8015" },
        KeysAndClicks { "EscapeSaysNo", "tap 100 100\nanswer key:Escape\ncmd 0x8015", "tap 100 100\nanswer no\ncmd 0x8015" },
        KeysAndClicks { "TabThenReturnSaysNo", "answer key:Tab key:Return\ncmd 0x8015", "answer no\ncmd 0x8015" },
        KeysAndClicks { "RightThenSpaceSaysNo", "answer key:Right key:space\ncmd 0x8015", "answer no\ncmd 0x8015" },
        KeysAndClicks { "TabWrapsRound", "answer key:Tab key:shift+Tab key:Left key:Left key:Return\ncmd 0x8015",
            "answer yes\ncmd 0x8015" },
        KeysAndClicks { "KeysThatChooseNothingLeaveTheDefault", "answer key:Tab\ncmd 0x8015", "answer no\ncmd 0x8015" },
        KeysAndClicks { "EscapeClosesAnOkBox", "answer key:Escape\ncmd 0x8016", "answer ok\ncmd 0x8016" }),
    [](auto const& info) { return std::string(info.param.name); });

// Alt alone opens "Файл"; Left and Right go round the two menus, Up and Down
// over what can be chosen ("Только с сеткой" is disabled without the grid,
// separators are passed), Return chooses, Escape and Alt close. The clicks
// open "Вид" with a tap wherever the keys open it, since an opening menu
// asks the enable rules (and the dump counts how often).
INSTANTIATE_TEST_SUITE_P(Menu, KeysStandForClicks,
    ::testing::Values(KeysAndClicks { "AltRightDownReturn", "key Alt_L\nkey Right\nkey Down\nkey Return", "tap 45 281\ncmd 0x8021" },
        KeysAndClicks { "LeftWrapsToTheLastMenu", "key Alt_L\nkey Left\nkey Return", "tap 45 281\ncmd 0x8020" },
        KeysAndClicks { "UpWrapsToTheLastItem", "key Alt_L\nkey Right\nkey Up\nkey Return", "tap 45 281\ncmd 0x8027" },
        KeysAndClicks { "DownPassesDisabledItemsAndSeparators", "key Alt_L\nkey Right\nkey Down\nkey Down\nkey Return",
            "tap 45 281\ncmd 0x8026" },
        KeysAndClicks { "AnEnabledItemIsNotPassed", "cmd 0x8021\nkey Alt_L\nkey Right\nkey Down\nkey Down\nkey Return",
            "cmd 0x8021\ntap 45 281\ncmd 0x8022" },
        KeysAndClicks { "EscapeCloses", "key Alt_L\nkey Escape\nkey Return", "" },
        KeysAndClicks { "AltAgainCloses", "key Alt_L\nkey Alt_L\nkey Return", "" },
        // An open menu takes the keys: the digit moves no square.
        KeysAndClicks { "AnOpenMenuTakesTheKeys", "key Alt_L\nkey 6\ntext 6\nkey Escape", "" },
        // Alt held with another key is no Alt alone.
        KeysAndClicks { "AltWithAKeyOpensNothing", "key alt+6\nkey Return", "" },
        KeysAndClicks { "ReturnChoosesAndTheBoxTakesKeysToo", "answer key:Return\nkey Alt_L\nkey Return", "answer yes\ncmd 0x8015" },
        KeysAndClicks { "DownToTheNextItem", "key Alt_L\nkey Down\nkey Return", "cmd 0x8016" }),
    [](auto const& info) { return std::string(info.param.name); });

// The focus shows as a dotted frame only once a key has been used in the
// dialog: before, the dialog looks as a stylus user sees it.
TEST_F(DemoTest, TheDialogDrawsItsFocusOnceAKeyIsUsed)
{
    gfx::Bitmap beforeKeys, afterShift, afterTab;
    gfx::Rect windLabel;
    host.setModalHandler([&](ui::ModalSession& session) {
        auto& dialog = static_cast<ui::DialogSession&>(session);
        windLabel = dialog.dialog().controlScreenRect(1004);
        beforeKeys = host.shell().screen();
        host.key({ ui::keys::Shift_L });
        afterShift = host.shell().screen();
        host.key({ ui::keys::Tab });
        afterTab = host.shell().screen();
    });
    host.command(framedemo::command::settings);
    ASSERT_FALSE(windLabel.isEmpty());
    // Shift moved nothing, but it was a key: the focus shows on the first stop.
    EXPECT_NE(beforeKeys, afterShift);
    // Tab took it to the wind group's checked button: every pixel that
    // changed lies round that button's label.
    for (int y = 0; y < afterTab.size().height; ++y) {
        for (int x = 0; x < afterTab.size().width; ++x) {
            gfx::Point p { x, y };
            if (afterTab.pixel(p) != beforeKeys.pixel(p)) {
                EXPECT_TRUE(windLabel.contains(p)) << x << " " << y;
            }
        }
    }
    EXPECT_NE(afterTab, beforeKeys);
}

TEST_F(DemoTest, TheMessageBoxDrawsItsFocusOnceAKeyIsUsed)
{
    gfx::Bitmap beforeKeys, afterTab;
    gfx::Rect box;
    host.setModalHandler([&](ui::ModalSession& session) {
        box = dynamic_cast<ui::MessageBoxRunner&>(session).boxRect();
        beforeKeys = host.shell().screen();
        host.key({ ui::keys::Tab });
        afterTab = host.shell().screen();
    });
    host.command(framedemo::command::reset);
    // "Нет", the right of the two buttons, has the focus: its frame's dots
    // are all that changed, in the right half of the box's button row.
    int changed = 0;
    for (int y = 0; y < afterTab.size().height; ++y) {
        for (int x = 0; x < afterTab.size().width; ++x) {
            gfx::Point p { x, y };
            if (afterTab.pixel(p) == beforeKeys.pixel(p))
                continue;
            ++changed;
            EXPECT_EQ(afterTab.pixel(p), ui::theme::text);
            EXPECT_GE(x, box.left() + box.width() / 2);
            EXPECT_GE(y, box.bottom() - 12 - ui::MessageBoxRunner::buttonHeight);
        }
    }
    EXPECT_GT(changed, 20);
}

}
}
