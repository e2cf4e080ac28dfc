#include "CMainFrame.h"

#include "Commands.h"
#include "Settings.h"
#include "SettingsDialog.h"
#include "Version.h"

#include "sheets/pages/ConversionSheet.h"
#include "sheets/pages/FlightPage.h"
#include "sheets/pages/PageDrawing.h"
#include "sheets/pages/TurnPage.h"
#include "sheets/pages/WindPage.h"
#include "sheets/FlightSolver.h"
#include "sheets/NextLegWind.h"
#include "sheets/TurnSolver.h"
#include "sheets/WindSolver.h"
#include "ui/Host.h"
#include "ui/ProgramDescription.h"
#include "ui/Resources.h"
#include "ui/Shell.h"

#include <array>
#include <cmath>

namespace Kestrom {

namespace {

// The tab strip along the bottom of the client area, below a line across
// it, and the page tabs in it, one per page. Each tab's face reaches the
// separator line on its right and takes the page's colour while the page
// is shown. A tap selects the page strictly inside the tab's hit area,
// which ends one column short of the face (x 100 and 181 hit no tab). The
// third tab fills the strip to its right edge.
constexpr gfx::Rect tabStrip = gfx::Rect::fromEdges(0, 246, 240, 268);

struct PageTab {
    gfx::Rect face;
    gfx::Rect hitArea;
    gfx::Point caption;
    std::string_view text;
};

constexpr PageTab pageTabs[] = {
    { gfx::Rect::fromEdges(0, 246, 101, 268), gfx::Rect::fromEdges(0, 246, 100, 268), { 5, 250 }, "Скорость и курс" },
    { gfx::Rect::fromEdges(102, 246, 182, 268), gfx::Rect::fromEdges(101, 246, 181, 268), { 106, 250 }, "ЛУР и время" },
    { gfx::Rect::fromEdges(183, 246, 240, 268), gfx::Rect::fromEdges(182, 246, 240, 268), { 192, 250 }, "Полет" },
};
static_assert(std::size(pageTabs) == pageCount);

template<typename Sheet>
bool IsSelectedSlotComputed(Sheet const& sheet)
{
    return sheet.selectedRow >= 0 && sheet.selectedRow < Sheet::slotCount
        && sheet.state(sheet.selectedRow) == SlotState::Computed;
}

template<typename Sheet>
bool SelectedSlotHoldsValue(Sheet const& sheet)
{
    return sheet.selectedRow >= 0 && sheet.selectedRow < Sheet::slotCount && sheet.isKnown(sheet.selectedRow);
}

}

CMainFrame::CMainFrame(ui::Shell& shell)
    : FrameWindow(shell, messageTable(), actions())
    , m_settingsStore(shell.host().settingsStore())
{
    ApplySettings(LoadSettings(m_settingsStore), m_windSheet);
    LinkSheets(m_windSheet, m_turnSheet);
    LinkFlightSheet(m_windSheet, m_flightSheet);
    ApplySettings(SettingsOf(m_windSheet), m_turnSheet);
    ApplySettings(SettingsOf(m_windSheet), m_flightSheet);
    RestoreKeptWork();
}

void CMainFrame::RestoreKeptWork()
{
    std::optional<KeptWork> kept = LoadWork(m_settingsStore);
    if (kept && RestoreWork(*kept, m_windSheet, m_turnSheet, m_flightSheet) == Restoring::Restored)
        m_page = kept->page;
    // Nothing from before the start can be undone; the first undo returns
    // to the calculation as it was found.
    m_undoHistory.StartFrom(m_windSheet, m_turnSheet, m_flightSheet);
    m_keptWork = WorkOf(m_windSheet, m_turnSheet, m_flightSheet, m_page);
}

void CMainFrame::messageCarriedOut()
{
    KeptWork work = WorkOf(m_windSheet, m_turnSheet, m_flightSheet, m_page);
    if (work == m_keptWork)
        return;
    // Taken as kept even when the write fails, so that a store that cannot
    // be written is tried once a change, not after every message.
    m_keptWork = work;
    SaveWork(m_settingsStore, work);
}

std::span<ui::MessageEntry const> CMainFrame::messageTable()
{
    static constexpr ui::MessageEntry table[] = {
        ui::onCreate<&CMainFrame::OnCreate>(),
        ui::onPaint<&CMainFrame::OnPaint>(),
        ui::onEraseBackground<&CMainFrame::eraseNothing>(),
        ui::onStylusDown<&CMainFrame::OnStylusDown>(),
        ui::onDoubleTap<&CMainFrame::OnDoubleTap>(),
        ui::onStylusMove<&CMainFrame::OnStylusMove>(),
        ui::onStylusUp<&CMainFrame::OnStylusUp>(),
        ui::onWheel<&CMainFrame::OnWheel>(),
        ui::onContextMenu<&CMainFrame::OnContextMenu>(),
        ui::onKeyDown<&CMainFrame::OnKeyDown>(),
        ui::onTextInput<&CMainFrame::OnTextInput>(),

    };
    return table;
}

std::span<ui::Action const> CMainFrame::actions()
{
    // Exit and about are always enabled; the others wait while a row is
    // being entered, and undo and next leg for something to do.
    static constexpr ui::Action table[] = {
        ui::action<&CMainFrame::close>(Command::exit),
        ui::action<&CMainFrame::OnSettings, &CMainFrame::CanChangeSheets>(Command::settings),
        ui::action<&CMainFrame::OnNewCalculation, &CMainFrame::CanChangeSheets>(Command::newCalculation),
        ui::action<&CMainFrame::OnNextLeg, &CMainFrame::CanStartNextLeg>(Command::nextLeg, Command::nextLegButton),
        ui::action<&CMainFrame::OnUndo, &CMainFrame::CanUndo>(Command::undo, Command::undoButton),
        ui::action<&CMainFrame::OnAbout>(Command::about),
        ui::action<&CMainFrame::OnHowFound, &CMainFrame::CanShowHowFound>(Command::howFound),
    };
    return table;
}

ui::CreateResult CMainFrame::OnCreate()
{
    return createMainFrame(mainResource, mainResource, mainResource);
}

// --- Taps -------------------------------------------------------------------

bool CMainFrame::IsRowSelectedOnPage() const
{
    return WithPageSheet([](auto const& sheet) { return sheet.selectedRow >= 0; });
}

bool CMainFrame::IsKeypadShown() const
{
    if (IsSheetOverPage())
        return false;
    return WithPageSheet([](auto const& sheet) { return sheet.selectedRow >= 0 && !sheet.rowPressed; });
}

void CMainFrame::CloseConversionSheet()
{
    m_conversionShown = false;
    m_windSheet.selectedRow = -1;
    m_turnSheet.selectedRow = -1;
    m_flightSheet.selectedRow = -1;
    m_keypad.ClearEntryLine();
    Repaint();
}

void CMainFrame::ShowPage(std::uint8_t page)
{
    NAVKIT_ASSERT(page < std::size(pageTabs));
    // The page shown does nothing, not even a repaint.
    if (m_page == page)
        return;
    m_focusRow = RowOfSameMeaning(page);
    m_page = page;
    Repaint();
}

int CMainFrame::RowOfSameMeaning(std::uint8_t page) const
{
    // Every shared quantity is one of the wind sheet's, so the way leads
    // through it.
    int windRow = m_page == 0 ? m_focusRow : WithPageSheet([this](auto const& sheet) { return sheet.partnerSlot(m_focusRow); });
    if (page == 0 || windRow == noPartnerSlot)
        return page == 0 && windRow != noPartnerSlot ? windRow : 0;
    if (page == 1) {
        int turnRow = m_windSheet.partnerSlot(windRow);
        return turnRow != noPartnerSlot ? turnRow : 0;
    }
    for (int row = 0; row < FlightSheet::slotCount; ++row) {
        if (m_flightSheet.partnerSlot(row) == windRow)
            return row;
    }
    return 0;
}

void CMainFrame::SwitchToTabAt(gfx::Point point)
{
    for (std::uint8_t page = 0; page < std::size(pageTabs); ++page) {
        if (pageTabs[page].hitArea.strictlyContains(point)) {
            ShowPage(page);
            return;
        }
    }
}

void CMainFrame::PressSelectedRow()
{
    WithPageSheet([this](auto& sheet) {
        m_keypad.LoadEntryFromSlot(sheet);
        sheet.rowPressed = true;
        // The focus follows the stylus; the stylus alone never shows it.
        m_focusRow = sheet.selectedRow;
    });
    Repaint();
}

void CMainFrame::ReleaseRows()
{
    // What a release may change; when it changes none of it, the window
    // already shows what a repaint would draw (every other change repaints
    // by itself), and the repaint is left out.
    auto const released = [this] {
        return std::array { m_windSheet.selectedRow, m_turnSheet.selectedRow, m_flightSheet.selectedRow,
            std::int32_t(m_windSheet.rowPressed), std::int32_t(m_turnSheet.rowPressed),
            std::int32_t(m_flightSheet.rowPressed) };
    };
    auto const before = released();
    if (!m_conversionShown) {
        // A computed value is only looked at while held; an empty or typed
        // one opens the keypad.
        if (m_windSheet.rowPressed && IsSelectedSlotComputed(m_windSheet))
            m_windSheet.selectedRow = -1;
        if (m_turnSheet.rowPressed && IsSelectedSlotComputed(m_turnSheet))
            m_turnSheet.selectedRow = -1;
        if (m_flightSheet.rowPressed && IsSelectedSlotComputed(m_flightSheet))
            m_flightSheet.selectedRow = -1;
        if (m_page == 1 && IsHeldOnlyTurnSlot(m_turnSheet.selectedRow))
            m_turnSheet.selectedRow = -1;
    }
    m_windSheet.rowPressed = false;
    m_turnSheet.rowPressed = false;
    m_flightSheet.rowPressed = false;
    if (released() != before)
        Repaint();
}

void CMainFrame::RouteTap(gfx::Point point)
{
    if (m_howFound.isShown()) {
        // The sheet covers the page; its close box, arrows and text answer.
        switch (m_howFound.StylusDown(point)) {
        case HowFoundSheet::Press::Close:
            CloseHowFound();
            break;
        case HowFoundSheet::Press::Scrolled:
            Repaint();
            break;
        case HowFoundSheet::Press::Ignored:
            break;
        }
        return;
    }
    if (m_conversionShown) {
        // The sheet covers the page; only its close box answers.
        if (conversionSheetCloseBox.strictlyContains(point))
            CloseConversionSheet();
        return;
    }

    if (m_keypad.HandleTap(point, m_windSheet, m_turnSheet, m_flightSheet, m_page, m_undoHistory)) {
        Repaint();
        return;
    }

    bool rowHit = WithPageSheet([point](auto& sheet) { return HitTestRow(sheet, point); });
    if (rowHit) {
        PressSelectedRow();
        // Holding the stylus on the row asks for the conversion sheet.
        runDefaultStylusDown(point);
        return;
    }

    SwitchToTabAt(point);
}

void CMainFrame::OnStylusDown(gfx::Point point)
{
    RouteTap(point);
}

void CMainFrame::OnDoubleTap(gfx::Point point)
{
    // The second tap of a double tap counts as a tap of its own, so a key
    // tapped twice quickly acts twice.
    RouteTap(point);
}

void CMainFrame::OnStylusMove(gfx::Point point)
{
    if (m_howFound.isShown() && m_howFound.StylusMove(point))
        Repaint();
}

void CMainFrame::OnStylusUp(gfx::Point)
{
    if (m_howFound.isShown()) {
        m_howFound.StylusUp();
        m_windSheet.rowPressed = false;
        m_turnSheet.rowPressed = false;
        return;
    }
    ReleaseRows();
}

void CMainFrame::OnWheel(ui::WheelEvent const& wheel)
{
    if (m_howFound.isShown() && m_howFound.Wheel(wheel.delta))
        Repaint();
}

void CMainFrame::OnContextMenu(gfx::Point)
{
    if (IsSheetOverPage())
        return;
    bool holdsValue = WithPageSheet([](auto const& sheet) { return SelectedSlotHoldsValue(sheet); });
    if (!holdsValue)
        return;
    m_conversionShown = true;
    Repaint();
}

// --- Paint ------------------------------------------------------------------

gfx::Color CMainFrame::PanelColor() const
{
    return IsKeypadShown() || IsSheetOverPage() ? greyColor : lightColor;
}

gfx::Rect CMainFrame::PanelRect() const
{
    return m_conversionShown ? gfx::Rect { 50, 65, 180, 130 } : gfx::Rect { 50, 25, 180, 205 };
}

void CMainFrame::DrawBackgroundAndTabs(gfx::Painter& surface) const
{
    // The page's colour around the panel, which covers the rest.
    gfx::Rect const page = gfx::Rect::fromEdges(0, 0, tabStrip.right(), tabStrip.top());
    gfx::Rect const panel = PanelRect();
    surface.fillRect(gfx::Rect::fromEdges(page.left(), page.top(), page.right(), panel.top()), lightColor);
    surface.fillRect(gfx::Rect::fromEdges(page.left(), panel.top(), panel.left(), panel.bottom()), lightColor);
    surface.fillRect(gfx::Rect::fromEdges(panel.right(), panel.top(), page.right(), panel.bottom()), lightColor);
    surface.fillRect(gfx::Rect::fromEdges(page.left(), panel.bottom(), page.right(), page.bottom()), lightColor);
    surface.bitBlt(tabStrip.origin(), tabStrip.size(), TabStripImage(), { 0, 0 });
}

gfx::Bitmap const& CMainFrame::TabStripImage() const
{
    gfx::Bitmap& image = m_tabStrips[m_page];
    if (image.isNull()) {
        image = gfx::Bitmap(tabStrip.size());
        gfx::Painter strip(image);
        DrawTabStrip(strip, 0);
    }
    return image;
}

void CMainFrame::DrawTabStrip(gfx::Painter& strip, int top) const
{
    int const dy = top - tabStrip.top();
    strip.fillRect(tabStrip.translated(0, dy), gfx::colors::buttonFace);

    strip.moveTo({ tabStrip.left(), top });
    strip.lineTo({ tabStrip.right(), top });
    for (PageTab const& tab : pageTabs) {
        strip.moveTo({ tab.face.right(), tab.face.top() + dy });
        strip.lineTo({ tab.face.right(), tab.face.bottom() + dy });
    }

    // The current tab takes the page's colour and loses its top line, so it
    // reads as part of the page.
    strip.fillRect(pageTabs[m_page].face.translated(0, dy), lightColor);

    gfx::BackgroundMode previousMode = strip.setBackgroundMode(gfx::BackgroundMode::Transparent);
    for (PageTab const& tab : pageTabs)
        strip.drawText({ tab.caption.x, tab.caption.y + dy }, tab.text);
    strip.setBackgroundMode(previousMode);
}

void CMainFrame::DrawPanel(gfx::Painter& surface, gfx::Color panel) const
{
    surface.fillRect(PanelRect(), m_conversionShown ? greyColor : panel);
}

void CMainFrame::DrawPage(gfx::Painter& surface, gfx::Color panel) const
{
    if (m_page == 0) {
        // The panel beneath the dial is the dial's colour unless the
        // conversion sheet greys it (DrawPanel).
        DrawWindDiagram(surface, m_windSheet, panel, m_conversionShown ? BeneathDial::Anything : BeneathDial::ItsColour);
        DrawWindRows(surface, m_windSheet);
    } else if (m_page == 1) {
        DrawTurnDiagram(surface, m_turnSheet, m_windSheet);
        DrawTurnRows(surface, m_turnSheet);
    } else {
        DrawFlightUnits(surface, m_flightSheet);
        DrawFlightRows(surface, m_flightSheet);
    }
    if (!m_focusShown)
        return;
    // The selection frame of a selected row stands for the focus too.
    int selected = WithPageSheet([](auto const& sheet) { return int(sheet.selectedRow); });
    if (m_focusRow != selected)
        PageDrawing::DrawFocusFrame(surface, WithPageSheet([this](auto const& sheet) { return sheet.rowTop(m_focusRow); }));
}

void CMainFrame::OnPaint(gfx::Painter& window)
{
    // Every paint covers the whole client area and nothing reads an image
    // between paints, so the window's own surface serves as the off-screen
    // image: the same pixels, without a second frame and its copy. A fresh
    // context on it starts with the default pen and font.
    gfx::Painter surface(window.target());
    DrawBackgroundAndTabs(surface);
    // Every text from here on is drawn over what lies beneath it.
    gfx::BackgroundMode previousMode = surface.setBackgroundMode(gfx::BackgroundMode::Transparent);
    gfx::Color panel = PanelColor();
    DrawPanel(surface, panel);
    // The keypad's keys and boxes hide what the page draws beneath them.
    if (IsKeypadShown())
        surface.setCoveredLater(m_keypad.CoveredRects());
    DrawPage(surface, panel);
    surface.setCoveredLater({});
    if (IsKeypadShown())
        m_keypad.DrawKeypad(surface, m_windSheet, m_turnSheet, m_flightSheet, m_page);
    if (m_conversionShown)
        DrawConversionSheet(surface, m_windSheet, m_turnSheet, m_flightSheet, m_page);
    if (m_howFound.isShown())
        m_howFound.Draw(surface);
    surface.setBackgroundMode(previousMode);
}

// --- Commands ---------------------------------------------------------------

bool CMainFrame::CanUndo() const
{
    return CanChangeSheets() && m_undoHistory.count() != 0;
}

bool CMainFrame::CanStartNextLeg() const
{
    // The leg being flown needs its track and ground speed, the next one its
    // track, and the turn between them a lead.
    return CanChangeSheets() && m_windSheet.isKnown(WindSlot::Track) && m_windSheet.isKnown(WindSlot::GroundSpeed)
        && m_turnSheet.isKnown(TurnSlot::NextTrack)
        && (m_turnSheet.isKnown(TurnSlot::CalmLead) || m_turnSheet.isKnown(TurnSlot::Lead));
}

void CMainFrame::OnSettings()
{
    ui::openDialog<SettingsDialog>(std::make_unique<SettingsDialog>(*this, SettingsOf(m_windSheet)),
        [this](SettingsDialog& dialog, ui::DialogResult result) {
            // Escape, or a quit while the dialog is open, leaves the units as
            // they were; Return and the close box keep what was clicked.
            if (result == ui::DialogResult::Ok)
                TakeSettings(dialog.settings());
        });
}

void CMainFrame::TakeSettings(Settings const& chosen)
{
    ApplySettings(chosen, m_windSheet);
    ApplySettings(chosen, m_turnSheet);
    ApplySettings(chosen, m_flightSheet);
    // Typed numbers keep their digits and now mean the new units; derived
    // ones are computed again in them.
    m_windSheet.ReapplyUnits();
    m_turnSheet.ReapplyUnits();
    m_flightSheet.ReapplyUnits();
    SolveWind(m_windSheet);
    SolveTurn(m_turnSheet);
    SolveFlight(m_flightSheet);
    SaveSettings(m_settingsStore, chosen);
    Repaint();
}

void CMainFrame::OnNewCalculation()
{
    messageBox({ "Очистить программу от данных для нового расчета?", "Новый расчет", ui::MessageBoxButtons::YesNo,
                   ui::MessageBoxIcon::Exclamation },
        [this](ui::MessageBoxResult answer) {
            if (answer == ui::MessageBoxResult::Yes)
                StartNewCalculation();
        });
}

void CMainFrame::StartNewCalculation()
{
    m_windSheet.Reset();
    m_turnSheet.Reset();
    m_flightSheet.Reset();
    ShowPage(0);
    // The history stays, so one undo brings the previous calculation back.
    m_undoHistory.TakeSnapshot(m_windSheet, m_turnSheet, m_flightSheet);
    Repaint();
}

void CMainFrame::StoreNextOverflyLine()
{
    double metres = 0.0;
    if (m_turnSheet.nextOverflyValid)
        metres = m_turnSheet.nextOverfly;
    else if (m_turnSheet.isKnown(TurnSlot::CalmLead))
        metres = m_turnSheet.internalValue(TurnSlot::CalmLead);
    else
        return;
    double shown = metres * DisplayFactor(m_turnSheet.units.distanceUnit);
    // One decimal, rounded with the addend 0.5555555555: the tenth goes up
    // from a remainder of 0.4444444445 on, and truncation is toward zero.
    shown = std::trunc(shown * 10.0 + 0.5555555555) * 0.1;
    m_turnSheet.SetSlot(TurnSlot::OverflyLine, shown, SlotState::Entered, ValueUnits::Display, Propagate::Yes);
}

void CMainFrame::StoreNextCourse()
{
    // In a known wind the next track, the airspeed and that wind decide the
    // heading and the ground speed; the old leg's would show a false wind.
    if (CarryWindToNextLeg(m_windSheet, m_turnSheet.internalValue(TurnSlot::NextTrack)))
        return;
    if (m_windSheet.state(WindSlot::Track) == SlotState::Entered) {
        m_windSheet.SetSlot(WindSlot::Track, m_turnSheet.internalValue(TurnSlot::NextTrack), SlotState::Entered,
            ValueUnits::Internal, Propagate::Yes);
    } else if (m_turnSheet.nextHeadingValid) {
        m_windSheet.SetSlot(WindSlot::Heading, m_turnSheet.nextHeading, SlotState::Entered, ValueUnits::Internal,
            Propagate::Yes);
    } else {
        m_windSheet.SetSlot(WindSlot::Heading, 0.0, SlotState::Empty, ValueUnits::Display, Propagate::Yes);
    }
}

void CMainFrame::OnNextLeg()
{
    messageBox({ "Установить следующий участок?", "Следующий участок", ui::MessageBoxButtons::YesNo,
                   ui::MessageBoxIcon::Question },
        [this](ui::MessageBoxResult answer) {
            if (answer == ui::MessageBoxResult::Yes)
                SetNextLeg();
        });
}

void CMainFrame::SetNextLeg()
{
    StoreNextOverflyLine();
    // Decided only now, on the sheets as the overfly line left them.
    StoreNextCourse();
    m_turnSheet.nextHeading = 0.0;
    m_turnSheet.nextHeadingValid = false;
    m_turnSheet.SetSlot(TurnSlot::Distance, 0.0, SlotState::Empty, ValueUnits::Display, Propagate::Yes);
    m_turnSheet.SetSlot(TurnSlot::NextTrack, 0.0, SlotState::Empty, ValueUnits::Display, Propagate::Yes);
    m_turnSheet.nextOverfly = 0.0;
    m_turnSheet.nextOverflyValid = false;
    m_undoHistory.TakeSnapshot(m_windSheet, m_turnSheet, m_flightSheet);
    Repaint();
}

void CMainFrame::OnUndo()
{
    m_undoHistory.UndoStep(m_windSheet, m_turnSheet, m_flightSheet);
    Repaint();
}

std::optional<int> CMainFrame::HowFoundRow() const
{
    if (m_howFound.isShown() || IsKeypadShown())
        return std::nullopt;
    // The row held on the sheet of all units, else the focused one; a row
    // held down that has not yet become that sheet is neither.
    int row = m_focusRow;
    if (m_conversionShown)
        row = WithPageSheet([](auto const& sheet) { return int(sheet.selectedRow); });
    else if (IsRowSelectedOnPage())
        return std::nullopt;
    bool holdsValue = WithPageSheet([row](auto const& sheet) { return sheet.isKnown(row); });
    if (!holdsValue)
        return std::nullopt;
    return row;
}

bool CMainFrame::CanShowHowFound() const { return HowFoundRow().has_value(); }

void CMainFrame::OnHowFound()
{
    std::optional<int> row = HowFoundRow();
    if (!row)
        return;
    m_howFound.Open(WithPageSheet([&](auto const& sheet) { return sheet.HowFound(*row); }));
    // The sheet takes the place of the sheet of all units; the held row
    // stays selected until the sheet is closed, as there.
    m_conversionShown = false;
    Repaint();
}

void CMainFrame::CloseHowFound()
{
    m_howFound.Close();
    CloseConversionSheet();
}

void CMainFrame::OnAbout()
{
    std::string text = "Навигационный расчетчик: треугольник скоростей, ЛУР и время разворота.\n";
    text += programName;
    text += "\nВерсия ";
    text += programVersion;
    showAboutBox(text);
}

}
