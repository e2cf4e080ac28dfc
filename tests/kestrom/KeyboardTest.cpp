// Every key of the calculator against the taps it stands for: the same
// script once with the stylus and once with the keyboard must leave the
// same state.

#include "ConfigFolder.h"
#include "KestromProgram.h"
#include "PlaybackRun.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace Kestrom::Testing {
namespace {

// Taps on the keypad's keys, by their labels ("K" is OK, "C" clear, "X"
// cancel, "<" backspace), each after a pause so no two make a double tap.
std::string Taps(std::string_view labels)
{
    struct KeyCentre {
        char label;
        int x, y;
    };
    static constexpr KeyCentre centres[] = {
        { 'K', 205, 187 }, { '.', 170, 205 }, { '0', 100, 205 }, { '3', 170, 170 }, { '2', 135, 170 },
        { '1', 100, 170 }, { '6', 170, 135 }, { '5', 135, 135 }, { '4', 100, 135 }, { '9', 170, 100 },
        { '8', 135, 100 }, { '7', 100, 100 }, { 'C', 70, 70 }, { 'X', 70, 45 }, { '<', 205, 70 },
        { '-', 135, 205 },
    };
    std::string script;
    for (char label : labels) {
        for (KeyCentre const& centre : centres) {
            if (centre.label == label)
                script += "wait 600\ntap " + std::to_string(centre.x) + " " + std::to_string(centre.y) + "\n";
        }
    }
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
constexpr std::string_view tapAirspeed = "wait 600\ntap 50 58\n";
constexpr std::string_view tapWindTo = "wait 600\ntap 50 125\n";
constexpr std::string_view holdAirspeed = "wait 600\nhold 50 58\n";
constexpr std::string_view tapCloseBox = "wait 600\ntap 70 85\n";
constexpr std::string_view tapTurnTab = "wait 600\ntap 140 257\n";
constexpr std::string_view tapWindTab = "wait 600\ntap 50 257\n";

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
        ConfigFolder config;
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

std::string Typed(std::string_view labels) { return std::string(tapAirspeed) + Taps(labels); }
std::string Pressed(std::string_view names) { return std::string(tapAirspeed) + Keys(names); }

// An airspeed of 400 already entered, and track 90, heading 80 and ground
// speed 394 on top for the wind to be computed.
std::string const airspeedEntered = Typed("400K");
std::string const windComputed = airspeedEntered + "wait 600\ntap 50 30\n" + Taps("C90K") + "wait 600\ntap 50 44\n"
    + Taps("C80K") + "wait 600\ntap 50 72\n" + Taps("C394K");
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
        KeysAndTaps { "ReturnOpensTheFocusedRow", focusOnAirspeed, std::string(tapAirspeed), Keys("Return") },
        KeysAndTaps { "KeypadEnterOpensItToo", focusOnAirspeed, std::string(tapAirspeed), Keys("KP_Enter") },
        KeysAndTaps { "ADigitOpensTheRowAndIsTyped", focusOnAirspeed, Typed("7"), Keys("7") },
        KeysAndTaps { "ADigitOnAnEnteredRowFollowsItsNumber", airspeedEntered + focusOnAirspeed, Typed("5"), Keys("5") },
        KeysAndTaps { "EndAndHomeThenUpAndDown", "", focusOnAirspeed + std::string(tapAirspeed),
            Keys("End Home Down Down Up Down Return") },
        KeysAndTaps { "ReturnOnAComputedRowOnlyLooksAtIt", windComputed + Keys("Home Down Down Down Down"),
            std::string(tapWindTo), Keys("Return"), Outcome::ChangesNothing },
        KeysAndTaps { "SpaceShowsAllUnits", airspeedEntered + focusOnAirspeed, std::string(holdAirspeed), Keys("space") },
        KeysAndTaps { "EscapeClosesAllUnits", airspeedEntered + focusOnAirspeed + Keys("space"), std::string(tapCloseBox),
            Keys("Escape") }),
    [](auto const& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Pages, KeysStandForTaps,
    ::testing::Values(KeysAndTaps { "CtrlTab", "", std::string(tapTurnTab), Keys("ctrl+Tab") },
        KeysAndTaps { "CtrlPageDown", "", std::string(tapTurnTab), Keys("ctrl+Next") },
        KeysAndTaps { "CtrlShiftTabBack", "", std::string(tapTurnTab) + std::string(tapWindTab),
            Keys("ctrl+Tab ctrl+shift+Tab"), Outcome::ChangesNothing },
        KeysAndTaps { "CtrlPageUpBack", "", std::string(tapTurnTab) + std::string(tapWindTab), Keys("ctrl+Next ctrl+Prior"),
            Outcome::ChangesNothing },
        KeysAndTaps { "TheFocusGoesAlong", focusOnAirspeed + Keys("Up"), std::string(tapTurnTab), Keys("ctrl+Tab") }),
    [](auto const& info) { return std::string(info.param.name); });

}
}
