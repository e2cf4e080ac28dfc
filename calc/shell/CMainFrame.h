#pragma once

#include "HowFoundSheet.h"
#include "KeptWork.h"
#include "Keypad.h"
#include "UndoHistory.h"

#include "gfx/Bitmap.h"
#include "gfx/Color.h"
#include "ui/Key.h"
#include "ui/WheelEvent.h"
#include "gfx/Rect.h"
#include "sheets/FlightSheet.h"
#include "sheets/TurnSheet.h"
#include "sheets/WindSheet.h"
#include "store/SettingsStore.h"
#include "ui/FrameWindow.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Kestrom {

struct Settings;

// The page colours: light behind pages and panels, grey behind the diagram
// while the keypad or the conversion sheet is over it.
inline constexpr gfx::Color lightColor { 245, 241, 239 };
inline constexpr gfx::Color greyColor { 170, 170, 170 };

// The calculator's one window. It holds the whole calculator: the three
// worksheets, the keypad, the undo history, the page shown and whether the
// conversion sheet is up. It routes every tap (conversion sheet's close box,
// keypad, rows, page tabs), runs the commands and repaints everything into
// one off-screen bitmap after every change.
class CMainFrame final : public ui::FrameWindow {
public:
    explicit CMainFrame(ui::Shell& shell);

    // What the dump and the tests look at.
    WindSheet const& windSheet() const { return m_windSheet; }
    TurnSheet const& turnSheet() const { return m_turnSheet; }
    FlightSheet const& flightSheet() const { return m_flightSheet; }
    Keypad const& keypad() const { return m_keypad; }
    UndoHistory const& undoHistory() const { return m_undoHistory; }
    int page() const { return m_page; }
    bool conversionShown() const { return m_conversionShown; }
    HowFoundSheet const& howFoundSheet() const { return m_howFound; }
    // The focus as shown: the row of the page shown that the keyboard works
    // on, once a key has been used; none before, while the keyboard still
    // works on keyboardRow() unseen.
    std::optional<int> focusRow() const { return m_focusShown ? std::optional<int>(m_focusRow) : std::nullopt; }
    // The row the keyboard works on: the first at start, then the one a key
    // moved to or the stylus last tapped.
    int keyboardRow() const { return m_focusRow; }
    // Drawn while the conversion sheet is hidden and the current page's row
    // is selected with the stylus already lifted.
    bool IsKeypadShown() const;

    // Lets a benchmark fill every slot without going through the keypad.
    WindSheet& windSheetForTesting() { return m_windSheet; }
    TurnSheet& turnSheetForTesting() { return m_turnSheet; }
    FlightSheet& flightSheetForTesting() { return m_flightSheet; }

    std::string DumpState() const;

private:
    static std::span<ui::MessageEntry const> messageTable();
    static std::span<ui::Action const> actions();

    ui::CreateResult OnCreate();
    void OnPaint(gfx::Painter& window);
    void OnStylusDown(gfx::Point point);
    void OnDoubleTap(gfx::Point point);
    void OnStylusMove(gfx::Point point);
    void OnStylusUp(gfx::Point point);
    void OnWheel(ui::WheelEvent const& wheel);
    void OnContextMenu(gfx::Point point);
    ui::KeyResult OnKeyDown(ui::KeyEvent const& key);
    ui::KeyResult OnTextInput(std::string_view utf8);

    void OnSettings();
    void OnNewCalculation();
    void OnNextLeg();
    void OnUndo();
    void OnAbout();
    // "Как получено" for the row held on the sheet of all units, else for
    // the focused row.
    void OnHowFound();
    bool CanShowHowFound() const;
    // The row "Как получено" would tell of, on the page shown.
    std::optional<int> HowFoundRow() const;
    void CloseHowFound();
    ui::KeyResult KeyOnHowFound(ui::KeyEvent const& key);

    // The enable rule of every command, as the menus, the toolbar and the
    // state dump ask it.
    // The keys of the sheets and the keypad, first in the key list.
    std::string programKeys() override;

    // Keeps the calculation in the settings store whenever a message has
    // changed what was typed or the page shown.
    void messageCarriedOut() override;
    // The kept calculation, typed back at start; a record the calculator
    // could not have left gives empty sheets.
    void RestoreKeptWork();

    // Runs `use` on the sheet of the page shown and returns what it returns.
    template<typename Use>
    decltype(auto) WithPageSheet(Use&& use)
    {
        if (m_page == 0)
            return use(m_windSheet);
        if (m_page == 1)
            return use(m_turnSheet);
        return use(m_flightSheet);
    }
    template<typename Use>
    decltype(auto) WithPageSheet(Use&& use) const
    {
        if (m_page == 0)
            return use(m_windSheet);
        if (m_page == 1)
            return use(m_turnSheet);
        return use(m_flightSheet);
    }

    void RouteTap(gfx::Point point);
    // What a stylus down on the selected row does, and what lifting it does.
    void PressSelectedRow();
    void ReleaseRows();
    void CloseConversionSheet();
    void SwitchToTabAt(gfx::Point point);
    // Shows a page; a focused row moves to the row of the same meaning there,
    // or to the first row where it has none.
    void ShowPage(std::uint8_t page);
    // The focused row's quantity on another page, or that page's first row.
    int RowOfSameMeaning(std::uint8_t page) const;

    // The keyboard, by what is in front: the conversion sheet, the keypad,
    // or the rows of the page.
    ui::KeyResult KeyOnConversionSheet(ui::KeyEvent const& key);
    ui::KeyResult KeyOnKeypad(ui::KeyEvent const& key);
    ui::KeyResult KeyOnRows(ui::KeyEvent const& key);
    ui::KeyResult SwitchPageByKey(ui::KeyEvent const& key);
    bool TypeCharacter(char c);
    bool CanSwitchPages() const { return !m_conversionShown && !m_howFound.isShown() && !IsRowSelectedOnPage(); }
    // The sheet "Как получено" or the sheet of all units lies over the page.
    bool IsSheetOverPage() const { return m_conversionShown || m_howFound.isShown(); }
    int RowCountOfPage() const;
    void FocusRow(int row);
    // From the first key on, the focus is drawn.
    void ShowFocus();
    // Opens the focused row as a tap on it would.
    void OpenFocusedRow();
    // Shows the focused row in all units, as holding the stylus on it would.
    bool ShowFocusedRowInAllUnits();
    bool CopyFocusedRow();
    bool PasteNumber();
    bool IsRowSelectedOnPage() const;
    // Not while a row is being entered, nor under "Как получено", which
    // tells of the sheets as they were when it opened.
    bool CanChangeSheets() const { return !IsRowSelectedOnPage() && !m_howFound.isShown(); }
    bool CanUndo() const;
    bool CanStartNextLeg() const;
    // What the settings dialog, the new calculation and the next leg do
    // once answered.
    void TakeSettings(Settings const& chosen);
    void StartNewCalculation();
    void SetNextLeg();
    void StoreNextOverflyLine();
    void StoreNextCourse();
    void Repaint() { invalidate(ui::Erase::Yes); }

    gfx::Color PanelColor() const;
    gfx::Rect PanelRect() const;
    void DrawBackgroundAndTabs(gfx::Painter& surface) const;
    // The tab strip with its top at row `top`, as a fresh context draws it.
    void DrawTabStrip(gfx::Painter& strip, int top) const;
    gfx::Bitmap const& TabStripImage() const;
    void DrawPanel(gfx::Painter& surface, gfx::Color panel) const;
    void DrawPage(gfx::Painter& surface, gfx::Color panel) const;

    WindSheet m_windSheet;
    TurnSheet m_turnSheet;
    FlightSheet m_flightSheet;
    Keypad m_keypad;
    std::uint8_t m_page { 0 };
    bool m_conversionShown { false };
    HowFoundSheet m_howFound;
    int m_focusRow { 0 };
    bool m_focusShown { false };
    UndoHistory m_undoHistory;
    // Where the five settings are kept between runs. The command bar and the
    // window's surface, which the paint draws into, belong to the framework's
    // frame window.
    store::SettingsStore m_settingsStore;
    // The calculation as last written to the store (or read from it), so
    // that only a change writes.
    KeptWork m_keptWork;
    // The tab strip of each page as DrawTabStrip drew it once: it changes
    // with nothing but the page.
    mutable std::array<gfx::Bitmap, pageCount> m_tabStrips;
};

}
