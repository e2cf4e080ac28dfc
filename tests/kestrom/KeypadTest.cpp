// The keypad and its entry line, typed on as the user types.

#include "KestromFixture.h"

namespace Kestrom::Testing {
namespace {

using KeypadTest = Calculator;

struct Typing {
    char const* name;
    char const* keys;
    char const* text;
    int hasPoint;
    int negative;
};

class KeySequences : public Calculator, public ::testing::WithParamInterface<Typing> { };

TEST_P(KeySequences, BuildTheEntryLine)
{
    tap(windRow(WindSlot::TrueAirspeed));
    type(GetParam().keys);
    EXPECT_EQ(entry().text, GetParam().text);
    EXPECT_EQ(entry().hasPoint, GetParam().hasPoint);
    EXPECT_EQ(entry().negative, GetParam().negative);
    EXPECT_TRUE(frame().IsKeypadShown());
}

INSTANTIATE_TEST_SUITE_P(Keypad, KeySequences,
    ::testing::Values(Typing { "ZeroZeroStaysZero", "00", "0", 0, 0 },
        Typing { "ZeroThenDigitReplacesIt", "05", "5", 0, 0 },
        Typing { "PointFirstHasNoLeadingZero", ".", ".", 1, 0 },
        Typing { "SecondPointIsNotAdded", "1.2.3", "1.23", 1, 0 },
        Typing { "EightDigitsRefuseMore", "123456789", "12345678", 0, 0 },
        Typing { "EightDigitsRefuseThePoint", "12345678.", "12345678", 0, 0 },
        Typing { "SevenDigitsAndAPointTakeOneMore", "1234567.89", "1234567.8", 1, 0 },
        Typing { "BackspaceRemovesThePointAndAllowsANewOne", "12.<.5", "12.5", 1, 0 },
        Typing { "BackspaceOnEmptyDoesNothing", "<<", "", 0, 0 },
        Typing { "MinusBeforeDigits", "-25", "25", 0, 1 },
        Typing { "MinusTwiceIsPlus", "-2-", "2", 0, 0 },
        Typing { "BackspaceKeepsTheMinus", "-2<", "", 0, 1 },
        Typing { "ClearDropsTheMinus", "-25C", "", 0, 0 }),
    [](auto const& info) { return std::string(info.param.name); });

TEST_F(KeypadTest, OkCommitsTheParsedNumberAndTakesASnapshot)
{
    enterWind(WindSlot::TrueAirspeed, "250.75");
    EXPECT_EQ(wind().state(WindSlot::TrueAirspeed), SlotState::Entered);
    EXPECT_DOUBLE_EQ(wind().displayValue(WindSlot::TrueAirspeed), 250.75);
    EXPECT_EQ(wind().selectedRow, -1);
    EXPECT_EQ(entry().text, "");
    EXPECT_FALSE(frame().IsKeypadShown());
    EXPECT_EQ(frame().undoHistory().count(), 1);

    enterWind(WindSlot::MagneticVariation, "-7");
    EXPECT_DOUBLE_EQ(wind().displayValue(WindSlot::MagneticVariation), -7.0);
    EXPECT_EQ(wind().text(WindSlot::MagneticVariation), "-007.0");
}

TEST_F(KeypadTest, APointAloneCommitsZeroAsEntered)
{
    enterWind(WindSlot::Track, ".");
    EXPECT_EQ(wind().state(WindSlot::Track), SlotState::Entered);
    EXPECT_EQ(wind().displayValue(WindSlot::Track), 0.0);
}

TEST_F(KeypadTest, OkOnAnEmptyLineEmptiesTheSlotAndStillTakesASnapshot)
{
    enterWind(WindSlot::Track, "90");
    ASSERT_EQ(turn().state(TurnSlot::Track), SlotState::Entered);
    tap(windRow(WindSlot::Track));
    press('C');
    press('K');
    EXPECT_EQ(wind().state(WindSlot::Track), SlotState::Empty);
    EXPECT_EQ(turn().state(TurnSlot::Track), SlotState::Empty);
    EXPECT_EQ(frame().undoHistory().count(), 2);
}

TEST_F(KeypadTest, CancelLeavesTheValueAndTheHistory)
{
    enterWind(WindSlot::Heading, "45");
    tap(windRow(WindSlot::Heading));
    type("99X");
    EXPECT_DOUBLE_EQ(wind().displayValue(WindSlot::Heading), 45.0);
    EXPECT_EQ(wind().selectedRow, -1);
    EXPECT_EQ(entry().text, "");
    EXPECT_EQ(frame().undoHistory().count(), 1);
}

TEST_F(KeypadTest, AnEnteredRowOpensWithItsNumberTrimmed)
{
    struct Case {
        char const* keys;
        char const* text;
        int hasPoint;
        int negative;
    };
    for (Case const& c : { Case { "12.5", "12.5", 1, 0 }, Case { "100", "100", 0, 0 }, Case { "0", "0", 0, 0 },
             Case { "-7.25", "7.25", 1, 1 } }) {
        SCOPED_TRACE(c.keys);
        enterWind(WindSlot::MagneticVariation, c.keys);
        tap(windRow(WindSlot::MagneticVariation));
        EXPECT_EQ(entry().text, c.text);
        EXPECT_EQ(entry().hasPoint, c.hasPoint);
        EXPECT_EQ(entry().negative, c.negative);
        press('X');
    }
}

TEST_F(KeypadTest, EmptyAndComputedRowsOpenEmpty)
{
    // Heading and drift give the track.
    enterWind(WindSlot::Heading, "80");
    enterWind(WindSlot::Drift, "10");
    ASSERT_EQ(wind().state(WindSlot::Track), SlotState::Computed);
    host().press(windRow(WindSlot::Track));
    EXPECT_EQ(entry().text, "");
    host().release(windRow(WindSlot::Track));
    // A computed row is only looked at while held.
    EXPECT_EQ(wind().selectedRow, -1);

    tap(windRow(WindSlot::WindSpeed));
    EXPECT_EQ(entry().text, "");
    EXPECT_TRUE(frame().IsKeypadShown());
}

TEST_F(KeypadTest, ANumberLongerThanTheLimitOpensInFullAndDigitsWaitForBackspace)
{
    // A direction of -0.1234567 is kept as 359.8765433: eleven characters.
    enterWind(WindSlot::Heading, "-.1234567");
    tap(windRow(WindSlot::Heading));
    EXPECT_EQ(entry().text, "359.8765433");
    type("5.");
    EXPECT_EQ(entry().text, "359.8765433");
    type("<<<");
    EXPECT_EQ(entry().text, "359.8765");
    press('9');
    EXPECT_EQ(entry().text, "359.87659");
    press('K');
    EXPECT_DOUBLE_EQ(wind().displayValue(WindSlot::Heading), 359.87659);
}

TEST_F(KeypadTest, ClearEntryOnOpensTypedRowsEmpty)
{
    enterWind(WindSlot::TrueAirspeed, "100");
    clickInNextDialog({ 1016 });
    command(Command::settings);
    ASSERT_EQ(wind().clearEntry, 1);
    ASSERT_EQ(turn().clearEntry, 1);
    tap(windRow(WindSlot::TrueAirspeed));
    EXPECT_EQ(entry().text, "");
}

TEST_F(KeypadTest, WhileOpenTapsOffTheKeysChangeNothing)
{
    tap(windRow(WindSlot::TrueAirspeed));
    type("12");
    // A row, the other tab, a key's edge and its corner, a negative point.
    for (gfx::Point point : { windRow(WindSlot::Track), turnTab, gfx::Point { 85, 100 }, gfx::Point { 115, 115 },
             gfx::Point { 150, 100 }, gfx::Point { -100, 100 } }) {
        SCOPED_TRACE(std::to_string(point.x) + "," + std::to_string(point.y));
        tap(point);
        EXPECT_EQ(frame().page(), 0);
        EXPECT_EQ(wind().selectedRow, WindSlot::TrueAirspeed);
        EXPECT_EQ(entry().text, "12");
        EXPECT_TRUE(frame().IsKeypadShown());
    }
}

TEST_F(KeypadTest, TwoQuickTapsOnAKeyTypeItTwice)
{
    tap(windRow(WindSlot::TrueAirspeed));
    host().wait(ui::Milliseconds(600));
    host().tap(keyCentre('7'));
    host().tap(keyCentre('7'));
    EXPECT_EQ(entry().text, "77");
}

// Pixels of the keypad as drawn over the grey panel.
TEST_F(KeypadTest, KeysAreWhiteWithBlackFramesAndTheMinusShowsFromTheFirstDigit)
{
    tap(windRow(WindSlot::MagneticVariation));
    press('-');
    gfx::Bitmap picture = client();
    // Key 7: frame on all four edges, its right and bottom edges included.
    EXPECT_EQ(picture.pixel({ 85, 85 }), gfx::colors::black);
    EXPECT_EQ(picture.pixel({ 115, 100 }), gfx::colors::black);
    EXPECT_EQ(picture.pixel({ 100, 115 }), gfx::colors::black);
    EXPECT_EQ(picture.pixel({ 87, 112 }), gfx::colors::white);
    // Between the keys the panel shows grey.
    EXPECT_EQ(picture.pixel({ 117, 100 }), greyColor);
    // The entry box and its frame; the label strip has no frame.
    EXPECT_EQ(picture.pixel({ 185, 70 }), gfx::colors::black);
    EXPECT_EQ(picture.pixel({ 90, 78 }), gfx::colors::white);
    EXPECT_EQ(picture.pixel({ 85, 35 }), gfx::colors::white);
    EXPECT_EQ(picture.pixel({ 219, 54 }), gfx::colors::white);

    auto minusInk = [](gfx::Bitmap const& bitmap) {
        int ink = 0;
        for (int y = 61; y < 80; ++y)
            for (int x = 88; x < 97; ++x)
                ink += bitmap.pixel({ x, y }) != gfx::colors::white;
        return ink;
    };
    EXPECT_EQ(minusInk(picture), 0);
    press('3');
    EXPECT_GT(minusInk(client()), 0);
    press('<');
    EXPECT_EQ(minusInk(client()), 0);
    EXPECT_EQ(entry().negative, 1);
}

}
}
