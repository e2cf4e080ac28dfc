#include "CMainFrame.h"

#include "Commands.h"
#include "Settings.h"
#include "SettingsDialog.h"
#include "Version.h"

#include "sheets/pages/ConversionSheet.h"
#include "sheets/pages/TurnPage.h"
#include "sheets/pages/WindPage.h"
#include "sheets/TurnSolver.h"
#include "sheets/WindSolver.h"
#include "ui/ProgramDescription.h"
#include "ui/Resources.h"
#include "ui/Shell.h"

#include <cmath>

namespace Kestrom {

namespace {

// The tab strip along the bottom of the client area and the two tabs in it.
// A tab is hit strictly inside its edges.
constexpr int tabStripTop = 246;
constexpr int clientBottom = 268;
constexpr int windTabRight = 101;
constexpr int turnTabRight = 182;

bool IsOnWindTab(gfx::Point p) { return 0 < p.x && p.x < 100 && tabStripTop < p.y && p.y < clientBottom; }
bool IsOnTurnTab(gfx::Point p) { return 101 < p.x && p.x < 181 && tabStripTop < p.y && p.y < clientBottom; }

// The conversion sheet's close box.
bool IsOnConversionCloseBox(gfx::Point p) { return 60 < p.x && p.x < 80 && 75 < p.y && p.y < 95; }

// The slots of the turn page that show their value only while held: the
// time to the turn start, the turn lead and the turn time.
bool IsHeldOnlyTurnRow(std::int32_t row)
{
    return row == TurnSlot::TimeToTurn || row == TurnSlot::Lead || row == TurnSlot::TurnTime;
}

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

// The next leg's overfly line, from metres into the distance unit shown.
double MetresInDistanceUnit(double metres, DistanceUnit unit)
{
    switch (unit) {
    case DistanceUnit::Kilometres:
        return metres * 0.001;
    case DistanceUnit::NauticalMiles:
        return metres * 0.0005399568034557235;
    case DistanceUnit::Metres:
        break;
    }
    return metres;
}

}

CMainFrame::CMainFrame(ui::Shell& shell)
    : FrameWindow(shell, messageTable())
    , m_settingsStore(store::SettingsStore::forProgram(shell.program().name))
{
    m_surfaceReady = 0;
    m_page = 0;
    ApplySettings(LoadSettings(m_settingsStore), m_windSheet);
    LinkSheets(m_windSheet, m_turnSheet);
    ApplySettings(SettingsOf(m_windSheet), m_turnSheet);
    m_conversionShown = 0;
}

std::span<ui::MessageEntry const> CMainFrame::messageTable()
{
    static constexpr ui::MessageEntry table[] = {
        ui::onCreate<&CMainFrame::OnCreate>(),
        ui::onPaint<&CMainFrame::OnPaint>(),
        ui::onEraseBackground<&CMainFrame::OnEraseBackground>(),
        ui::onStylusDown<&CMainFrame::OnStylusDown>(),
        ui::onDoubleTap<&CMainFrame::OnDoubleTap>(),
        ui::onStylusUp<&CMainFrame::OnStylusUp>(),
        ui::onContextMenu<&CMainFrame::OnContextMenu>(),

        ui::onCommand<&CMainFrame::OnExit>(Command::exit),
        ui::onCommand<&CMainFrame::OnSettings>(Command::settings),
        ui::onCommand<&CMainFrame::OnNewCalculation>(Command::newCalculation),
        ui::onCommand<&CMainFrame::OnNextLeg>(Command::nextLeg),
        ui::onCommand<&CMainFrame::OnNextLeg>(Command::nextLegButton),
        ui::onCommand<&CMainFrame::OnUndo>(Command::undo),
        ui::onCommand<&CMainFrame::OnUndo>(Command::undoButton),
        ui::onCommand<&CMainFrame::OnAbout>(Command::about),

        ui::onUpdateCommand<&CMainFrame::OnUpdateSettings>(Command::settings),
        ui::onUpdateCommand<&CMainFrame::OnUpdateNewCalculation>(Command::newCalculation),
        ui::onUpdateCommand<&CMainFrame::OnUpdateUndo>(Command::undo),
        ui::onUpdateCommand<&CMainFrame::OnUpdateUndo>(Command::undoButton),
        ui::onUpdateCommand<&CMainFrame::OnUpdateNextLeg>(Command::nextLeg),
        ui::onUpdateCommand<&CMainFrame::OnUpdateNextLeg>(Command::nextLegButton),
    };
    return table;
}

ui::CreateResult CMainFrame::OnCreate()
{
    // The resources are checked while building, so a bar that cannot be made
    // means a broken build; the window is refused rather than shown without
    // its commands.
    if (!createCommandBar(mainResource, mainResource))
        return ui::CreateResult::Refused;
    auto title = resources().string(mainResource);
    setTitle(std::string(title ? *title : shell().program().title));
    return ui::CreateResult::Created;
}

ui::EraseResult CMainFrame::OnEraseBackground(gfx::Painter&)
{
    // The paint covers the whole client area from the off-screen bitmap;
    // erasing first would only flicker.
    return ui::EraseResult::Erased;
}

// --- Taps -------------------------------------------------------------------

bool CMainFrame::IsRowSelectedOnPage() const
{
    return (m_page == 0 && m_windSheet.selectedRow >= 0) || (m_page == 1 && m_turnSheet.selectedRow >= 0);
}

bool CMainFrame::IsKeypadShown() const
{
    if (m_conversionShown != 0)
        return false;
    if (m_page == 0)
        return m_windSheet.selectedRow >= 0 && m_windSheet.rowPressed == 0;
    return m_turnSheet.selectedRow >= 0 && m_turnSheet.rowPressed == 0;
}

void CMainFrame::RouteTap(gfx::Point point)
{
    if (m_conversionShown != 0) {
        // The sheet covers the page; only its close box answers.
        if (!IsOnConversionCloseBox(point))
            return;
        m_conversionShown = 0;
        m_windSheet.selectedRow = -1;
        m_turnSheet.selectedRow = -1;
        m_keypad.ClearEntryLine();
        Repaint();
        return;
    }

    if (m_keypad.HandleTap(point, m_windSheet, m_turnSheet, m_page, m_undoHistory, m_conversionShown)) {
        Repaint();
        return;
    }

    bool rowHit = m_page == 0 ? HitTestRow(m_windSheet, point) : HitTestRow(m_turnSheet, point);
    if (rowHit) {
        if (m_page == 0) {
            m_keypad.LoadEntryFromSlot(m_windSheet);
            m_windSheet.rowPressed = 1;
        } else {
            m_keypad.LoadEntryFromSlot(m_turnSheet);
            m_turnSheet.rowPressed = 1;
        }
        Repaint();
        // Holding the stylus on the row asks for the conversion sheet.
        runDefaultStylusDown(point);
        return;
    }

    if (IsOnWindTab(point) && m_page != 0) {
        m_page = 0;
        Repaint();
    } else if (IsOnTurnTab(point) && m_page != 1) {
        m_page = 1;
        Repaint();
    }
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

void CMainFrame::OnStylusUp(gfx::Point)
{
    if (m_conversionShown == 0) {
        // A computed value is only looked at while held; an empty or typed
        // one opens the keypad.
        if (m_windSheet.rowPressed == 1 && IsSelectedSlotComputed(m_windSheet))
            m_windSheet.selectedRow = -1;
        if (m_turnSheet.rowPressed == 1 && IsSelectedSlotComputed(m_turnSheet))
            m_turnSheet.selectedRow = -1;
        if (m_page == 1 && IsHeldOnlyTurnRow(m_turnSheet.selectedRow))
            m_turnSheet.selectedRow = -1;
    }
    m_windSheet.rowPressed = 0;
    m_turnSheet.rowPressed = 0;
    Repaint();
}

void CMainFrame::OnContextMenu(gfx::Point)
{
    if (m_conversionShown != 0)
        return;
    bool holdsValue = m_page == 0 ? SelectedSlotHoldsValue(m_windSheet) : SelectedSlotHoldsValue(m_turnSheet);
    if (!holdsValue)
        return;
    m_conversionShown = 1;
    Repaint();
}

// --- Paint ------------------------------------------------------------------

gfx::Color CMainFrame::PanelColor() const
{
    return IsKeypadShown() || m_conversionShown != 0 ? greyColor : lightColor;
}

void CMainFrame::DrawBackgroundAndTabs(gfx::Painter& surface) const
{
    surface.fillRect({ 0, 0, 240, tabStripTop }, lightColor);
    surface.fillRect(gfx::Rect::fromEdges(0, tabStripTop, 240, clientBottom), gfx::colors::buttonFace);

    surface.moveTo({ 0, tabStripTop });
    surface.lineTo({ 240, tabStripTop });
    surface.moveTo({ windTabRight, tabStripTop });
    surface.lineTo({ windTabRight, clientBottom });
    surface.moveTo({ turnTabRight, tabStripTop });
    surface.lineTo({ turnTabRight, clientBottom });

    // The current tab takes the page's colour and loses its top line, so it
    // reads as part of the page.
    int tabHeight = m_clientRect.bottom() - tabStripTop;
    if (m_page == 0)
        surface.fillRect({ 0, tabStripTop, 101, tabHeight }, lightColor);
    else
        surface.fillRect({ 102, tabStripTop, 80, tabHeight }, lightColor);

}

void CMainFrame::DrawTabTexts(gfx::Painter& surface) const
{
    surface.drawText(gfx::Point { 5, 250 }, "Скорость и курс");
    surface.drawText(gfx::Point { 106, 250 }, "ЛУР и время");
}

void CMainFrame::DrawPanel(gfx::Painter& surface, gfx::Color panel) const
{
    if (m_conversionShown != 0)
        surface.fillRect({ 50, 65, 180, 130 }, greyColor);
    else
        surface.fillRect({ 50, 25, 180, 205 }, panel);
}

void CMainFrame::DrawPage(gfx::Painter& surface, gfx::Color panel) const
{
    if (m_page == 0) {
        DrawWindDiagram(surface, m_windSheet, panel);
        DrawWindRows(surface, m_windSheet);
    } else {
        DrawTurnDiagram(surface, m_turnSheet, m_windSheet);
        DrawTurnRows(surface, m_turnSheet);
    }
}

void CMainFrame::OnPaint(gfx::Painter& window)
{
    if (m_surfaceReady == 0) {
        // Made once: a later change of the client area keeps this bitmap.
        m_clientRect = clientRect();
        m_offscreen = gfx::Bitmap(m_clientRect.size());
    }

    // A fresh context on the bitmap starts with the default pen and font.
    gfx::Painter surface(m_offscreen);
    DrawBackgroundAndTabs(surface);
    // Every text from here on is drawn over what lies beneath it.
    gfx::BackgroundMode previousMode = surface.setBackgroundMode(gfx::BackgroundMode::Transparent);
    DrawTabTexts(surface);
    gfx::Color panel = PanelColor();
    DrawPanel(surface, panel);
    DrawPage(surface, panel);
    if (IsKeypadShown())
        m_keypad.DrawKeypad(surface, m_windSheet, m_turnSheet, m_page);
    if (m_conversionShown != 0)
        DrawConversionSheet(surface, m_windSheet, m_turnSheet, m_page);
    surface.setBackgroundMode(previousMode);

    window.bitBlt(m_clientRect.origin(), m_clientRect.size(), m_offscreen, { 0, 0 });
    m_surfaceReady = 1;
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

bool CMainFrame::IsCommandEnabled(ui::CommandId command) const
{
    switch (command) {
    case Command::settings:
    case Command::newCalculation:
        return CanChangeSheets();
    case Command::undo:
    case Command::undoButton:
        return CanUndo();
    case Command::nextLeg:
    case Command::nextLegButton:
        return CanStartNextLeg();
    case Command::exit:
    case Command::about:
        return true;
    default:
        // Only commands with a handler run at all.
        return false;
    }
}

void CMainFrame::OnUpdateSettings(ui::CommandState& state) { state.enable(ui::enabledIf(CanChangeSheets())); }
void CMainFrame::OnUpdateNewCalculation(ui::CommandState& state) { state.enable(ui::enabledIf(CanChangeSheets())); }
void CMainFrame::OnUpdateUndo(ui::CommandState& state) { state.enable(ui::enabledIf(CanUndo())); }
void CMainFrame::OnUpdateNextLeg(ui::CommandState& state) { state.enable(ui::enabledIf(CanStartNextLeg())); }

void CMainFrame::OnExit()
{
    close();
}

void CMainFrame::OnSettings()
{
    SettingsDialog dialog(*this, SettingsOf(m_windSheet));
    (void)dialog.runModal();
    // However the dialog closed, what was clicked holds.
    Settings chosen = dialog.settings();
    ApplySettings(chosen, m_windSheet);
    ApplySettings(chosen, m_turnSheet);
    // Typed numbers keep their digits and now mean the new units; derived
    // ones are computed again in them.
    m_windSheet.ReapplyUnits();
    m_turnSheet.ReapplyUnits();
    SolveWind(m_windSheet);
    SolveTurn(m_turnSheet);
    SaveSettings(m_settingsStore, chosen);
    Repaint();
}

void CMainFrame::OnNewCalculation()
{
    ui::MessageBoxResult answer = messageBox("Очистить программу от данных для нового расчета?", "Новый расчет",
        ui::MessageBoxButtons::YesNo, ui::MessageBoxIcon::Exclamation);
    if (answer != ui::MessageBoxResult::Yes)
        return;
    m_windSheet.Reset();
    m_turnSheet.Reset();
    m_page = 0;
    // The history stays, so one undo brings the previous calculation back.
    m_undoHistory.TakeSnapshot(m_windSheet, m_turnSheet);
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
    double shown = MetresInDistanceUnit(metres, m_turnSheet.units.distanceUnit);
    // One decimal, rounded with the addend 0.5555555555: the tenth goes up
    // from a remainder of 0.4444444445 on, and truncation is toward zero.
    shown = std::trunc(shown * 10.0 + 0.5555555555) * 0.1;
    m_turnSheet.SetSlot(TurnSlot::OverflyLine, shown, SlotState::Entered, ValueUnits::Display, Propagate::Yes);
}

void CMainFrame::StoreNextCourse()
{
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
    ui::MessageBoxResult answer = messageBox("Установить следующий участок?", "Следующий участок",
        ui::MessageBoxButtons::YesNo, ui::MessageBoxIcon::Question);
    if (answer != ui::MessageBoxResult::Yes)
        return;
    StoreNextOverflyLine();
    // Decided only now, on the sheets as the overfly line left them.
    StoreNextCourse();
    m_turnSheet.nextHeading = 0.0;
    m_turnSheet.nextHeadingValid = false;
    m_turnSheet.SetSlot(TurnSlot::Distance, 0.0, SlotState::Empty, ValueUnits::Display, Propagate::Yes);
    m_turnSheet.SetSlot(TurnSlot::NextTrack, 0.0, SlotState::Empty, ValueUnits::Display, Propagate::Yes);
    m_turnSheet.nextOverfly = 0.0;
    m_turnSheet.nextOverflyValid = false;
    m_undoHistory.TakeSnapshot(m_windSheet, m_turnSheet);
    Repaint();
}

void CMainFrame::OnUndo()
{
    m_undoHistory.UndoStep(m_windSheet, m_turnSheet);
    Repaint();
}

void CMainFrame::OnAbout()
{
    std::string text = "Навигационный расчетчик: треугольник скоростей, ЛУР и время разворота.\n";
    text += programName;
    text += "\nВерсия ";
    text += programVersion;
    (void)messageBox(text, "О программе", ui::MessageBoxButtons::Ok);
}

}
