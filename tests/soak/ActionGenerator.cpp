#include "ActionGenerator.h"

#include "KestromProgram.h"
#include "LessonTable.h"
#include "TarvelProgram.h"

#include "ui/ProgramDescription.h"
#include "ui/Resources.h"
#include "ui/Shell.h"

#include <algorithm>
#include <limits>

namespace navkit::soak {

namespace {

// A coordinate moved by `by`, staying an int at the ends of the integers.
int shifted(int coordinate, int by)
{
    long long moved = (long long)coordinate + by;
    return int(std::clamp<long long>(moved, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void addMenuAndToolbar(ui::Resources const& resources, ui::ResourceId menu, ui::ResourceId toolbar,
    std::vector<ui::CommandId>& commands)
{
    if (ui::Menu const* found = resources.menu(menu)) {
        for (ui::MenuPopup const& popup : found->popups) {
            for (ui::MenuItem const& item : popup.items) {
                if (item.kind == ui::MenuItemKind::Command)
                    commands.push_back(item.command);
            }
        }
    }
    if (ui::Toolbar const* found = resources.toolbar(toolbar)) {
        for (ui::ToolbarItem const& item : found->items) {
            if (item.kind == ui::ToolbarItemKind::Button)
                commands.push_back(item.command);
        }
    }
}

using ui::KeyEvent;
using ui::Modifiers;
namespace keys = ui::keys;

constexpr Modifiers shift = Modifiers::Shift;
constexpr Modifiers ctrl = Modifiers::Ctrl;

// The keys either program takes, as its keyboard table lists them.
constexpr KeyEvent usedKeys[] = {
    { '0' },
    { '1' },
    { '2' },
    { '3' },
    { '4' },
    { '5' },
    { '6' },
    { '7' },
    { '8' },
    { '9' },
    { keys::KP_0 },
    { keys::KP_0 + 5 },
    { keys::KP_0 + 9 },
    { '.' },
    { ',' },
    { '-' },
    { keys::KP_Decimal },
    { keys::KP_Separator },
    { keys::KP_Subtract },
    { keys::Return },
    { keys::KP_Enter },
    { keys::Escape },
    { keys::BackSpace },
    { keys::Delete },
    { keys::Up },
    { keys::Down },
    { keys::Left },
    { keys::Right },
    { keys::Up, shift },
    { keys::Down, shift },
    { keys::Left, shift },
    { keys::Right, shift },
    { keys::Up, ctrl },
    { keys::Down, ctrl },
    { keys::Left, ctrl },
    { keys::Right, ctrl },
    { keys::Home },
    { keys::End },
    { keys::PageUp },
    { keys::PageDown },
    { keys::PageUp, ctrl },
    { keys::PageDown, ctrl },
    { keys::Tab, ctrl },
    { keys::Tab, ctrl | shift },
    { 'c', ctrl },
    { 'v', ctrl },
    { 'z', ctrl },
    { 'n', ctrl },
    { 'l', ctrl },
    { ',', ctrl },
    { 'p', ctrl },
    { keys::Tab },
    { keys::Space },
    { keys::F1 },
    { keys::Alt_L },
};

// Typed text and clipboards neither program can take as a number.
constexpr std::string_view badTexts[] = {
    "abc",
    "1.2.3",
    "12 34",
    "--5",
    "5-",
    "+7",
    "1e5",
    "км/ч",
    "Улор",
    "٣٤",
    "\xd0",
    "\xff\xfe",
    "0x10",
    " ",
    "",
    "#5",
    "\t9",
    "398.0 км/ч",
    "045.0°",
    " -7,25 км/ч ",
    "123456789",
    "99999999.9",
};

void takeOutExit(ProgramProfile& profile)
{
    auto& commands = profile.commands;
    commands.erase(std::remove(commands.begin(), commands.end(), profile.exitCommand), commands.end());
    // Commands that name nothing, and the close box's OK and Cancel.
    commands.push_back(0x8000);
    commands.push_back(0x801f);
    commands.push_back(ui::cancelCommand);
    std::sort(commands.begin(), commands.end());
    commands.erase(std::unique(commands.begin(), commands.end()), commands.end());
}

}

ProgramProfile kestromProfile()
{
    ProgramProfile profile;
    // The rows of both pages, the keys, the tabs and the conversion sheet's
    // close box.
    for (int top : { 24, 38, 52, 66, 80, 94, 119, 133, 147, 161, 175, 189, 203, 205, 217 })
        profile.hotPoints.push_back({ 50, top + 6 });
    for (gfx::Point key : { gfx::Point { 205, 187 }, { 170, 205 }, { 100, 205 }, { 170, 170 }, { 135, 170 }, { 100, 170 },
             { 170, 135 }, { 135, 135 }, { 100, 135 }, { 170, 100 }, { 135, 100 }, { 100, 100 }, { 70, 70 }, { 70, 45 },
             { 205, 70 }, { 135, 205 } })
        profile.hotPoints.push_back(key);
    for (gfx::Point other : { gfx::Point { 50, 257 }, { 140, 257 }, { 70, 85 } })
        profile.hotPoints.push_back(other);
    ui::Resources const& resources = kestromProgram().resources();
    addMenuAndToolbar(resources, 128, 128, profile.commands);
    if (ui::DialogTemplate const* dialog = resources.dialog(130)) {
        for (ui::DialogControl const& control : dialog->controls)
            profile.dialogControls.push_back(control.id);
    }
    profile.exitCommand = 0x8008;
    takeOutExit(profile);
    return profile;
}

ProgramProfile tarvelProfile()
{
    ProgramProfile profile;
    // The strips, the cursor band, the minimap, and the buttons of the lesson
    // list.
    for (gfx::Point point : { gfx::Point { 60, 80 }, { 200, 80 }, { 60, 150 }, { 200, 150 }, { 119, 150 }, { 120, 150 },
             { 60, 220 }, { 200, 220 }, { 119, 258 }, { 60, 258 }, { 200, 258 }, { 10, 27 }, { 20, 27 }, { 120, 27 },
             { 22, 28 }, { 75, 215 }, { 165, 215 }, { 120, 100 }, { 120, 220 } })
        profile.hotPoints.push_back(point);
    // The button of every step's panel, 80 × 30 at the middle of its bottom.
    for (tarvel::LessonStep const& step : tarvel::lessonSteps()) {
        if (step.lessonId == 0)
            continue;
        gfx::Point button { step.panelLeft + (step.panelRight - step.panelLeft + 1) / 2, step.panelBottom - 25 };
        if (std::find(profile.hotPoints.begin(), profile.hotPoints.end(), button) == profile.hotPoints.end())
            profile.hotPoints.push_back(button);
    }
    ui::Resources const& resources = tarvelProgram().resources();
    addMenuAndToolbar(resources, 128, 151, profile.commands);
    profile.exitCommand = 0x800e;
    takeOutExit(profile);
    return profile;
}

ActionGenerator::ActionGenerator(ProgramProfile profile, std::uint64_t seed, int cheapPercent)
    : m_profile(std::move(profile))
    , m_random(seed)
    , m_cheapPercent(cheapPercent)
{
}

std::uint64_t ActionGenerator::below(std::uint64_t bound)
{
    // The modulo bias is far below anything a soak could notice.
    return m_random() % bound;
}

int ActionGenerator::between(int lowest, int highest)
{
    return lowest + int(below(std::uint64_t(highest - lowest + 1)));
}

bool ActionGenerator::chance(int percent) { return int(below(100)) < percent; }

gfx::Point ActionGenerator::anyPoint()
{
    int roll = int(below(100));
    if (roll < 45 && !m_profile.hotPoints.empty())
        return nearPoint(m_profile.hotPoints[below(m_profile.hotPoints.size())]);
    if (roll < 55) {
        // The command bar and the menus it drops down over the client area.
        return { between(0, 239), between(ui::Shell::clientSize.height, ui::Shell::screenSize.height - 1) };
    }
    if (roll < 97)
        return { between(-20, 259), between(-20, 313) };
    // Far outside, as a captured stylus dragged off the window reports it, and
    // now and then at the very ends of the integers.
    if (chance(10)) {
        auto end = [this] { return chance(50) ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max(); };
        return { end(), end() };
    }
    return { between(-1'000'000, 1'000'000), between(-1'000'000, 1'000'000) };
}

gfx::Point ActionGenerator::nearPoint(gfx::Point point)
{
    return { point.x + between(-3, 3), point.y + between(-3, 3) };
}

void ActionGenerator::pushAnswer()
{
    Action answer;
    answer.kind = ActionKind::Answer;
    answer.answer = ui::MessageBoxResult(below(3));
    m_pending.push_back(answer);
}

void ActionGenerator::pushDialogClicks()
{
    Action dialog;
    dialog.kind = ActionKind::Dialog;
    int clicks = between(0, 3);
    for (int i = 0; i < clicks && !m_profile.dialogControls.empty(); ++i)
        dialog.clicks.push_back(m_profile.dialogControls[below(m_profile.dialogControls.size())]);
    if (chance(10))
        dialog.clicks.push_back(between(0, 2000));
    m_pending.push_back(std::move(dialog));
}

void ActionGenerator::makeCheapAction()
{
    int roll = int(below(100));
    // With the stylus down a wait may fire the hold and a move drags.
    if (!m_pressed && roll < 50)
        pushValue(ActionKind::Wait, between(0, 40));
    else if (!m_pressed && roll < 80)
        push(ActionKind::Move, anyPoint());
    else if (roll < 87)
        pushValue(ActionKind::Select, between(-2, 40));
    else if (roll < 90)
        pushText(ActionKind::Clipboard, anyClipboard());
    else if (roll < 95)
        pushAnswer();
    else
        pushDialogClicks();
}

void ActionGenerator::makeGesture()
{
    int roll = int(below(1000));
    if (roll < 250) {
        push(ActionKind::Tap, anyPoint());
    } else if (roll < 300) {
        makeKeyboardAction();
    } else if (roll < 360) {
        push(ActionKind::DoubleTap, anyPoint());
    } else if (roll < 400) {
        push(ActionKind::Hold, anyPoint());
    } else if (roll < 520) {
        // A drag, now and then pausing long enough for the hold repeat.
        gfx::Point at = anyPoint();
        push(ActionKind::Down, at);
        int moves = between(1, 8);
        for (int i = 0; i < moves; ++i) {
            at.x = shifted(at.x, between(-60, 60));
            if (chance(20))
                at.y = shifted(at.y, between(-30, 30));
            push(ActionKind::Move, at);
            if (chance(10))
                pushValue(ActionKind::Wait, between(0, 400));
        }
        push(ActionKind::Up, at);
    } else if (roll < 560) {
        // A press held still, steered across the middle now and then.
        gfx::Point at = anyPoint();
        push(ActionKind::Down, at);
        pushValue(ActionKind::Wait, between(250, 1200));
        if (chance(30)) {
            at.x = shifted(240, -std::clamp(at.x, -1'000'000, 1'000'000));
            push(ActionKind::Move, at);
            pushValue(ActionKind::Wait, between(0, 600));
        }
        push(ActionKind::Up, at);
    } else if (roll < 600) {
        push(ActionKind(between(int(ActionKind::Down), int(ActionKind::Up))), anyPoint());
    } else if (roll < 720) {
        pushValue(ActionKind::Wait, between(0, 40));
    } else if (roll < 740) {
        pushValue(ActionKind::Wait, between(100, 3000));
    } else if (roll < 820) {
        if (chance(50))
            pushAnswer();
        pushValue(ActionKind::Command, m_profile.commands[below(m_profile.commands.size())]);
    } else if (roll < 850) {
        pushDialogClicks();
    } else if (roll < 870) {
        pushAnswer();
    } else if (roll < 900) {
        pushValue(ActionKind::Select, between(-2, 40));
    } else if (roll < 901 && chance(2)) {
        pushValue(ActionKind::Command, m_profile.exitCommand);
    } else {
        makeKeyboardAction();
    }
}

KeyEvent ActionGenerator::anyKey()
{
    if (chance(90))
        return usedKeys[below(std::size(usedKeys))];
    auto coded = codedKeys();
    KeyEvent key { coded[below(coded.size())] };
    if (chance(40))
        key.modifiers = Modifiers(between(1, 7));
    return key;
}

std::string ActionGenerator::numberText()
{
    std::string text;
    if (chance(20))
        text += '-';
    int digits = between(1, 9);
    int point = chance(50) ? between(0, digits) : -1;
    for (int i = 0; i < digits; ++i) {
        if (i == point)
            text += chance(50) ? '.' : ',';
        text += char('0' + below(10));
    }
    return text;
}

std::string ActionGenerator::anyText()
{
    int roll = int(below(100));
    if (roll < 55)
        return numberText();
    if (roll < 90)
        return std::string(badTexts[below(std::size(badTexts))]);
    // Far more than the entry line takes, now and then mixed with letters.
    std::string text;
    int length = between(20, 120);
    for (int i = 0; i < length; ++i)
        text += chance(90) ? std::string(1, char('0' + below(10))) : std::string(chance(50) ? "ж" : ",");
    return text;
}

std::string ActionGenerator::anyClipboard()
{
    std::string text = chance(50) ? numberText() : anyText();
    if (chance(20))
        text = " " + text + (chance(50) ? " км/ч" : " ");
    return text;
}

void ActionGenerator::makeKeyboardAction()
{
    int roll = int(below(100));
    if (roll < 55) {
        m_pending.push_back(Action { .kind = ActionKind::Key, .key = anyKey() });
    } else if (roll < 65) {
        // A few repeats, now and then enough to cross the slide rule.
        int repeats = chance(90) ? between(0, 6) : between(7, 60);
        m_pending.push_back(Action { .kind = ActionKind::KeyHold, .value = repeats, .key = anyKey() });
    } else if (roll < 77) {
        pushText(ActionKind::TypeText, anyText());
    } else if (roll < 89) {
        int notches = chance(90) ? between(-3, 3) : between(-100, 100);
        m_pending.push_back(
            Action { .kind = chance(50) ? ActionKind::Wheel : ActionKind::ShiftWheel, .point = anyPoint(), .value = notches });
    } else {
        pushText(ActionKind::Clipboard, anyClipboard());
        if (chance(60))
            m_pending.push_back(Action { .kind = ActionKind::Key, .key = { 'v', ctrl } });
    }
}

Action ActionGenerator::next()
{
    if (m_pending.empty()) {
        if (chance(m_cheapPercent))
            makeCheapAction();
        else
            makeGesture();
    }
    Action action = std::move(m_pending.front());
    m_pending.pop_front();
    if (action.kind == ActionKind::Down)
        m_pressed = true;
    else if (action.kind == ActionKind::Up || action.kind == ActionKind::Tap || action.kind == ActionKind::DoubleTap
        || action.kind == ActionKind::Hold)
        m_pressed = false;
    return action;
}

}
