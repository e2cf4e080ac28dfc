// The undo history, the new calculation and the next leg, through the
// commands of the menu.

#include "KestromFixture.h"

namespace Kestrom::Testing {
namespace {

using UndoTest = Calculator;
using NextLegTest = Calculator;

// Drives the calculator by typed entries, taps and menu commands, then reads the wind sheet, the
// turn sheet and the number of steps in the undo history. A typed entry, a confirmed new
// calculation and a confirmed next leg each add one step; a change of units or an answer of No
// adds none. One undo takes the newest step back in both sheets, and computed slots follow from
// the entries that remain. Answers and dialog clicks are queued before the command that opens the
// box or dialog.
TEST_F(UndoTest, OneUndoAfterTheFirstEntryEmptiesBothSheets)
{
    enterWind(WindSlot::Track, "90");
    ASSERT_EQ(turn().state(TurnSlot::Track), SlotState::Entered);
    EXPECT_EQ(frame().undoHistory().count(), 1);
    command(Command::undo);
    EXPECT_EQ(frame().undoHistory().count(), 0);
    EXPECT_EQ(wind().state(WindSlot::Track), SlotState::Empty);
    EXPECT_EQ(turn().state(TurnSlot::Track), SlotState::Empty);
}

TEST_F(UndoTest, TheHistoryHoldsNinetyNineStepsAndForgetsWhatCameBefore)
{
    // A hundred entries leave a hundred earlier states to remember, the empty sheet and the values
    // 1 to 99. That is one more than the history holds, so the empty sheet is dropped.
    for (int value = 1; value <= 100; ++value)
        enterWind(WindSlot::TrueAirspeed, std::to_string(value));
    EXPECT_EQ(frame().undoHistory().count(), 99);
    for (int step = 1; step <= 99; ++step) {
        ASSERT_EQ(command(Command::undo), ui::CommandOutcome::Carried) << step;
        // Step 1 goes from 100 back to 99 and step 99 ends on 1, so each undo must take back
        // exactly one entry.
        ASSERT_DOUBLE_EQ(wind().displayValue(WindSlot::TrueAirspeed), 100.0 - step) << step;
    }
    EXPECT_EQ(frame().undoHistory().count(), 0);
    // The empty start fell out: the oldest state kept is the first entry.
    EXPECT_EQ(wind().state(WindSlot::TrueAirspeed), SlotState::Entered);
    EXPECT_EQ(command(Command::undo), ui::CommandOutcome::Disabled);
}

TEST_F(UndoTest, ComputedValuesAreDerivedAgainNotRestored)
{
    enterWind(WindSlot::Heading, "80");
    enterWind(WindSlot::Drift, "10");
    // The variation is here only as the last entry, for undo to remove. Heading 80 and drift 10
    // stay typed, so the track still comes out as 80 + 10 = 90 and is marked Computed, not
    // Entered.
    enterWind(WindSlot::MagneticVariation, "5");
    command(Command::undo);
    EXPECT_EQ(wind().state(WindSlot::MagneticVariation), SlotState::Empty);
    EXPECT_EQ(wind().state(WindSlot::Track), SlotState::Computed);
    EXPECT_DOUBLE_EQ(wind().displayValue(WindSlot::Track), 90.0);
}

TEST_F(UndoTest, UndoAfterAChangeOfUnitsReadsTheShownNumbersInTheNewUnits)
{
    enterWind(WindSlot::TrueAirspeed, "100");
    enterWind(WindSlot::MagneticVariation, "3");
    clickInNextDialog({ 1000 });
    command(Command::settings);
    EXPECT_DOUBLE_EQ(wind().displayValue(WindSlot::TrueAirspeed), 100.0);
    // The shown 100 is kept and the internal value follows the new factor, about 27.78.
    EXPECT_DOUBLE_EQ(wind().internalValue(WindSlot::TrueAirspeed), 100.0 * 0.2777777777777778);
    // Two entries make two steps. The change of units is not recorded, so the undo below removes
    // the variation and leaves the units alone.
    EXPECT_EQ(frame().undoHistory().count(), 2);
    command(Command::undo);
    EXPECT_DOUBLE_EQ(wind().displayValue(WindSlot::TrueAirspeed), 100.0);
    // The state that undo returns to was recorded before the units changed. Bringing back its old
    // internal value would fail here; the shown 100 has to be converted again.
    EXPECT_DOUBLE_EQ(wind().internalValue(WindSlot::TrueAirspeed), 100.0 * 0.2777777777777778);
}

TEST_F(UndoTest, NewCalculationAsksEmptiesBothSheetsAndOneUndoBringsTheEntriesBack)
{
    enterWind(WindSlot::Heading, "80");
    enterWind(WindSlot::Drift, "10");
    tap(turnTab);
    enterTurn(TurnSlot::Bank, "25");

    answerNext(ui::MessageBoxResult::No);
    command(Command::newCalculation);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].caption, "Новый расчет");
    EXPECT_EQ(boxes()[0].text, "Очистить программу от данных для нового расчета?");
    EXPECT_EQ(boxes()[0].buttons, ui::MessageBoxButtons::YesNo);
    EXPECT_EQ(boxes()[0].icon, ui::MessageBoxIcon::Exclamation);
    // After No, the page, the typed bank and the three steps (heading, drift, bank) must all be as
    // they were.
    EXPECT_EQ(frame().page(), 1);
    EXPECT_EQ(turn().state(TurnSlot::Bank), SlotState::Entered);
    EXPECT_EQ(frame().undoHistory().count(), 3);

    answerNext(ui::MessageBoxResult::Yes);
    command(Command::newCalculation);
    EXPECT_EQ(frame().page(), 0);
    for (int slot = 0; slot < WindSheet::slotCount; ++slot)
        EXPECT_EQ(wind().state(slot), SlotState::Empty) << slot;
    for (int slot = 0; slot < TurnSheet::slotCount; ++slot)
        EXPECT_EQ(turn().state(slot), SlotState::Empty) << slot;
    // Emptying both sheets costs one step, 3 + 1 = 4, which is why a single undo can bring back
    // the entries of both.
    EXPECT_EQ(frame().undoHistory().count(), 4);

    command(Command::undo);
    EXPECT_EQ(wind().state(WindSlot::Heading), SlotState::Entered);
    EXPECT_EQ(wind().state(WindSlot::Drift), SlotState::Entered);
    EXPECT_EQ(wind().state(WindSlot::Track), SlotState::Computed);
    EXPECT_EQ(turn().state(TurnSlot::Bank), SlotState::Entered);
    EXPECT_DOUBLE_EQ(turn().displayValue(TurnSlot::Bank), 25.0);
}

// Track 90, ground speed 100, next track 120 and a calm-air lead typed in
// kilometres: without wind no overfly line is derived, so the next leg
// starts from the lead.
class NextLegFromCalmLead : public Calculator, public ::testing::WithParamInterface<std::pair<char const*, double>> { };

TEST_P(NextLegFromCalmLead, RoundsTheOverflyLineWithTheLongAddend)
{
    enterWind(WindSlot::Track, "90");
    enterWind(WindSlot::GroundSpeed, "100");
    tap(turnTab);
    enterTurn(TurnSlot::NextTrack, "120");
    EXPECT_FALSE(enabled(Command::nextLeg));
    enterTurn(TurnSlot::CalmLead, GetParam().first);
    // A precondition for the cases below: with a valid derived overfly line, the result would not
    // show how the typed lead is rounded.
    ASSERT_FALSE(turn().nextOverflyValid);
    EXPECT_TRUE(enabled(Command::nextLeg));
    EXPECT_TRUE(enabled(Command::nextLegButton));

    answerNext(ui::MessageBoxResult::Yes);
    EXPECT_EQ(command(Command::nextLegButton), ui::CommandOutcome::Carried);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].caption, "Следующий участок");
    EXPECT_EQ(boxes()[0].text, "Установить следующий участок?");
    EXPECT_EQ(boxes()[0].icon, ui::MessageBoxIcon::Question);

    EXPECT_EQ(turn().state(TurnSlot::OverflyLine), SlotState::Entered);
    // A tolerance is needed because tenths such as 1.3 have no exact binary form.
    EXPECT_NEAR(turn().displayValue(TurnSlot::OverflyLine), GetParam().second, 1e-12);
    // The typed track became the next track, in both sheets.
    EXPECT_EQ(wind().state(WindSlot::Track), SlotState::Entered);
    EXPECT_DOUBLE_EQ(wind().displayValue(WindSlot::Track), 120.0);
    EXPECT_DOUBLE_EQ(turn().displayValue(TurnSlot::Track), 120.0);
    EXPECT_EQ(turn().state(TurnSlot::Distance), SlotState::Empty);
    EXPECT_EQ(turn().state(TurnSlot::NextTrack), SlotState::Empty);
    EXPECT_FALSE(turn().nextHeadingValid);
    EXPECT_FALSE(turn().nextOverflyValid);
    // Four typed entries and the leg itself. Everything the leg changes in the two sheets is a
    // single step.
    EXPECT_EQ(frame().undoHistory().count(), 5);
    // The leg has used up the next track, so the command is disabled again until new data is
    // typed.
    EXPECT_FALSE(enabled(Command::nextLeg));
}

// The result turns from 1.2 to 1.3 between 1.2444444 and 1.2444445. Ordinary rounding to tenths
// goes up only from 1.25 and would give 1.2 for 1.245, so these cases fail if it is put in place
// of the present rule.
INSTANTIATE_TEST_SUITE_P(NextLeg, NextLegFromCalmLead,
    ::testing::Values(std::pair { "1.245", 1.3 }, std::pair { "1.234", 1.2 }, std::pair { "1.2444444", 1.2 },
        std::pair { "1.2444445", 1.3 }));

TEST_F(NextLegTest, AComputedTrackWithoutANextHeadingEmptiesTheHeading)
{
    enterWind(WindSlot::Heading, "80");
    enterWind(WindSlot::Drift, "10");
    enterWind(WindSlot::GroundSpeed, "100");
    ASSERT_EQ(wind().state(WindSlot::Track), SlotState::Computed);
    tap(turnTab);
    enterTurn(TurnSlot::NextTrack, "150");
    enterTurn(TurnSlot::CalmLead, "2");
    // Without a valid next heading there is nothing to put in place of the typed 80, so the leg
    // clears the heading. The track, computed from heading and drift, then goes empty too instead
    // of taking the next track of 150.
    ASSERT_FALSE(turn().nextHeadingValid);
    answerNext(ui::MessageBoxResult::Yes);
    command(Command::nextLeg);
    EXPECT_EQ(wind().state(WindSlot::Heading), SlotState::Empty);
    EXPECT_EQ(turn().state(TurnSlot::Heading), SlotState::Empty);
    EXPECT_EQ(wind().state(WindSlot::Track), SlotState::Empty);
    EXPECT_DOUBLE_EQ(turn().displayValue(TurnSlot::OverflyLine), 2.0);
}

TEST_F(NextLegTest, NoChangesNothing)
{
    enterWind(WindSlot::Track, "90");
    enterWind(WindSlot::GroundSpeed, "100");
    tap(turnTab);
    enterTurn(TurnSlot::NextTrack, "120");
    enterTurn(TurnSlot::CalmLead, "1");
    answerNext(ui::MessageBoxResult::No);
    command(Command::nextLeg);
    EXPECT_EQ(turn().state(TurnSlot::OverflyLine), SlotState::Empty);
    EXPECT_EQ(turn().state(TurnSlot::NextTrack), SlotState::Entered);
    // Only the four typed entries are counted; a declined leg leaves no step behind.
    EXPECT_EQ(frame().undoHistory().count(), 4);
}

}
}
