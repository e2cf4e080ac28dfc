#include "RulerCommands.h"
#include "TarvelFixture.h"

#include "KeyListCheck.h"
#include "PlaybackRun.h"
#include "PngFile.h"

#include <filesystem>
#include <ostream>
#include <string>

#include <unistd.h>

namespace tarvel::test {

namespace {

// A key or a wheel turn against the stylus gesture it stands for: after the
// same setup, both leave the same state and the same picture.
struct KeyAndGesture {
    char const* name;
    char const* setup;
    char const* keys;
    char const* stylus;
};

// The setup of the cursor cases: the cursor dragged to offset 87, its last on
// the left (the hairline on body column 30).
constexpr char kCursorAtLeftLimit[] = "down 119 258\nmove 32 258\nup 32 258\nwait 600\n";

KeyAndGesture const kKeysAndGestures[] = {
    { "slide_left", "", "key Left", "tap 60 150" },
    { "slide_right", "", "key Right", "tap 200 150" },
    { "cursor_left", "", "key shift+Left", "tap 50 258" },
    { "cursor_right", "", "key shift+Right", "tap 200 258" },
    { "rule_left", "", "key ctrl+Left", "down 100 80\nmove 99 80\nup 99 80" },
    { "rule_right", "", "key ctrl+Right", "down 100 80\nmove 101 80\nup 101 80" },
    { "clamped_slide_carries_cursor", "cmd 0x8012\n", "key Left", "tap 60 150" },
    // Refused moves: nothing moves, yet the gesture is recorded.
    { "cursor_refused_at_limit", kCursorAtLeftLimit, "key shift+Left", "tap 5 258" },
    { "clamped_slide_refused", "down 119 258\nmove 32 258\nup 32 258\nwait 600\ncmd 0x8012\n", "key Left", "tap 60 150" },
    // The keyboard's repeat is the hold repeat: the held stylus steps 20
    // pixels a tick and nudges at its release, the key nudges at its press
    // and steps 20 pixels a repeat.
    { "slide_held", "", "keyhold Left 3", "down 60 150\nwait 330\nup 60 150" },
    { "slide_held_right", "", "keyhold Right 3", "down 200 150\nwait 330\nup 200 150" },
    { "slide_held_to_its_limit", "", "keyhold Left 100", "down 60 150\nwait 20000\nup 60 150" },
    { "rule_held_to_the_far_bound", "", "keyhold ctrl+Left 60", "down 60 80\nwait 20000\nup 60 80" },
    { "rule_held_to_the_near_bound", "", "keyhold ctrl+Right 60", "down 200 80\nwait 20000\nup 200 80" },
    // The pages and the ends are drags of the body by as much.
    { "end", "", "key End", "down 200 80\nmove -843 80\nup -843 80" },
    { "home", "down 100 80\nmove 50 80\nup 50 80\nwait 600\n", "key Home", "down 100 80\nmove 150 80\nup 150 80" },
    { "page_down", "", "key Next", "down 200 80\nmove -36 80\nup -36 80" },
    { "page_up_stops_at_the_start", "down 100 80\nmove 0 80\nup 0 80\nwait 600\n", "key Prior",
        "down 100 80\nmove 200 80\nup 200 80" },
    // A wheel notch is a tick of the held stylus: the wheel pans, with Shift
    // it moves the slide (held at x 119, which nudges nowhere).
    { "wheel_down", "", "wheel 120 150 -3", "down 60 80\nwait 330\nup 60 80" },
    { "wheel_up", "", "wheel 120 150 3", "down 200 80\nwait 330\nup 200 80" },
    { "shift_wheel_down", "", "shift+wheel 120 150 -3", "down 119 150\nwait 330\nup 119 150" },
    // Lesson 2 to its last step, from the list, by keys and by taps.
    { "lesson_2", "cmd 0x801d\n", "key Down\nkey Return\nkey space\nkey Return\nkey Right\nkey KP_Enter",
        "select 1\ntap 165 215\nwait 600\ntap 120 175\nwait 600\ntap 120 215\nwait 600\ntap 130 225\nwait 600\ntap 125 205" },
};

void PrintTo(KeyAndGesture const& c, std::ostream* out)
{
    *out << c.name;
}

class KeyStandsForGesture : public ::testing::TestWithParam<KeyAndGesture> { };

// Plays setup and actions on a store of its own, then dumps and writes the
// client area to `picture`.
navkit::test::PlaybackRun play(KeyAndGesture const& c, char const* actions, std::filesystem::path const& picture)
{
    navkit::test::ConfigFolder config { "tarvel" };
    return navkit::test::runPlayback(tarvelProgram(),
        std::string(c.setup) + actions + "\ndump\npng " + picture.string() + "\n");
}

TEST_P(KeyStandsForGesture, LeavesTheSameStateAndPicture)
{
    KeyAndGesture const& c = GetParam();
    auto folder = std::filesystem::temp_directory_path() / ("tarvel_keys_" + std::to_string(::getpid()) + "_" + c.name);
    std::filesystem::create_directories(folder);
    auto byKeys = play(c, c.keys, folder / "keys.png");
    auto byStylus = play(c, c.stylus, folder / "stylus.png");
    ASSERT_EQ(byKeys.status, 0) << byKeys.err;
    ASSERT_EQ(byStylus.status, 0) << byStylus.err;
    EXPECT_EQ(byKeys.out, byStylus.out);

    auto keysPicture = navkit::test::readPng(folder / "keys.png");
    auto stylusPicture = navkit::test::readPng(folder / "stylus.png");
    ASSERT_TRUE(keysPicture && stylusPicture);
    auto difference = navkit::test::comparePixels(keysPicture.value(), stylusPicture.value());
    EXPECT_EQ(difference.count, 0) << navkit::test::describe(difference);
    std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Tarvel, KeyStandsForGesture, ::testing::ValuesIn(kKeysAndGestures),
    [](auto const& info) { return std::string(info.param.name); });

// A key held down, seen while it is still down: what the hold repeat shows,
// and the record that waits for its release.
class HeldKey : public TarvelFixture {
protected:
    void keyDown(ui::KeyEvent key) { host.shell().keyDown(key); }
    void keyUp(ui::KeyEvent key) { host.shell().keyUp(key); }
    std::string dump() { return frame().dumpState(); }

    static constexpr ui::KeyEvent left { ui::keys::Left };
    static constexpr ui::KeyEvent leftRepeat { ui::keys::Left, ui::Modifiers::None, ui::KeyRepeat::Repeat };
};

TEST_F(HeldKey, IsOneGestureRecordedWhenItIsLetGo)
{
    keyDown(left);
    keyDown(leftRepeat);
    keyDown(leftRepeat);
    EXPECT_EQ(rule().slideOffset, 41);
    EXPECT_EQ(frame().history().count, 0);
    EXPECT_TRUE(frame().grab().repeating);
    EXPECT_NE(dump().find(R"("heldKey":"Left")"), std::string::npos) << dump();

    keyUp(left);
    EXPECT_EQ(frame().history().count, 1);
    EXPECT_FALSE(frame().grab().repeating);
    EXPECT_EQ(dump().find("heldKey"), std::string::npos);

    host.command(command::undo);
    EXPECT_EQ(rule().slideOffset, 0);
}

TEST_F(HeldKey, KeepsItsPartWhenAModifierComesAndEndsWhenAnotherKeyDoes)
{
    keyDown(left);
    // Shift pressed during the hold does not make the repeats move the cursor.
    keyDown({ ui::keys::Shift_L, ui::Modifiers::Shift });
    keyDown({ ui::keys::Left, ui::Modifiers::Shift, ui::KeyRepeat::Repeat });
    EXPECT_EQ(rule().slideOffset, 21);
    EXPECT_EQ(rule().cursorOffset, 0);

    // Another key records the held one's gesture and starts its own.
    keyDown({ ui::keys::Right, ui::Modifiers::Shift });
    EXPECT_EQ(frame().history().count, 1);
    EXPECT_EQ(rule().cursorOffset, -1);
    keyUp(left);
    EXPECT_EQ(frame().history().count, 1);
    keyUp({ ui::keys::Right });
    EXPECT_EQ(frame().history().count, 2);
}

TEST_F(HeldKey, EndsWhenTheStylusTakesTheRuleAndTheKeysWaitWhileItHoldsIt)
{
    keyDown(left);
    host.press({ 100, 80 });
    EXPECT_EQ(frame().history().count, 1);
    // The stylus holds the body: the keys move nothing and record nothing.
    host.key({ ui::keys::Right });
    host.key({ ui::keys::Left, ui::Modifiers::Ctrl }, 3);
    EXPECT_EQ(rule().slideOffset, 1);
    EXPECT_EQ(rule().viewOffset, 0);
    host.move({ 90, 80 });
    host.release({ 90, 80 });
    EXPECT_EQ(rule().viewOffset, 10);
    EXPECT_EQ(frame().history().count, 2);
    keyUp(left);
    EXPECT_EQ(frame().history().count, 2);
}

TEST_F(HeldKey, IsRecordedBeforeTheLessonListOpens)
{
    keyDown(left);
    host.command(command::lessons);
    EXPECT_EQ(frame().history().count, 1);
    keyUp(left);
    EXPECT_EQ(frame().history().count, 1);
}

// The key list, by F1 and by "Клавиши...", names every key its menus show,
// as they show it, and the keys of the platform.
TEST(TarvelKeyList, AgreesWithTheMenus)
{
    std::vector<std::string> const byF1 = navkit::test::keyListShownBy(tarvelProgram(), "key F1\n");
    EXPECT_EQ(navkit::test::keyListShownBy(tarvelProgram(), "cmd 0xe150\n"), byF1);
    navkit::test::expectKeyListAgreesWithMenus(tarvelProgram(), byF1);
    navkit::test::expectPlatformKeysListed(tarvelProgram(), byF1);
}
}

}
