// Every key of the calculator against the taps it stands for: the same
// script once with the stylus and once with the keyboard must leave the
// same state.

#include "KestromFixture.h"
#include "KeyListCheck.h"
#include "PlaybackRun.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace Kestrom::Testing {
namespace {

// A stylus action at a point, after a pause so that no two taps make a
// double tap.
std::string Stroke(std::string_view action, gfx::Point point)
{
    return "wait 600\n" + std::string(action) + " " + std::to_string(point.x) + " " + std::to_string(point.y) + "\n";
}

std::string TapAt(gfx::Point point) { return Stroke("tap", point); }

// Taps on the keypad's keys, by their labels as keyCentre knows them.
std::string Taps(std::string_view labels)
{
    std::string script;
    for (char label : labels)
        script += TapAt(keyCentre(label));
    return script;
}

// Keys pressed and let go, by their names, separated by spaces.
std::string Keys(std::string_view names)
{
    std::string script;
    while (!names.empty()) {
        std::size_t end = names.find(' ');
        script += "key " + std::string(names.substr(0, end)) + "\n";
        names.remove_prefix(end == std::string_view::npos ? names.size() : end + 1);
    }
    return script;
}

// The rows' middles, and what else is tapped.
std::string const tapAirspeed = TapAt(windRow(WindSlot::TrueAirspeed));
std::string const tapWindTo = TapAt(windRow(WindSlot::WindTo));
std::string const holdAirspeed = Stroke("hold", windRow(WindSlot::TrueAirspeed));
std::string const tapCloseBox = TapAt(conversionCloseBox);
std::string const tapTurnTab = TapAt(turnTab);
std::string const tapWindTab = TapAt(windTab);

enum class Outcome {
    Changes,
    // Cancelling, going back: the state is what it was before.
    ChangesNothing,
};

struct KeysAndTaps {
    char const* name;
    std::string before; // played in both runs
    std::string taps;
    std::string keys;
    Outcome outcome { Outcome::Changes };
};

void PrintTo(KeysAndTaps const& c, std::ostream* out) { *out << c.name; }

class KeysStandForTaps : public ::testing::TestWithParam<KeysAndTaps> {
protected:
    std::string Play(std::string const& actions)
    {
        navkit::test::ConfigFolder config { "kestrom" };
        navkit::test::PlaybackRun run = navkit::test::runPlayback(kestromProgram(), actions + "dump\n");
        EXPECT_EQ(run.status, 0) << run.err;
        return run.out;
    }
};

TEST_P(KeysStandForTaps, TheStateAfterBothIsTheSame)
{
    KeysAndTaps const& c = GetParam();
    std::string const byStylus = Play(c.before + c.taps);
    std::string const byKeyboard = Play(c.before + c.keys);
    EXPECT_EQ(byKeyboard, byStylus);
    // A case whose taps did nothing would prove nothing.
    if (c.outcome == Outcome::Changes)
        EXPECT_NE(byKeyboard, Play(c.before));
    else
        EXPECT_EQ(byKeyboard, Play(c.before));
}

std::string Typed(std::string_view labels) { return tapAirspeed + Taps(labels); }
std::string Pressed(std::string_view names) { return tapAirspeed + Keys(names); }

// An airspeed of 400 already entered, and track 90, heading 80 and ground
// speed 394 on top for the wind to be computed.
std::string const airspeedEntered = Typed("400K");
std::string const windComputed = airspeedEntered + TapAt(windRow(WindSlot::Track)) + Taps("C90K")
    + TapAt(windRow(WindSlot::Heading)) + Taps("C80K") + TapAt(windRow(WindSlot::GroundSpeed)) + Taps("C394K");
// The focus on the airspeed row, the third.
std::string const focusOnAirspeed = Keys("Down Down Down");

INSTANTIATE_TEST_SUITE_P(Keypad, KeysStandForTaps,
    ::testing::Values(KeysAndTaps { "MainRowDigits", "", Typed("1234567890"), Pressed("1 2 3 4 5 6 7 8 9 0") },
        KeysAndTaps { "KeypadDigits", "", Typed("9876"), Pressed("KP_9 KP_8 KP_7 KP_6") },
        KeysAndTaps { "KeypadDigitsToo", "", Typed("54321"), Pressed("KP_5 KP_4 KP_3 KP_2 KP_1") },
        KeysAndTaps { "PointKey", "", Typed("1.5"), Pressed("1 period 5") },
        KeysAndTaps { "CommaIsThePoint", "", Typed("2.5"), Pressed("2 comma 5") },
        KeysAndTaps { "KeypadDecimalKey", "", Typed("3.5"), Pressed("3 KP_Decimal 5") },
        KeysAndTaps { "KeypadSeparatorKey", "", Typed("4.5"), Pressed("4 KP_Separator 5") },
        KeysAndTaps { "OnePointOnly", "", Typed("1.2.3"), Pressed("1 period 2 comma 3") },
        KeysAndTaps { "PointFirst", "", Typed(".7"), Pressed("period 7") },
        KeysAndTaps { "LoneZeroTakesNoSecond", "", Typed("005"), Pressed("0 KP_0 5") },
        KeysAndTaps { "EightDigitsAtMost", "", Typed("123456789"), Pressed("1 2 3 4 5 6 7 8 9") },
        KeysAndTaps { "RoomForOneMoreAfterThePoint", "", Typed("1234567.89"), Pressed("1 2 3 4 5 6 7 period 8 9") },
        KeysAndTaps { "MinusChangesTheSign", "", Typed("-25"), Pressed("minus 2 5") },
        KeysAndTaps { "KeypadMinusTwiceIsPlus", "", Typed("-2-"), Pressed("KP_Subtract 2 KP_Subtract") },
        KeysAndTaps { "BackSpaceDeletes", "", Typed("12.<<"), Pressed("1 2 period BackSpace BackSpace") },
        KeysAndTaps { "DeleteClears", "", Typed("-12C3"), Pressed("minus 1 2 Delete 3") },
        KeysAndTaps { "ReturnIsOk", "", Typed("250K"), Pressed("2 5 0 Return") },
        KeysAndTaps { "KeypadEnterIsOk", "", Typed("-3.5K"), Pressed("minus 3 period 5 KP_Enter") },
        KeysAndTaps { "EscapeCancels", "", Typed("25X"), Pressed("2 5 Escape"), Outcome::ChangesNothing },
        KeysAndTaps { "PrefillTakesMoreDigits", airspeedEntered, Typed("5"), Pressed("5") },
        KeysAndTaps { "OkOnThePrefillKeepsIt", airspeedEntered, Typed("K"), Pressed("Return") }),
    [](auto const& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Rows, KeysStandForTaps,
    ::testing::Values(
        KeysAndTaps { "ReturnOpensTheFocusedRow", focusOnAirspeed, tapAirspeed, Keys("Return") },
        KeysAndTaps { "KeypadEnterOpensItToo", focusOnAirspeed, tapAirspeed, Keys("KP_Enter") },
        KeysAndTaps { "ADigitOpensTheRowAndIsTyped", focusOnAirspeed, Typed("7"), Keys("7") },
        KeysAndTaps { "ADigitOnAnEnteredRowFollowsItsNumber", airspeedEntered + focusOnAirspeed, Typed("5"), Keys("5") },
        KeysAndTaps { "AMinusOpensTheRowAndIsTyped", focusOnAirspeed, Typed("-7K"), Keys("minus 7 Return") },
        KeysAndTaps { "TheKeypadMinusToo", focusOnAirspeed, Typed("-7K"), Keys("KP_Subtract 7 Return") },
        KeysAndTaps { "APointOpensTheRowAndIsTyped", focusOnAirspeed, Typed(".5K"), Keys("period 5 Return") },
        KeysAndTaps { "ACommaToo", focusOnAirspeed, Typed(".5K"), Keys("comma 5 Return") },
        KeysAndTaps { "TheKeypadDecimalKeyToo", focusOnAirspeed, Typed(".5K"), Keys("KP_Decimal 5 Return") },
        KeysAndTaps { "AMinusOnAnEnteredRowChangesItsSign", airspeedEntered + focusOnAirspeed, Typed("-"), Keys("minus") },
        KeysAndTaps { "EndAndHomeThenUpAndDown", "", focusOnAirspeed + tapAirspeed,
            Keys("End Home Down Down Up Down Return") },
        KeysAndTaps { "ReturnOnAComputedRowOnlyLooksAtIt", windComputed + Keys("Home Down Down Down Down"),
            tapWindTo, Keys("Return"), Outcome::ChangesNothing },
        KeysAndTaps { "SpaceShowsAllUnits", airspeedEntered + focusOnAirspeed, holdAirspeed, Keys("space") },
        KeysAndTaps { "EscapeClosesAllUnits", airspeedEntered + focusOnAirspeed + Keys("space"), tapCloseBox,
            Keys("Escape") }),
    [](auto const& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Pages, KeysStandForTaps,
    ::testing::Values(KeysAndTaps { "CtrlTab", "", tapTurnTab, Keys("ctrl+Tab") },
        KeysAndTaps { "CtrlPageDown", "", tapTurnTab, Keys("ctrl+Next") },
        KeysAndTaps { "CtrlShiftTabBack", "", tapTurnTab + tapWindTab,
            Keys("ctrl+Tab ctrl+shift+Tab"), Outcome::ChangesNothing },
        KeysAndTaps { "CtrlPageUpBack", "", tapTurnTab + tapWindTab, Keys("ctrl+Next ctrl+Prior"),
            Outcome::ChangesNothing },
        KeysAndTaps { "TheFocusGoesAlong", focusOnAirspeed + Keys("Up"), tapTurnTab, Keys("ctrl+Tab") }),
    [](auto const& info) { return std::string(info.param.name); });

// The units dialog by keys: Escape leaves the units as the dialog opened
// with them, on the sheets and in the settings store, whatever was clicked
// or pressed before it; Return and the close box keep the change.
TEST(UnitsDialogKeys, EscapeLeavesTheUnitsAndTheStoreAsTheyWere)
{
    std::string const seed = "Windows Registry Editor Version 5.00\r\n\r\n"
                             "[HKEY_CURRENT_USER\\Software\\Kestrom Ulor]\r\n"
                             "\"ConfigFly\"=hex(4):01\r\n"
                             "\"ConfigVeter\"=hex(4):01\r\n"
                             "\"ConfigLen\"=hex(4):02\r\n"
                             "\"ConfigTime\"=hex(4):03\r\n"
                             "\"ConfigClear\"=hex(4):00\r\n";
    struct Played {
        std::string out;
        std::string store;
    };
    auto play = [&](std::string const& script) {
        navkit::test::ConfigFolder config { "kestrom" };
        config.writeSettings(seed);
        navkit::test::PlaybackRun run = navkit::test::runPlayback(kestromProgram(), script + "dump\n");
        EXPECT_EQ(run.status, 0) << run.err;
        return Played { run.out, config.readSettings() };
    };
    Played const untouched = play("");
    ASSERT_NE(untouched.out.find("\"speedUnit\":1000"), std::string::npos) << untouched.out;

    for (char const* escaped : { "dialog key:Escape\n", "dialog 1002 1008 1016 key:Escape\n",
             "dialog key:Down key:Tab key:Up key:space key:Escape\n" }) {
        Played const played = play(std::string(escaped) + "key ctrl+comma\n");
        EXPECT_EQ(played.store, untouched.store) << escaped;
        EXPECT_EQ(played.out, untouched.out) << escaped;
    }
    for (char const* kept : { "dialog 1002 key:Return\n", "dialog 1002\n" }) {
        Played const played = play(std::string(kept) + "key ctrl+comma\n");
        EXPECT_NE(played.store, untouched.store) << kept;
        EXPECT_NE(played.out.find("\"speedUnit\":1002"), std::string::npos) << kept;
    }
}

// The key list, by F1 and by "Клавиши...", names every key its menus show,
// as they show it, and the keys of the platform.
TEST(KestromKeyList, AgreesWithTheMenus)
{
    std::vector<std::string> const byF1 = navkit::test::keyListShownBy(kestromProgram(), "key F1\n");
    EXPECT_EQ(navkit::test::keyListShownBy(kestromProgram(), "cmd 0xe150\n"), byF1);
    navkit::test::expectKeyListAgreesWithMenus(kestromProgram(), byF1);
    navkit::test::expectPlatformKeysListed(kestromProgram(), byF1);
}
}
}
