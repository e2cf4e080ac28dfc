#include "DemoFrame.h"

#include "DemoDialog.h"
#include "FramedemoProgram.h"
#include "framedemoResources.h"
#include "ui/Dialog.h"
#include "ui/JsonWriter.h"
#include "ui/Resources.h"
#include "ui/Shell.h"

#include <cmath>
#include <memory>
#include <string>

namespace framedemo {

namespace {

constexpr gfx::Color background { 245, 241, 239 };
constexpr gfx::Color gridColor { 200, 210, 230 };
constexpr gfx::Color squareColor { 40, 90, 200 };
constexpr gfx::Color markerColor { 220, 30, 30 };
constexpr gfx::Size squareSize { 40, 40 };

std::string pointText(gfx::Point point)
{
    return std::to_string(point.x) + " " + std::to_string(point.y);
}

}

DemoFrame::DemoFrame(ui::Shell& shell)
    : FrameWindow(shell, messageTable(), actions())
{
}

std::span<ui::MessageEntry const> DemoFrame::messageTable()
{
    static constexpr ui::MessageEntry table[] = {
        ui::onCreate<&DemoFrame::OnCreate>(),
        ui::onPaint<&DemoFrame::OnPaint>(),
        ui::onEraseBackground<&DemoFrame::OnEraseBackground>(),
        ui::onStylusDown<&DemoFrame::OnStylusDown>(),
        ui::onStylusMove<&DemoFrame::OnStylusMove>(),
        ui::onStylusUp<&DemoFrame::OnStylusUp>(),
        ui::onDoubleTap<&DemoFrame::OnDoubleTap>(),
        ui::onContextMenu<&DemoFrame::OnContextMenu>(),
        ui::onTimer<&DemoFrame::OnTimer>(),
        ui::onTextInput<&DemoFrame::OnTextInput>(),

    };
    return table;
}

std::span<ui::Action const> DemoFrame::actions()
{
    // "Без обработчика" and the blank button have no row, so they show
    // disabled whatever else is declared for them.
    static constexpr ui::Action table[] = {
        ui::action<&DemoFrame::OnExit>(command::exit),
        ui::action<&DemoFrame::OnSettings>(command::settings),
        ui::action<&DemoFrame::OnReset>(command::reset),
        ui::action<&DemoFrame::OnAbout>(command::about),
        ui::action<&DemoFrame::OnToggleTimer, nullptr, &DemoFrame::IsTimerRunning>(command::toggleTimer),
        ui::action<&DemoFrame::OnToggleGrid, nullptr, &DemoFrame::HasGrid>(command::toggleGrid),
        ui::action<&DemoFrame::OnOnlyWithGrid, &DemoFrame::AsksForGrid>(command::onlyWithGrid),
        ui::action<&DemoFrame::OnShowList, &DemoFrame::CanShowList>(command::showList),
        ui::action<&DemoFrame::OnHideList, &DemoFrame::CanHideList>(command::hideList),
        ui::action<&DemoFrame::OnOneShot>(command::oneShot),
        ui::action<&DemoFrame::OnClearLog>(command::clearLog),
    };
    return table;
}

ui::CreateResult DemoFrame::OnCreate()
{
    if (!createCommandBar(128, 128))
        return ui::CreateResult::Refused;
    if (auto title = resources().string(128))
        setTitle(std::string(*title));
    record("create");
    return ui::CreateResult::Created;
}

ui::EraseResult DemoFrame::OnEraseBackground(gfx::Painter&)
{
    // The paint covers the whole client area, so erasing first would only
    // flicker on a real screen.
    return ui::EraseResult::Erased;
}

void DemoFrame::OnPaint(gfx::Painter& window)
{
    ++m_paints;
    window.fillRect(clientRect(), background);
    if (m_grid) {
        for (int x = 0; x < clientRect().width(); x += 20)
            window.fillRect({ x, 0, 1, clientRect().height() }, gridColor);
        for (int y = 0; y < clientRect().height(); y += 20)
            window.fillRect({ 0, y, clientRect().width(), 1 }, gridColor);
    }
    window.fillRect(squareRect(), squareColor);
    if (hasCapture())
        window.fillRect({ m_square.x + 15, m_square.y + 15, 10, 10 }, gfx::colors::white);

    if (m_lastTap) {
        gfx::Pen previousPen = window.selectPen(gfx::Pen::solid(1, markerColor));
        gfx::Brush previousBrush = window.selectBrush(gfx::Brush::solid(markerColor));
        window.ellipse({ m_lastTap->x - 5, m_lastTap->y - 5, 11, 11 });
        window.selectBrush(previousBrush);
        window.selectPen(previousPen);
    }

    window.setBackgroundMode(gfx::BackgroundMode::Transparent);
    int y = 4;
    auto line = [&](std::string const& text) {
        window.drawText(gfx::Point { 5, y }, text);
        y += 15;
    };
    line("Касаний: " + std::to_string(m_taps) + ", удержаний: " + std::to_string(m_contextMenus));
    line("Таймер: " + std::to_string(m_ticks) + (m_timerRunning ? " (идёт)" : ""));
    line("Настройки: " + std::to_string(m_settings.speed) + " " + std::to_string(m_settings.wind) + " "
        + std::to_string(m_settings.distance) + " " + std::to_string(m_settings.time) + " "
        + std::to_string(m_settings.clear));
    if (!m_log.empty())
        line("Последнее: " + m_log.back());
}

gfx::Rect DemoFrame::squareRect() const
{
    return { m_square, squareSize };
}

void DemoFrame::record(std::string event)
{
    m_log.push_back(std::move(event));
}

void DemoFrame::record(char const* what, gfx::Point point)
{
    record(std::string(what) + " " + pointText(point));
}

void DemoFrame::OnStylusDown(gfx::Point point)
{
    record("down", point);
    if (squareRect().contains(point)) {
        // The square follows the stylus wherever it goes, off the client
        // area too, until it is lifted.
        setCapture();
        m_dragOffset = gfx::Point { point.x - m_square.x, point.y - m_square.y };
        invalidate();
        return;
    }
    ++m_taps;
    m_lastTap = point;
    invalidate();
    runDefaultStylusDown(point);
}

void DemoFrame::OnStylusMove(gfx::Point point)
{
    record("move", point);
    if (m_dragOffset) {
        m_square = { point.x - m_dragOffset->x, point.y - m_dragOffset->y };
        invalidate();
    }
}

void DemoFrame::OnStylusUp(gfx::Point point)
{
    record("up", point);
    if (m_dragOffset) {
        m_dragOffset.reset();
        releaseCapture();
        invalidate();
    }
}

void DemoFrame::OnDoubleTap(gfx::Point point)
{
    record("dtap", point);
    ++m_taps;
    m_lastTap = point;
    invalidate();
}

void DemoFrame::OnContextMenu(gfx::Point point)
{
    record("context", point);
    ++m_contextMenus;
    invalidate();
}

void DemoFrame::OnTimer(ui::TimerId id)
{
    record("timer " + std::to_string(id) + " at " + std::to_string(now().count()));
    if (id == tickTimer)
        ++m_ticks;
    if (id == oneShotTimer)
        killTimer(oneShotTimer);
    invalidate();
}

// Typed digits move the square as the arrows of a numeric keypad would:
// 4 and 6 ten pixels left and right, 8 and 2 up and down.
ui::KeyResult DemoFrame::OnTextInput(std::string_view utf8)
{
    constexpr int step = 10;
    gfx::Point moved = m_square;
    for (char c : utf8) {
        switch (c) {
        case '4':
            moved.x -= step;
            break;
        case '6':
            moved.x += step;
            break;
        case '8':
            moved.y -= step;
            break;
        case '2':
            moved.y += step;
            break;
        default:
            return ui::KeyResult::NotHandled;
        }
    }
    m_square = moved;
    record("text " + std::string(utf8));
    invalidate();
    return ui::KeyResult::Handled;
}

void DemoFrame::OnExit()
{
    record("exit");
    close();
}

void DemoFrame::OnSettings()
{
    ui::openDialog<DemoDialog>(std::make_unique<DemoDialog>(*this, m_settings),
        [this](DemoDialog& dialog, ui::DialogResult result) {
            m_lastDialog = result == ui::DialogResult::Ok ? "ok" : result == ui::DialogResult::Cancel ? "cancel"
                                                                                                      : "failed";
            // Only Return and the close box keep what was clicked; Escape and
            // a quit while the dialog is open leave the settings as they were.
            if (result == ui::DialogResult::Ok)
                m_settings = dialog.settings();
            record("settings " + m_lastDialog);
            invalidate();
        });
}

void DemoFrame::OnReset()
{
    messageBox({ "Начать заново? Счётчики и журнал будут очищены.", "Демо", ui::MessageBoxButtons::YesNo,
                   ui::MessageBoxIcon::Question },
        [this](ui::MessageBoxResult answer) {
            m_lastAnswer = answer == ui::MessageBoxResult::Yes ? "yes" : "no";
            if (answer == ui::MessageBoxResult::Yes) {
                m_log.clear();
                m_taps = 0;
                m_contextMenus = 0;
                m_ticks = 0;
                m_lastTap.reset();
            }
            record("reset " + m_lastAnswer);
            invalidate();
        });
}

void DemoFrame::OnAbout()
{
    messageBox({ "Проверочная программа оконной среды.\nВерсия 1.0", "О программе", ui::MessageBoxButtons::Ok,
                   ui::MessageBoxIcon::Exclamation },
        [this](ui::MessageBoxResult) {
            m_lastAnswer = "ok";
            record("about");
        });
}

void DemoFrame::OnToggleTimer()
{
    m_timerRunning = !m_timerRunning;
    if (m_timerRunning)
        setTimer(tickTimer, ui::Milliseconds(100));
    else
        killTimer(tickTimer);
    record(m_timerRunning ? "timer on" : "timer off");
    invalidate();
}

void DemoFrame::OnToggleGrid()
{
    m_grid = !m_grid;
    record(m_grid ? "grid on" : "grid off");
    invalidate();
}

void DemoFrame::OnOnlyWithGrid()
{
    record("only with grid");
}

void DemoFrame::OnShowList()
{
    m_list.create(*this, listRect, listId);
    for (int i = 0; i < 30; ++i)
        m_list.addItem("Пункт " + std::to_string(i + 1) + (i == 4 ? " с очень длинным названием для прокрутки" : ""),
            100 + i);
    m_list.setSelection(0);
    record("list shown");
}

void DemoFrame::OnHideList()
{
    m_list.destroy();
    record("list hidden");
    invalidate();
}

void DemoFrame::OnOneShot()
{
    setTimer(oneShotTimer, ui::Milliseconds(250));
    record("one shot set");
}

void DemoFrame::OnClearLog()
{
    m_log.clear();
}

bool DemoFrame::IsTimerRunning() const { return m_timerRunning; }

bool DemoFrame::HasGrid() const { return m_grid; }

bool DemoFrame::AsksForGrid() const
{
    ++m_gridRuleAsks;
    return m_grid;
}

bool DemoFrame::CanShowList() const { return !m_list.isCreated(); }

bool DemoFrame::CanHideList() const { return m_list.isCreated(); }

std::string DemoFrame::dumpState() const
{
    ui::JsonWriter json;
    json.beginObject();
    json.key("log").beginArray();
    for (std::string const& event : m_log)
        json.value(event);
    json.endArray();
    json.field("taps", m_taps);
    json.field("contextMenus", m_contextMenus);
    json.field("ticks", m_ticks);
    // Taps per tick: not a number before the first tick, which prints null.
    json.field("tapsPerTick", m_ticks == 0 && m_taps == 0 ? std::nan("") : double(m_taps) / double(m_ticks));
    json.field("timer", m_timerRunning ? 1 : 0);
    json.field("grid", m_grid ? 1 : 0);
    json.key("square").beginArray().value(m_square.x).value(m_square.y).endArray();
    json.field("captured", hasCapture() ? 1 : 0);
    json.key("settings").beginArray();
    json.value(m_settings.speed).value(m_settings.wind).value(m_settings.distance).value(m_settings.time);
    json.value(m_settings.clear).endArray();
    json.field("dialog", m_lastDialog);
    json.field("answer", m_lastAnswer);
    json.field("gridRuleAsks", m_gridRuleAsks);
    json.key("list");
    if (!m_list.isCreated()) {
        json.null();
    } else {
        json.beginObject();
        json.field("count", m_list.count());
        json.field("top", m_list.topIndex());
        json.key("selection");
        if (auto selection = m_list.selection())
            json.value(*selection);
        else
            json.null();
        json.key("data");
        if (auto data = m_list.selectedItemData())
            json.value(*data);
        else
            json.null();
        json.endObject();
    }
    json.field("title", title());
    json.endObject();
    return json.text();
}

}

ui::ProgramDescription const& framedemoProgram()
{
    static ui::ProgramDescription const program {
        "framedemo",
        "Демо",
        []() -> ui::Resources const& { return framedemoResources(); },
        [](ui::Shell& shell) -> std::unique_ptr<ui::FrameWindow> { return std::make_unique<framedemo::DemoFrame>(shell); },
        [](ui::FrameWindow const& window) { return static_cast<framedemo::DemoFrame const&>(window).dumpState(); },
        "1.0",
        "Демо — пробная программа оконной платформы.\n"
        "Framedemo: the window framework's own test program.",
        "Software\\Framedemo\\Desktop",
    };
    return program;
}
