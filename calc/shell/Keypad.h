#pragma once

#include "EntryLine.h"

#include "gfx/Painter.h"
#include "gfx/Point.h"
#include "gfx/Rect.h"
#include "sheets/TurnSheet.h"
#include "sheets/WindSheet.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Kestrom {

class UndoHistory;

// Key indices, in the keypad's hit-test order.
namespace Key {
inline constexpr int Ok = 0;
inline constexpr int Point = 1;
inline constexpr int Zero = 2;
inline constexpr int Three = 3;
inline constexpr int Seven = 11;
inline constexpr int Clear = 12;
inline constexpr int Cancel = 13;
inline constexpr int Backspace = 14;
inline constexpr int Sign = 15;
}

// One key: its label and its rectangle in client pixels. The key's frame is
// drawn through the rectangle's corners, so a tap hits the key only strictly
// inside it, never on its frame.
struct KeypadKey {
    std::string_view label;
    gfx::Rect frame;
};

// The on-screen keypad that every number is typed on, drawn over the diagram
// panel while a row of the current page is selected, and its entry line.
class Keypad {
public:
    static constexpr int keyCount = 16;
    // Digits a number may have: eight without a point, and the point makes
    // the ninth character.
    static constexpr std::size_t digitLimit = 8;

    Keypad();

    // Every stylus-down while the conversion sheet is hidden comes here
    // first. False when the keypad is not active (no row selected on the
    // current page); true when it took the tap, whether or not a key was hit.
    bool HandleTap(gfx::Point point, WindSheet& wind, TurnSheet& turn, int page, UndoHistory& history);

    // Prepares the entry line for the row just selected: an entered value
    // opens with its number unless "Очищать поле ввода" is on; anything else
    // opens empty.
    void LoadEntryFromSlot(WindSheet const& sheet);
    void LoadEntryFromSlot(TurnSheet const& sheet);

    void ClearEntryLine();

    // Draws the keys, the entry box and the row's label strip.
    void DrawKeypad(gfx::Painter& surface, WindSheet const& wind, TurnSheet const& turn, int page) const;

    EntryLine const& entry() const { return m_entry; }
    KeypadKey const& key(int index) const { return m_keys[std::size_t(index)]; }
    // The first key, in index order, that strictly contains the point.
    std::optional<int> KeyAt(gfx::Point point) const;

private:
    template<typename Sheet>
    void LoadEntry(Sheet const& sheet);
    template<typename Sheet>
    void Commit(Sheet& sheet);
    template<typename Sheet>
    void PressKey(int index, Sheet& sheet, WindSheet& wind, TurnSheet& turn, UndoHistory& history);

    bool LimitAllowsAnotherCharacter() const;
    void AppendDigit(char digit);
    void DrawKey(gfx::Painter& surface, KeypadKey const& key) const;

    std::array<KeypadKey, keyCount> m_keys;
    EntryLine m_entry;
};

}
