#include "DemoFixture.h"

namespace uitest {
namespace {

namespace command = framedemo::command;

TEST_F(DemoTest, TapReachesTheWindowAsDownThenUpAndRepaints)
{
    int changesBefore = host.screenChanges();
    host.tap({ 60, 100 });
    EXPECT_EQ(log(), (Log { "down 60 100", "up 60 100" }));
    EXPECT_GT(host.screenChanges(), changesBefore);
    // The paint after the down drew the marker at the tapped point.
    EXPECT_EQ(frame().surface().pixel({ 60, 100 }), (gfx::Color { 220, 30, 30 }));
    EXPECT_EQ(host.shell().screen().pixel({ 60, 100 }), (gfx::Color { 220, 30, 30 }));
}

TEST_F(DemoTest, ClientCoordinatesAreScreenCoordinatesAboveTheBar)
{
    host.tap({ 0, 0 });
    host.tap({ 239, 267 });
    EXPECT_EQ(log(), (Log { "down 0 0", "up 0 0", "down 239 267", "up 239 267" }));
}

TEST_F(DemoTest, CommandsRunOnlyWhenTheirRuleAllows)
{
    // No handler at all: the blank toolbar button and a menu item whose
    // enable handler says yes.
    EXPECT_EQ(host.command(command::blank), ui::CommandOutcome::Disabled);
    EXPECT_EQ(host.command(command::withoutHandler), ui::CommandOutcome::Disabled);
    EXPECT_EQ(host.command(0x7777), ui::CommandOutcome::Disabled);
    // Refused while the grid is off, carried once it is on.
    EXPECT_EQ(host.command(command::onlyWithGrid), ui::CommandOutcome::Disabled);
    EXPECT_EQ(host.command(command::toggleGrid), ui::CommandOutcome::Carried);
    EXPECT_EQ(host.command(command::onlyWithGrid), ui::CommandOutcome::Carried);
    EXPECT_EQ(log(), (Log { "grid on", "only with grid" }));
}

TEST_F(DemoTest, OpeningAMenuAsksTheEnableAndCheckHandlers)
{
    int asked = frame().gridRuleAsks();
    tapPopup(viewMenu::popup);
    ASSERT_TRUE(bar().isMenuOpen());
    EXPECT_EQ(frame().gridRuleAsks(), asked + 1);
    EXPECT_FALSE(bar().menuItemState(viewMenu::onlyWithGrid)->isEnabled());
    EXPECT_FALSE(bar().menuItemState(viewMenu::withoutHandler)->isEnabled());
    EXPECT_FALSE(bar().menuItemState(viewMenu::grid)->isChecked());
    EXPECT_TRUE(bar().menuItemState(viewMenu::oneShot)->isEnabled());

    tapMenuItem(viewMenu::grid);
    EXPECT_FALSE(bar().isMenuOpen());
    EXPECT_TRUE(frame().grid());

    tapPopup(viewMenu::popup);
    EXPECT_EQ(frame().gridRuleAsks(), asked + 2);
    EXPECT_TRUE(bar().menuItemState(viewMenu::onlyWithGrid)->isEnabled());
    EXPECT_TRUE(bar().menuItemState(viewMenu::grid)->isChecked());
}

TEST_F(DemoTest, ADisabledMenuItemDoesNothingAndTheMenuStaysOpen)
{
    tapPopup(viewMenu::popup);
    tapMenuItem(viewMenu::withoutHandler);
    tapMenuItem(viewMenu::onlyWithGrid);
    tapMenuItem(viewMenu::separator);
    EXPECT_TRUE(bar().isMenuOpen());
    EXPECT_TRUE(log().empty());
}

TEST_F(DemoTest, ATapOutsideAnOpenMenuClosesItAndGoesNoFurther)
{
    tapPopup(viewMenu::popup);
    host.tap({ 200, 20 });
    EXPECT_FALSE(bar().isMenuOpen());
    EXPECT_TRUE(log().empty());
    // Tapping the pop-up's button again closes it too.
    tapPopup(viewMenu::popup);
    tapPopup(viewMenu::popup);
    EXPECT_FALSE(bar().isMenuOpen());
}

TEST_F(DemoTest, SlidingFromTheMenuButtonOntoAnItemChoosesIt)
{
    host.press(centreOf(bar().popupButtonRect(viewMenu::popup)));
    ASSERT_TRUE(bar().isMenuOpen());
    gfx::Point item = centreOf(bar().menuItemRect(viewMenu::grid));
    host.move(item);
    host.release(item);
    EXPECT_TRUE(frame().grid());
}

TEST_F(DemoTest, ToolbarButtonsFollowTheirRulesWhenIdle)
{
    EXPECT_FALSE(bar().toolButtonState(command::blank)->isEnabled());
    EXPECT_TRUE(bar().toolButtonState(command::toggleGrid)->isEnabled());
    EXPECT_FALSE(bar().toolButtonState(command::toggleGrid)->isChecked());

    tapToolButton(command::blank);
    EXPECT_TRUE(log().empty());

    tapToolButton(command::toggleGrid);
    EXPECT_EQ(log(), (Log { "grid on" }));
    // Asked again after the command, with no menu opened.
    EXPECT_TRUE(bar().toolButtonState(command::toggleGrid)->isChecked());

    // A press on a button that slides off it before lifting does nothing.
    host.press(centreOf(bar().toolButtonRect(command::toggleGrid)));
    host.release({ 5, 100 });
    EXPECT_TRUE(frame().grid());
}

TEST_F(DemoTest, ThePopUpButtonsAreNamedWithoutAccessMarks)
{
    gfx::Rect file = bar().popupButtonRect(0);
    gfx::Rect view = bar().popupButtonRect(1);
    EXPECT_EQ(file.top(), ui::Shell::clientSize.height + 2);
    EXPECT_EQ(file.left(), 0);
    EXPECT_EQ(view.left(), file.right());
    // "&Файл" is as wide as "Файл" plus the padding: no "&" is measured.
    EXPECT_LT(file.width(), 50);
}

TEST_F(DemoTest, ExitClosesTheProgramAndLaterInputIsIgnored)
{
    EXPECT_EQ(host.command(command::exit), ui::CommandOutcome::Carried);
    EXPECT_TRUE(host.shell().isClosed());
    EXPECT_FALSE(host.shell().nextDeadline());
    host.tap({ 10, 10 });
    EXPECT_EQ(host.command(command::toggleGrid), ui::CommandOutcome::Disabled);
    EXPECT_EQ(log(), (Log { "exit" }));
}

TEST_F(DemoTest, TheTitleComesFromTheStringResource)
{
    EXPECT_EQ(host.shell().title(), "Демо");
}

}
}
