#pragma once

#include "InvariantChecker.h"

#include "sheets/SlotState.h"

#include <array>
#include <cstddef>
#include <string>
#include <cstdint>

namespace Kestrom {
class CMainFrame;
}

namespace navkit::soak {

// The calculator's rules: every slot of both sheets in one of its three
// states and holding finite numbers only (the next leg's results too); the
// undo count within 0 to 99; each sheet's selected row −1 or one of its
// slots; the entry line holding digits and at most one point, with its flags
// telling the truth, no second leading zero, and no more than eight digits
// (nine characters with the point) unless it is what an entered value opened
// the line with, cut back by "<-"; and no Entered slot ever changed by a
// solver. An Entered slot may change only by the keypad's "OK" on that slot
// or its shared partner, by undo, by a new calculation or a next leg (each
// asks first, or for undo lowers the count), or, in its internal value only,
// by the settings dialog.
class KestromInvariants final : public InvariantChecker {
public:
    void restart(ProgramDriver&) override;
    void before(ProgramDriver&, Action const&) override;
    void after(ProgramDriver&, Action const&, std::vector<std::string>& violations) override;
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
    using Slots = std::array<SlotRecord, windSlots + turnSlots>;

    static Slots slotsOf(Kestrom::CMainFrame const&);
    void checkSlots(Kestrom::CMainFrame const&, std::vector<std::string>& violations) const;
    static bool isCutFromOpening(Kestrom::CMainFrame const&, std::string const& text);
    static void checkEntry(Kestrom::CMainFrame const&, std::vector<std::string>& violations);
    void checkEnteredKept(ProgramDriver&, Kestrom::CMainFrame const&, std::vector<std::string>& violations) const;

    bool m_fresh { true };
    // For reach(): the most slots known at once, the deepest undo history.
    int m_mostKnown { 0 };
    std::int32_t m_deepestUndo { 0 };
    long m_solvedTurns { 0 };
    Slots m_before {};
    std::int32_t m_undoCountBefore { 0 };
    long m_messageBoxesBefore { 0 };
    long m_dialogsBefore { 0 };
    // The slot the keypad would store into, as an index into Slots; −1 when
    // the keypad was not taking taps.
    int m_keypadSlot { -1 };
};

}
