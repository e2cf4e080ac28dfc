#include "DemoFixture.h"

namespace uitest {
namespace {

namespace command = framedemo::command;
using ui::Milliseconds;

TEST_F(DemoTest, TimersFireInDeadlineOrderUnderTheVirtualClock)
{
    host.command(command::toggleTimer); // every 100 ms from 0
    host.wait(Milliseconds(50));
    host.command(command::oneShot); // once, 250 ms from 50
    EXPECT_EQ(host.shell().nextDeadline(), Milliseconds(100));
    host.wait(Milliseconds(99));
    EXPECT_EQ(frame().ticks(), 1);
    host.wait(Milliseconds(401));
    EXPECT_EQ(log(), (Log { "timer on", "one shot set", "timer 1 at 100", "timer 1 at 200", "timer 1 at 300", "timer 2 at 300", "timer 1 at 400", "timer 1 at 500" }));
    EXPECT_EQ(host.now(), Milliseconds(550));
    EXPECT_EQ(host.shell().nextDeadline(), Milliseconds(600));
}

TEST_F(DemoTest, AStoppedTimerFiresNoMore)
{
    host.command(command::toggleTimer);
    host.wait(Milliseconds(250));
    host.command(command::toggleTimer);
    host.wait(Milliseconds(1000));
    EXPECT_EQ(frame().ticks(), 2);
    EXPECT_FALSE(host.shell().nextDeadline());
}

TEST_F(DemoTest, ACapturedStylusReportsPointsOutsideTheClientArea)
{
    // The square lies at (150, 210), 40 × 40; pressing it captures.
    host.press({ 160, 220 });
    EXPECT_TRUE(frame().hasCapture());
    host.move({ -30, 280 }); // left of the screen, over the command bar
    host.move({ 300, -12 });
    host.release({ 300, -12 });
    EXPECT_FALSE(frame().hasCapture());
    EXPECT_EQ(log(), (Log { "down 160 220", "move -30 280", "move 300 -12", "up 300 -12" }));
    EXPECT_EQ(frame().square(), (gfx::Point { 290, -22 }));
}

TEST_F(DemoTest, HoldingStillRaisesTheContextMenuBeforeTheUp)
{
    host.press({ 80, 120 });
    host.wait(Milliseconds(499));
    EXPECT_EQ(frame().contextMenus(), 0);
    host.move({ 84, 125 }); // within the slop
    host.wait(Milliseconds(1));
    host.wait(Milliseconds(2000)); // once only
    host.release({ 84, 125 });
    EXPECT_EQ(log(), (Log { "down 80 120", "move 84 125", "context 80 120", "up 84 125" }));
}

TEST_F(DemoTest, MovingAwayOrLiftingEarlyCancelsTheHold)
{
    host.press({ 80, 120 });
    host.move({ 86, 120 });
    host.wait(Milliseconds(600));
    host.release({ 86, 120 });
    host.press({ 80, 120 });
    host.wait(Milliseconds(300));
    host.release({ 80, 120 });
    host.wait(Milliseconds(600));
    EXPECT_EQ(frame().contextMenus(), 0);
    EXPECT_FALSE(host.shell().nextDeadline());
}

TEST_F(DemoTest, APressThatDoesNotRunTheDefaultHandlingIsNoHold)
{
    // The square's press captures instead of calling the default handling.
    host.press({ 160, 220 });
    host.wait(Milliseconds(1000));
    host.release({ 160, 220 });
    EXPECT_EQ(frame().contextMenus(), 0);
}

TEST_F(DemoTest, HoldAndRightClickGiveDownContextUpAtOnce)
{
    host.hold({ 30, 40 });
    host.shell().rightClick({ 160, 220 }); // on the square: no default handling, still raised
    EXPECT_EQ(log(), (Log { "down 30 40", "context 30 40", "up 30 40", "down 160 220", "context 160 220", "up 160 220" }));
    EXPECT_EQ(host.now(), Milliseconds(0));
    // Nothing stays armed for later.
    host.wait(Milliseconds(1000));
    EXPECT_EQ(frame().contextMenus(), 2);
}

TEST_F(DemoTest, ASecondPressSoonAndNearIsADoubleTap)
{
    host.doubleTap({ 50, 60 });
    EXPECT_EQ(log(), (Log { "down 50 60", "up 50 60", "dtap 50 60", "up 50 60" }));
}

struct SecondPress {
    char const* name;
    Milliseconds delay;
    gfx::Point second;
    char const* expectedSecond;
};

class DoubleTapTiming : public DemoTest, public ::testing::WithParamInterface<SecondPress> { };

TEST_P(DoubleTapTiming, DecidesHowTheSecondPressArrives)
{
    SecondPress const& p = GetParam();
    host.tap({ 50, 60 });
    host.wait(p.delay);
    host.tap(p.second);
    ASSERT_EQ(log().size(), 4u);
    EXPECT_EQ(log()[2], p.expectedSecond);
}

INSTANTIATE_TEST_SUITE_P(Gestures, DoubleTapTiming,
    ::testing::Values(SecondPress { "AtTheLimit", Milliseconds(500), { 55, 55 }, "dtap 55 55" },
        SecondPress { "TooLate", Milliseconds(501), { 50, 60 }, "down 50 60" },
        SecondPress { "TooFarAcross", Milliseconds(0), { 56, 60 }, "down 56 60" },
        SecondPress { "TooFarDown", Milliseconds(0), { 50, 66 }, "down 50 66" }),
    [](auto const& info) { return std::string(info.param.name); });

TEST_F(DemoTest, AThirdQuickTapStartsAfresh)
{
    host.tap({ 50, 60 });
    host.tap({ 50, 60 });
    host.tap({ 50, 60 });
    host.tap({ 50, 60 });
    EXPECT_EQ(log(), (Log { "down 50 60", "up 50 60", "dtap 50 60", "up 50 60", "down 50 60", "up 50 60", "dtap 50 60", "up 50 60" }));
}

TEST_F(DemoTest, AHoldIsNoFirstHalfOfADoubleTap)
{
    host.hold({ 50, 60 });
    host.tap({ 50, 60 });
    EXPECT_EQ(log().at(3), "down 50 60");
}

}
}

namespace uitest {
namespace {

TEST_F(DemoTest, APressThatBecameAHoldIsNoFirstHalfOfADoubleTap)
{
    host.press({ 80, 120 });
    host.wait(ui::Milliseconds(500));
    host.release({ 80, 120 });
    host.tap({ 80, 120 });
    EXPECT_EQ(log(), (Log { "down 80 120", "context 80 120", "up 80 120", "down 80 120", "up 80 120" }));
}

}
}
