/*
 * Compares the calculator's state after each action with a snapshot taken after the one before,
 * and reports what changed against the rules or is impossible in itself. check() reads the frame,
 * judges the slots, rows and entry line as they stand, then uses the snapshot, and ends with
 * remember(), which replaces it. The slots of the three sheets lie in one table of 36, so a single
 * index names a slot on any page and links between pages are plain groups of indices. A restart is
 * compared too, but its findings wait in a list until the next check() hands them out.
 */
#include "KestromInvariants.h"

#include "ProgramDriver.h"

#include "CMainFrame.h"
#include "Keypad.h"
#include "PastedNumber.h"
#include "UndoHistory.h"

#include "sheets/SlotState.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace navkit::soak {

namespace {

// Null when there is no main window or it is of another class, so each caller tests the result
// before use.
Kestrom::CMainFrame const* frameOf(ProgramDriver& driver)
{
    return dynamic_cast<Kestrom::CMainFrame const*>(driver.shell().mainWindow());
}

// The shared slots: wind track, heading and ground speed are the turn
// sheet's slots 0, 2 and 1; wind airspeed and ground speed the flight
// sheet's slots 1 and 10. Indices into the checker's table, the turn slots
// after the ten wind slots, the flight slots after the twelve turn slots.
constexpr int windBase = 0;
// The bases have to follow the slot counts in KestromInvariants: 0, then 0 + 10, then 10 + 12 =
// 22. slotsOf() places the turn slots by windSlots and the flight slots by flightBase, so a count
// or base changed alone would set names and partners against the wrong values.
constexpr int turnBase = 10;
constexpr int flightBase = 22;

// The slots that hold one shared value, the given one included. Index 11, turn slot 1, gives 3, 11
// and 32; a slot in no group, such as 5, gives itself alone, so callers need no special case for
// it.
std::vector<int> partnersOf(int index)
{
    std::vector<std::vector<int>> const groups {
        { windBase + 0, turnBase + 0 },
        { windBase + 1, turnBase + 2 },
        { windBase + 2, flightBase + 1 },
        { windBase + 3, turnBase + 1, flightBase + 10 },
    };
    for (auto const& group : groups) {
        if (std::find(group.begin(), group.end(), index) != group.end())
            return group;
    }
    return { index };
}

// A negative `of` means no slot was open to change, so nothing is its partner. Otherwise a slot
// counts as its own partner, which lets one test cover both the slot written to and those that
// share its value.
bool isPartnerOf(int index, int of) { return of >= 0 && !partnersOf(of).empty() && std::ranges::count(partnersOf(of), index) > 0; }

std::string slotName(int index)
{
    if (index < turnBase)
        return "wind slot " + std::to_string(index);
    if (index < flightBase)
        return "turn slot " + std::to_string(index - turnBase);
    return "flight slot " + std::to_string(index - flightBase);
}

// Added to a row of the page it gives the table index: row 2 of page 1 is 10 + 2 = 12. Any page
// other than 0 and 1 counts as the flight page, as in selectedRowOfPage().
int pageBase(int page) { return page == 0 ? windBase : page == 1 ? turnBase
                                                                 : flightBase; }

std::int32_t selectedRowOfPage(Kestrom::CMainFrame const& frame)
{
    switch (frame.page()) {
    case 0:
        return frame.windSheet().selectedRow;
    case 1:
        return frame.turnSheet().selectedRow;
    default:
        return frame.flightSheet().selectedRow;
    }
}

// Seventeen significant digits tell any two different finite doubles apart, so a report can show a
// change in the last bit. 0.1 comes out as 0.10000000000000001; the longest result, with sign and
// exponent, fits well within 64 characters.
std::string numberText(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// Typed text comes from the keyboard too.
bool isKey(script::Action const& action)
{
    return action.kind == script::ActionKind::Key || action.kind == script::ActionKind::KeyHold
        || action.kind == script::ActionKind::TypeText;
}

bool isKeypadTakingTaps(Kestrom::CMainFrame const& frame)
{
    if (frame.conversionShown() != 0)
        return false;
    return selectedRowOfPage(frame) >= 0;
}

class KestromInvariants final : public InvariantChecker {
public:
    void restart(ProgramDriver& driver) override
    {
        m_keyPressed = false;
        // The comparison has to come before remember(), which overwrites the values left by the
        // last run. On the very first start there is nothing to compare with, so m_started skips
        // it.
        if (m_started)
            checkKeptAcrossRestart(driver);
        m_started = true;
        remember(driver);
    }
    void check(ProgramDriver&, std::vector<std::string>& violations) override;
    std::string reach() const override;

private:
    struct SlotRecord {
        Kestrom::SlotState state { Kestrom::SlotState::Empty };
        double display { 0.0 };
        double internal { 0.0 };
        double radians { 0.0 };
    };
    // Wind slots first, then the turn slots.
    static constexpr int windSlots = 10;
    static constexpr int turnSlots = 12;
    static constexpr int flightSlots = 14;
    using Slots = std::array<SlotRecord, windSlots + turnSlots + flightSlots>;

    static Slots slotsOf(Kestrom::CMainFrame const&);
    void checkSlots(Kestrom::CMainFrame const&, std::vector<std::string>& violations) const;
    static void checkFlightAgreesWithWind(Kestrom::CMainFrame const&, std::vector<std::string>& violations);
    static bool isCutFromOpening(Kestrom::CMainFrame const&, std::string const& text);
    static void checkEntry(Kestrom::CMainFrame const&, std::vector<std::string>& violations);
    void checkEnteredKept(ProgramDriver&, Kestrom::CMainFrame const&, std::vector<std::string>& violations) const;
    void checkKeyboard(ProgramDriver&, Kestrom::CMainFrame const&, std::vector<std::string>& violations);
    // What the next action is checked against.
    void remember(ProgramDriver&);
    // A start after the program ended shows what was typed and the page, as
    // they were left, and can undo nothing yet.
    void checkKeptAcrossRestart(ProgramDriver&);

    // For reach(): the most slots known at once, the deepest undo history.
    int m_mostKnown { 0 };
    std::int32_t m_deepestUndo { 0 };
    // Counts actions, not turns: a lead that stays known through fifty actions adds fifty.
    long m_solvedTurns { 0 };
    Slots m_before {};
    std::int32_t m_undoCountBefore { 0 };
    long m_messageBoxesBefore { 0 };
    long m_dialogsBefore { 0 };
    // The slot the keypad would store into, as an index into Slots; −1 when
    // the keypad was not taking taps.
    int m_keypadSlot { -1 };
    // The focused row, as an index into Slots, or −1: a held Return opens it
    // and stores into it within one action.
    int m_focusSlot { -1 };
    // Whether a key went down since the program started: the stylus alone
    // never shows the focus.
    bool m_keyPressed { false };
    std::string m_clipboardBefore;
    int m_pageBefore { 0 };
    bool m_started { false };
    // Found when the program started again, reported with the action that
    // ended it.
    std::vector<std::string> m_restartViolations;
};

}

KestromInvariants::Slots KestromInvariants::slotsOf(Kestrom::CMainFrame const& frame)
{
    Slots slots;
    for (int i = 0; i < windSlots; ++i) {
        auto const& slot = frame.windSheet().slot(i);
        slots[std::size_t(i)] = { slot.state, slot.displayValue, slot.internalValue, slot.radians };
    }
    for (int i = 0; i < turnSlots; ++i) {
        auto const& slot = frame.turnSheet().slot(i);
        slots[std::size_t(windSlots + i)] = { slot.state, slot.displayValue, slot.internalValue, slot.radians };
    }
    for (int i = 0; i < flightSlots; ++i) {
        auto const& slot = frame.flightSheet().slot(i);
        slots[std::size_t(flightBase + i)] = { slot.state, slot.displayValue, slot.internalValue, slot.radians };
    }
    return slots;
}

std::string KestromInvariants::reach() const
{
    return "up to " + std::to_string(m_mostKnown) + " of 36 slots known, undo history " + std::to_string(m_deepestUndo)
        + " deep, a turn lead known after " + std::to_string(m_solvedTurns) + " actions";
}

// Runs once the comparisons with the old snapshot are done, at the end of check() and of
// restart(). If the main window is not the calculator's, the earlier snapshot stays in place
// whole.
void KestromInvariants::remember(ProgramDriver& driver)
{
    Kestrom::CMainFrame const* frame = frameOf(driver);
    if (!frame)
        return;
    m_before = slotsOf(*frame);
    m_undoCountBefore = frame->undoHistory().count();
    m_messageBoxesBefore = driver.messageBoxCount();
    m_dialogsBefore = driver.dialogCount();
    m_clipboardBefore = driver.host().clipboardText();
    m_pageBefore = frame->page();
    // A key works on the keyboard's row whether or not its frame is shown yet.
    int const row = frame->keyboardRow();
    m_focusSlot = pageBase(frame->page()) + row;
    // The slot is noted before the next action, since that action may store a number and change
    // the selection; asking afterwards could name a different row. With row 1 selected on the turn
    // page it becomes 10 + 1 = 11.
    m_keypadSlot = -1;
    if (isKeypadTakingTaps(*frame))
        m_keypadSlot = pageBase(frame->page()) + selectedRowOfPage(*frame);
}

void KestromInvariants::checkKeptAcrossRestart(ProgramDriver& driver)
{
    Kestrom::CMainFrame const* frame = frameOf(driver);
    if (!frame)
        return;
    Slots slots = slotsOf(*frame);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // Only whether a slot was typed, and its shown number if so, has to survive: a computed
        // slot may come back empty, or the other way round. Comparing bits also tells −0.0 from
        // 0.0, which == would not.
        bool typedBefore = m_before[i].state == Kestrom::SlotState::Entered;
        bool typedNow = slots[i].state == Kestrom::SlotState::Entered;
        // Bit for bit: the number comes back as it was shown.
        bool same = typedBefore == typedNow
            && (!typedNow || std::bit_cast<std::uint64_t>(slots[i].display) == std::bit_cast<std::uint64_t>(m_before[i].display));
        if (!same)
            m_restartViolations.push_back(slotName(int(i)) + " started again " + (typedNow ? "typed " + numberText(slots[i].display) : "not typed")
                + ", left " + (typedBefore ? "typed " + numberText(m_before[i].display) : "not typed"));
    }
    if (frame->page() != m_pageBefore)
        m_restartViolations.push_back("started again on page " + std::to_string(frame->page()) + ", left on page "
            + std::to_string(m_pageBefore));
    if (frame->undoHistory().count() != 0)
        m_restartViolations.push_back("started again with " + std::to_string(frame->undoHistory().count()) + " undo steps");
}

void KestromInvariants::check(ProgramDriver& driver, std::vector<std::string>& violations)
{
    Kestrom::CMainFrame const* frame = frameOf(driver);
    if (!frame) {
        violations.push_back("the main window is not the calculator's");
        return;
    }
    // Handed out once and then cleared, or each later action would report the same restart again.
    violations.insert(violations.end(), m_restartViolations.begin(), m_restartViolations.end());
    m_restartViolations.clear();
    checkSlots(*frame, violations);
    checkFlightAgreesWithWind(*frame, violations);
    std::int32_t undoCount = frame->undoHistory().count();
    m_deepestUndo = std::max(m_deepestUndo, undoCount);
    Slots slots = slotsOf(*frame);
    int known = int(std::count_if(slots.begin(), slots.end(), [](SlotRecord const& slot) { return slot.state != Kestrom::SlotState::Empty; }));
    m_mostKnown = std::max(m_mostKnown, known);
    // The turn lead without wind or with it: the turn sheet solved through.
    if (slots[std::size_t(windSlots + 8)].state != Kestrom::SlotState::Empty || slots[std::size_t(windSlots + 9)].state != Kestrom::SlotState::Empty)
        ++m_solvedTurns;
    if (undoCount < 0 || undoCount > Kestrom::UndoHistory::maxCount)
        violations.push_back("the undo count is " + std::to_string(undoCount));
    // −1 is allowed for a sheet with no row selected, so the valid range runs from −1 to slotCount
    // − 1. Each sheet keeps its own row and is checked whether or not its page is shown.
    std::int32_t windRow = frame->windSheet().selectedRow;
    std::int32_t turnRow = frame->turnSheet().selectedRow;
    if (windRow < -1 || windRow >= Kestrom::WindSheet::slotCount)
        violations.push_back("the wind sheet's selected row is " + std::to_string(windRow));
    if (turnRow < -1 || turnRow >= Kestrom::TurnSheet::slotCount)
        violations.push_back("the turn sheet's selected row is " + std::to_string(turnRow));
    std::int32_t flightRow = frame->flightSheet().selectedRow;
    if (flightRow < -1 || flightRow >= Kestrom::FlightSheet::slotCount)
        violations.push_back("the flight sheet's selected row is " + std::to_string(flightRow));
    if (frame->page() > 2)
        violations.push_back("the page is " + std::to_string(frame->page()));
    checkEntry(*frame, violations);
    checkEnteredKept(driver, *frame, violations);
    checkKeyboard(driver, *frame, violations);
    // Comes last, because checkEnteredKept() and checkKeyboard() still need the state from before
    // the action.
    remember(driver);
}

void KestromInvariants::checkKeyboard(ProgramDriver& driver, Kestrom::CMainFrame const& frame,
    std::vector<std::string>& violations)
{
    auto const& played = driver.actionsSinceStart();
    // Set before the focus is examined, so the very key that first shows it is accepted. The flag
    // then holds until restart() clears it.
    if (!played.empty() && isKey(played.back()))
        m_keyPressed = true;
    if (std::optional<int> row = frame.focusRow()) {
        int rows = frame.page() == 0 ? Kestrom::WindSheet::slotCount
            : frame.page() == 1      ? Kestrom::TurnSheet::slotCount
                                     : Kestrom::FlightSheet::slotCount;
        if (*row < 0 || *row >= rows)
            violations.push_back("the focus is on row " + std::to_string(*row) + " of a page of " + std::to_string(rows));
        if (!m_keyPressed)
            violations.push_back("the focus is shown, and no key was pressed");
    }
    // What the calculator puts on the clipboard is a value with its unit,
    // which a paste reads back as a number.
    std::string clipboard = driver.host().clipboardText();
    bool setByScript = !played.empty() && played.back().kind == script::ActionKind::Clipboard;
    // Text the script put there may be bad on purpose and is not judged. remember() then takes it
    // as the text before, so it raises nothing on later actions while it stays unchanged.
    if (clipboard != m_clipboardBefore && !setByScript && !Kestrom::ParsePastedNumber(clipboard))
        violations.push_back("the calculator copied \"" + clipboard + "\", which pastes as no number");
}

// The flight page times and fuels the leg by the wind page's own airspeed
// and ground speed: each is known on both pages or on neither, and the same.
void KestromInvariants::checkFlightAgreesWithWind(Kestrom::CMainFrame const& frame, std::vector<std::string>& violations)
{
    for (auto [windSlot, flightSlot] : { std::pair { Kestrom::WindSlot::TrueAirspeed, Kestrom::FlightSlot::TrueAirspeed },
             std::pair { Kestrom::WindSlot::GroundSpeed, Kestrom::FlightSlot::GroundSpeed } }) {
        auto const& wind = frame.windSheet().slot(windSlot);
        auto const& flight = frame.flightSheet().slot(flightSlot);
        bool const windKnown = wind.state != Kestrom::SlotState::Empty;
        bool const flightKnown = flight.state != Kestrom::SlotState::Empty;
        // The tolerance is relative: at an internal value of 200 a gap of up to 2e-7 passes. If
        // the wind value is 0 the flight value has to be 0 too, and if both slots are empty their
        // numbers are not compared.
        bool const same = windKnown == flightKnown
            && (!windKnown || std::abs(wind.internalValue - flight.internalValue) <= 1e-9 * std::abs(wind.internalValue));
        if (!same)
            violations.push_back(slotName(windBase + windSlot) + " holds " + (windKnown ? numberText(wind.internalValue) : "nothing")
                + ", " + slotName(flightBase + flightSlot) + " " + (flightKnown ? numberText(flight.internalValue) : "nothing"));
    }
}

void KestromInvariants::checkSlots(Kestrom::CMainFrame const& frame, std::vector<std::string>& violations) const
{
    Slots slots = slotsOf(frame);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        SlotRecord const& slot = slots[i];
        auto state = std::uint8_t(slot.state);
        // Computed is taken as the highest valid state; comparing the raw number catches a value
        // that matches no named state.
        if (state > std::uint8_t(Kestrom::SlotState::Computed))
            violations.push_back(slotName(int(i)) + " is in state " + std::to_string(state));
        if (!std::isfinite(slot.display) || !std::isfinite(slot.internal) || !std::isfinite(slot.radians))
            violations.push_back(slotName(int(i)) + " holds a number that is not finite: " + numberText(slot.display) + ", "
                + numberText(slot.internal) + ", " + numberText(slot.radians));
    }
    if (!std::isfinite(frame.turnSheet().nextOverfly) || !std::isfinite(frame.turnSheet().nextHeading))
        violations.push_back("a next-leg result is not finite");
}

// Tells whether an overlong line can have come from opening a typed value: it has to be the
// beginning of the text EntryLineFor() makes of the selected slot's shown value. Cutting back
// takes characters off the end, so what is left is still such a beginning. Without a selected row,
// with a slot that was not entered or with clearEntry set, the long line is not excused.
bool KestromInvariants::isCutFromOpening(Kestrom::CMainFrame const& frame, std::string const& text)
{
    std::int32_t row = selectedRowOfPage(frame);
    if (row < 0)
        return false;
    int const page = frame.page();
    Kestrom::ValueSlot const& slot = page == 0 ? frame.windSheet().slot(row)
        : page == 1                            ? frame.turnSheet().slot(row)
                                               : frame.flightSheet().slot(row);
    bool const clearEntry = page == 0 ? frame.windSheet().clearEntry
        : page == 1                   ? frame.turnSheet().clearEntry
                                      : frame.flightSheet().clearEntry;
    if (slot.state != Kestrom::SlotState::Entered || clearEntry)
        return false;
    return Kestrom::EntryLineFor(slot.displayValue).text.starts_with(text);
}

void KestromInvariants::checkEntry(Kestrom::CMainFrame const& frame, std::vector<std::string>& violations)
{
    Kestrom::EntryLine const& entry = frame.keypad().entry();
    std::string const& text = entry.text;
    auto points = std::count(text.begin(), text.end(), '.');
    bool onlyDigits = std::all_of(text.begin(), text.end(), [](char c) { return c == '.' || (c >= '0' && c <= '9'); });
    if (!onlyDigits || points > 1)
        violations.push_back("the entry line holds \"" + text + "\"");
    if (entry.hasPoint != (points > 0 ? 1 : 0))
        violations.push_back("the entry line \"" + text + "\" has its point flag at " + std::to_string(entry.hasPoint));
    if (entry.negative != 0 && entry.negative != 1)
        violations.push_back("the entry line's minus flag is " + std::to_string(entry.negative));
    // Only a doubled zero at the front is refused: "0", "0.5" and "0.05" pass, "007" does not.
    if (text.size() >= 2 && text[0] == '0' && text[1] == '0')
        violations.push_back("the entry line starts with two zeros: \"" + text + "\"");

    // The keys stop at the limit, so a longer line can only be what an
    // entered value opened with, cut back by "<-".
    std::size_t limit = Kestrom::Keypad::digitLimit + std::size_t(entry.hasPoint == 1 ? 1 : 0);
    if (text.size() > limit && !isCutFromOpening(frame, text))
        violations.push_back("the entry line \"" + text + "\" is longer than the keys allow");
}

// Holds a typed value to what it was unless the action had a way to write it: undo, a message box,
// the keypad's slot or, for a held key, the focused row. Computed and empty slots are free to
// change.
void KestromInvariants::checkEnteredKept(ProgramDriver& driver, Kestrom::CMainFrame const& frame,
    std::vector<std::string>& violations) const
{
    // Undo lowers the count; a new calculation and a next leg ask first. Either
    // may rewrite every slot.
    if (frame.undoHistory().count() < m_undoCountBefore || driver.messageBoxCount() != m_messageBoxesBefore)
        return;
    bool settingsRan = driver.dialogCount() != m_dialogsBefore;
    auto const& played = driver.actionsSinceStart();
    bool heldKey = !played.empty() && played.back().kind == script::ActionKind::KeyHold;
    Slots now = slotsOf(frame);
    for (std::size_t i = 0; i < now.size(); ++i) {
        SlotRecord const& was = m_before[i];
        if (was.state != Kestrom::SlotState::Entered)
            continue;
        int index = int(i);
        // Storing on one page may rewrite the shared slots on the others as well: with turn row 1
        // open m_keypadSlot is 11, and slots 3, 11 and 32 are all let go.
        if (isPartnerOf(index, m_keypadSlot))
            continue;
        if (heldKey && isPartnerOf(index, m_focusSlot))
            continue;
        SlotRecord const& is = now[i];
        // == allows no tolerance, so even a change in the last bit of an entered number is
        // reported.
        bool kept = is.state == was.state && is.display == was.display;
        // A dialog may change the internal value and the radians, so after one only the state and
        // the shown number have to match.
        if (!settingsRan)
            kept = kept && is.internal == was.internal && is.radians == was.radians;
        if (!kept)
            violations.push_back("entered " + slotName(index) + " changed from " + numberText(was.display) + " ("
                + numberText(was.internal) + ") to " + numberText(is.display) + " (" + numberText(is.internal)
                + "), state " + std::to_string(int(is.state)));
    }
}

std::unique_ptr<InvariantChecker> kestromInvariants() { return std::make_unique<KestromInvariants>(); }

}
