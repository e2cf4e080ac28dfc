#include "ui/Dialog.h"

#include "base/Assert.h"
#include "ui/FocusFrame.h"
#include "ui/FrameWindow.h"
#include "ui/Host.h"
#include "ui/ModalOverlay.h"
#include "ui/ModalSession.h"
#include "ui/ShellState.h"
#include "ui/Theme.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

int unitsToPixels(int units, int base, int divisor)
{
    return int(std::lround(double(units) * base / divisor));
}

constexpr int markSize = 11;
constexpr int markGap = 4;

bool respondsToTaps(ControlKind kind)
{
    return kind == ControlKind::AutoRadioButton || kind == ControlKind::AutoCheckBox || kind == ControlKind::PushButton;
}

void drawFrame(gfx::Painter& painter, gfx::Rect rect, gfx::Color color)
{
    painter.fillRect({ rect.left(), rect.top(), rect.width(), 1 }, color);
    painter.fillRect({ rect.left(), rect.bottom() - 1, rect.width(), 1 }, color);
    painter.fillRect({ rect.left(), rect.top(), 1, rect.height() }, color);
    painter.fillRect({ rect.right() - 1, rect.top(), 1, rect.height() }, color);
}

}

gfx::Rect dialogUnitsToPixels(gfx::Rect units)
{
    int left = unitsToPixels(units.left(), dialogBaseUnits.width, 4);
    int top = unitsToPixels(units.top(), dialogBaseUnits.height, 8);
    int right = unitsToPixels(units.right(), dialogBaseUnits.width, 4);
    int bottom = unitsToPixels(units.bottom(), dialogBaseUnits.height, 8);
    return gfx::Rect::fromEdges(left, top, right, bottom);
}

// A dialog on the screen while it runs: the session the host sees and the
// overlay the shell draws and hands the stylus to. It owns the dialog.
class DialogRunner final : public DialogSession, public ModalOverlay {
public:
    DialogRunner(std::unique_ptr<Dialog> dialog, Dialog::Then then)
        : m_owned(std::move(dialog))
        , m_dialog(*m_owned)
        , m_then(std::move(then))
        , m_font(theme::dialogFont(m_dialog.m_template->fontName.c_str(), m_dialog.m_template->fontPoints))
    {
    }

    void ended() { finish(); }

    ModalSession& session() override { return *this; }
    bool hasEnded() const override { return isFinished(); }
    void conclude() override
    {
        // The shell concludes a box inside the message that ended it and
        // presents the screen once that message is through, with what the
        // handler below changed: presenting here too would show the window
        // a frame early, as it was before the handler.
        m_dialog.m_runner = nullptr;
        m_dialog.m_running = false;
        if (m_then)
            m_then(m_dialog, m_dialog.m_result.value_or(DialogResult::Cancel));
    }

    ResourceId templateId() const override { return m_dialog.templateId(); }
    std::string const& caption() const override { return m_dialog.m_template->caption; }
    bool clickControl(ControlId id) override { return m_dialog.clickControl(id); }
    void close() override { tapCloseBox(); }
    void cancel() override { m_dialog.endDialog(DialogResult::Cancel); }
    Dialog& dialog() override { return m_dialog; }

    gfx::Rect controlRect(ControlId id) const override
    {
        Dialog::ControlState const* state = m_dialog.findControl(id);
        return state && respondsToTaps(state->control->kind) ? m_dialog.controlScreenRect(id) : gfx::Rect {};
    }

    gfx::Rect closeBoxRect() const override { return Dialog::closeBoxScreenRect(); }

    // A press on the close box is the close box's, whatever lies under it.
    std::optional<ControlId> controlAt(gfx::Point point) const override
    {
        return Dialog::closeBoxScreenRect().contains(point) ? std::nullopt : controlUnder(point);
    }

    void press(gfx::Point point) override
    {
        m_pressedClose = Dialog::closeBoxScreenRect().contains(point);
        m_pressedControl = m_pressedClose ? std::nullopt : controlUnder(point);
    }

    void move(gfx::Point) override { }

    void keyDown(KeyEvent const& key) override;

    void release(gfx::Point point) override
    {
        bool pressedClose = std::exchange(m_pressedClose, false);
        std::optional<ControlId> pressed = std::exchange(m_pressedControl, std::nullopt);
        if (pressedClose && Dialog::closeBoxScreenRect().contains(point)) {
            tapCloseBox();
            return;
        }
        if (pressed && controlUnder(point) == pressed)
            m_dialog.clickControl(*pressed);
    }

    void draw(gfx::Painter& screen) const override;

private:
    void tapCloseBox()
    {
        Message message { MessageKind::Command };
        message.command = okCommand;
        if (!m_dialog.send(message))
            m_dialog.endDialog(DialogResult::Ok);
    }

    std::optional<ControlId> controlUnder(gfx::Point point) const
    {
        for (Dialog::ControlState const& state : m_dialog.m_controls) {
            if (respondsToTaps(state.control->kind) && m_dialog.controlScreenRect(state.control->id).contains(point))
                return state.control->id;
        }
        return std::nullopt;
    }

    void drawControl(gfx::Painter& screen, Dialog::ControlState const& state) const;
    gfx::Rect focusFrameRect(Dialog::ControlState const& state) const;

    std::vector<ControlId> tabStops() const;
    std::optional<ControlId> focused() const;
    void moveFocusByTab(int step);
    void moveFocusInRadioGroup(int step);
    void pressReturn();
    void pressEscape();

    std::unique_ptr<Dialog> m_owned;
    Dialog& m_dialog;
    Dialog::Then m_then;
    gfx::Font m_font;
    bool m_pressedClose { false };
    std::optional<ControlId> m_pressedControl;
    // The control with the keyboard focus, once a key has moved it; until
    // then the first tab stop has it, and no focus is drawn.
    std::optional<ControlId> m_focus;
    bool m_focusShown { false };
};

// Each push button and check box is a tab stop, and each radio group one:
// its checked button, or its first while none is checked. In template order.
std::vector<ControlId> DialogRunner::tabStops() const
{
    std::vector<ControlId> stops;
    std::vector<ControlId> groupsSeen;
    for (Dialog::ControlState const& state : m_dialog.m_controls) {
        DialogControl const& control = *state.control;
        if (!respondsToTaps(control.kind))
            continue;
        if (control.kind != ControlKind::AutoRadioButton) {
            stops.push_back(control.id);
            continue;
        }
        std::vector<ControlId> group = m_dialog.groupOf(control.id);
        ControlId const groupStart = group.front();
        if (std::find(groupsSeen.begin(), groupsSeen.end(), groupStart) != groupsSeen.end())
            continue;
        groupsSeen.push_back(groupStart);
        ControlId stop = control.id;
        for (ControlId member : group) {
            Dialog::ControlState const* memberState = m_dialog.findControl(member);
            if (memberState && memberState->control->kind == ControlKind::AutoRadioButton && memberState->check == CheckState::Checked) {
                stop = member;
                break;
            }
        }
        stops.push_back(stop);
    }
    return stops;
}

std::optional<ControlId> DialogRunner::focused() const
{
    if (m_focus)
        return m_focus;
    std::vector<ControlId> stops = tabStops();
    if (stops.empty())
        return std::nullopt;
    return stops.front();
}

void DialogRunner::moveFocusByTab(int step)
{
    std::vector<ControlId> stops = tabStops();
    if (stops.empty())
        return;
    std::optional<ControlId> current = focused();
    int const count = int(stops.size());
    int index = 0;
    for (int i = 0; i < count; ++i) {
        // A radio button counts as its group's stop.
        std::vector<ControlId> group = m_dialog.groupOf(stops[std::size_t(i)]);
        bool isCurrent = stops[std::size_t(i)] == current
            || (m_dialog.findControl(*current)->control->kind == ControlKind::AutoRadioButton
                && std::find(group.begin(), group.end(), *current) != group.end());
        if (isCurrent)
            index = i;
    }
    m_focus = stops[std::size_t((index + step + count) % count)];
}

void DialogRunner::moveFocusInRadioGroup(int step)
{
    std::optional<ControlId> current = focused();
    if (!current || m_dialog.findControl(*current)->control->kind != ControlKind::AutoRadioButton)
        return;
    std::vector<ControlId> radios;
    for (ControlId member : m_dialog.groupOf(*current)) {
        if (m_dialog.findControl(member) && m_dialog.findControl(member)->control->kind == ControlKind::AutoRadioButton)
            radios.push_back(member);
    }
    auto at = std::find(radios.begin(), radios.end(), *current);
    int const count = int(radios.size());
    int index = int(at - radios.begin());
    // The arrow checks the button it moves to, as a tap on it would.
    m_focus = radios[std::size_t((index + step + count) % count)];
    m_dialog.clickControl(*m_focus);
}

// Return presses the focused push button; elsewhere the OK button, or the
// close box of a dialog without one.
void DialogRunner::pressReturn()
{
    std::optional<ControlId> current = focused();
    if (current && m_dialog.findControl(*current)->control->kind == ControlKind::PushButton) {
        m_dialog.clickControl(*current);
        return;
    }
    Dialog::ControlState const* ok = m_dialog.findControl(okCommand);
    if (ok && ok->control->kind == ControlKind::PushButton)
        m_dialog.clickControl(okCommand);
    else
        tapCloseBox();
}

// Escape presses the Cancel button; a dialog without one ends with
// DialogResult::Cancel, so that its owner keeps what it had when the dialog
// opened. Only Return and the close box keep what was changed.
void DialogRunner::pressEscape()
{
    Dialog::ControlState const* cancel = m_dialog.findControl(cancelCommand);
    if (cancel && cancel->control->kind == ControlKind::PushButton)
        m_dialog.clickControl(cancelCommand);
    else
        m_dialog.endDialog(DialogResult::Cancel);
}

void DialogRunner::keyDown(KeyEvent const& key)
{
    if (isFinished())
        return;
    m_focusShown = true;
    if (key.is(keys::Return) || key.is(keys::KP_Enter)) {
        pressReturn();
    } else if (key.is(keys::Escape)) {
        pressEscape();
    } else if (key.is(keys::Tab)) {
        moveFocusByTab(1);
    } else if (key.is(keys::Tab, Modifiers::Shift)) {
        moveFocusByTab(-1);
    } else if (key.is(keys::Down) || key.is(keys::Right)) {
        moveFocusInRadioGroup(1);
    } else if (key.is(keys::Up) || key.is(keys::Left)) {
        moveFocusInRadioGroup(-1);
    } else if (key.is(keys::Space)) {
        if (std::optional<ControlId> current = focused())
            m_dialog.clickControl(*current);
    }
}

gfx::Rect DialogRunner::focusFrameRect(Dialog::ControlState const& state) const
{
    gfx::Rect rect = m_dialog.controlScreenRect(state.control->id);
    if (state.control->kind == ControlKind::PushButton)
        return { rect.left() + 3, rect.top() + 3, rect.width() - 6, rect.height() - 6 };
    // Round the label of a radio button or check box.
    int left = rect.left() + markSize + markGap - 2;
    int width = std::min(m_font.textWidth(state.control->text) + 4, rect.right() - left);
    int height = std::min(m_font.cellHeight() + 2, rect.height());
    return { left, rect.top() + (rect.height() - height) / 2, width, height };
}

void DialogRunner::draw(gfx::Painter& screen) const
{
    gfx::Rect client { { 0, 0 }, Shell::clientSize };
    screen.fillRect(client, theme::window);
    screen.fillRect({ 0, 0, client.width(), dialogCaptionHeight }, theme::captionFace);

    gfx::Font previousFont = screen.selectFont(theme::boldFont());
    gfx::BackgroundMode previousMode = screen.setBackgroundMode(gfx::BackgroundMode::Transparent);
    gfx::Color previousColor = screen.setTextColor(theme::captionText);
    gfx::Rect closeBox = Dialog::closeBoxScreenRect();
    screen.drawText(gfx::Rect { 6, 0, closeBox.left() - 10, dialogCaptionHeight }, m_dialog.m_template->caption,
        gfx::TextFlags::Left | gfx::TextFlags::VCenter | gfx::TextFlags::SingleLine);

    // The close box: "ok" in a white ring, filled white while pressed.
    gfx::Pen previousPen = screen.selectPen(gfx::Pen::solid(1, gfx::colors::white));
    gfx::Brush previousBrush = screen.selectBrush(m_pressedClose ? gfx::Brush::solid(gfx::colors::white) : gfx::Brush::hollow());
    screen.ellipse(closeBox);
    screen.setTextColor(m_pressedClose ? theme::captionFace : theme::captionText);
    screen.drawText(closeBox, "ok", gfx::TextFlags::Center | gfx::TextFlags::VCenter | gfx::TextFlags::SingleLine);
    screen.selectBrush(previousBrush);
    screen.selectPen(previousPen);

    screen.fillRect({ 0, dialogCaptionHeight, client.width(), 1 }, theme::lightFrame);

    screen.selectFont(m_font);
    screen.setTextColor(theme::text);
    for (Dialog::ControlState const& state : m_dialog.m_controls)
        drawControl(screen, state);
    if (std::optional<ControlId> current = focused(); current && m_focusShown)
        drawFocusFrame(screen, focusFrameRect(*m_dialog.findControl(*current)));

    screen.setTextColor(previousColor);
    screen.setBackgroundMode(previousMode);
    screen.selectFont(previousFont);
}

void DialogRunner::drawControl(gfx::Painter& screen, Dialog::ControlState const& state) const
{
    DialogControl const& control = *state.control;
    gfx::Rect rect = m_dialog.controlScreenRect(control.id);
    bool pressed = m_pressedControl == control.id;
    auto const singleLine = gfx::TextFlags::Left | gfx::TextFlags::VCenter | gfx::TextFlags::SingleLine;
    gfx::Rect textRect { rect.left() + markSize + markGap, rect.top(), rect.width() - markSize - markGap, rect.height() };
    gfx::Rect mark { rect.left(), rect.top() + (rect.height() - markSize) / 2, markSize, markSize };
    switch (control.kind) {
    case ControlKind::GroupBox: {
        int textHeight = m_font.cellHeight();
        int lineY = rect.top() + textHeight / 2;
        drawFrame(screen, gfx::Rect::fromEdges(rect.left(), lineY, rect.right(), rect.bottom()), theme::lightFrame);
        int textWidth = m_font.textWidth(control.text);
        screen.fillRect({ rect.left() + 5, rect.top(), textWidth + 4, textHeight }, theme::window);
        screen.drawText(gfx::Point { rect.left() + 7, rect.top() }, control.text);
        break;
    }
    case ControlKind::AutoRadioButton: {
        gfx::Pen previousPen = screen.selectPen(gfx::Pen::solid(1, theme::frame));
        gfx::Brush previousBrush = screen.selectBrush(gfx::Brush::solid(pressed ? theme::pressedFace : theme::window));
        screen.ellipse(mark);
        if (state.check == CheckState::Checked) {
            screen.selectPen(gfx::Pen::solid(1, theme::text));
            screen.selectBrush(gfx::Brush::solid(theme::text));
            screen.ellipse({ mark.left() + 3, mark.top() + 3, markSize - 6, markSize - 6 });
        }
        screen.selectBrush(previousBrush);
        screen.selectPen(previousPen);
        screen.drawText(textRect, control.text, singleLine);
        break;
    }
    case ControlKind::AutoCheckBox: {
        screen.fillRect(mark, pressed ? theme::pressedFace : theme::window);
        drawFrame(screen, mark, theme::frame);
        if (state.check == CheckState::Checked) {
            gfx::Pen previousPen = screen.selectPen(gfx::Pen::solid(2, theme::text));
            screen.moveTo(mark.origin().translated(2, 5));
            screen.lineTo(mark.origin().translated(4, 8));
            screen.lineTo(mark.origin().translated(9, 2));
            screen.selectPen(previousPen);
        }
        screen.drawText(textRect, control.text, singleLine);
        break;
    }
    case ControlKind::PushButton:
        screen.fillRect(rect, pressed ? theme::selection : theme::barFace);
        drawFrame(screen, rect, theme::frame);
        screen.setTextColor(pressed ? theme::selectionText : theme::text);
        screen.drawText(rect, control.text, gfx::TextFlags::Center | gfx::TextFlags::VCenter | gfx::TextFlags::SingleLine);
        screen.setTextColor(theme::text);
        break;
    case ControlKind::StaticText:
        screen.drawText(rect, control.text, gfx::TextFlags::Left | gfx::TextFlags::WordBreak);
        break;
    }
}

Dialog::Dialog(FrameWindow& owner, ResourceId templateId, std::span<MessageEntry const> table)
    : Window(table)
    , m_owner(owner)
    , m_templateId(templateId)
{
}

Dialog::~Dialog() = default;

void Dialog::open(std::unique_ptr<Dialog> dialog, Then then)
{
    NAVKIT_ASSERT(dialog && !dialog->m_running);
    Dialog& opened = *dialog;
    opened.m_template = opened.m_owner.resources().dialog(opened.m_templateId);
    if (!opened.m_template) {
        if (then)
            then(opened, DialogResult::Failed);
        return;
    }
    opened.m_controls.clear();
    for (DialogControl const& control : opened.m_template->controls)
        opened.m_controls.push_back({ &control, CheckState::Unchecked });
    opened.m_result.reset();
    opened.m_running = true;

    Message init { MessageKind::InitDialog };
    opened.send(init);

    Shell::State& state = *opened.m_owner.shell().m_state;
    if (opened.m_result) {
        // Closed by its own initialisation: never on the screen. The
        // screen is shown after the handler, with what it changed.
        opened.m_running = false;
        if (then)
            then(opened, *opened.m_result);
        state.present();
        return;
    }
    auto runner = std::make_unique<DialogRunner>(std::move(dialog), std::move(then));
    opened.m_runner = runner.get();
    state.openModal(std::move(runner));
}

void Dialog::endDialog(DialogResult result)
{
    if (!m_running || m_result)
        return;
    m_result = result;
    if (m_runner)
        m_runner->ended();
}

Dialog::ControlState* Dialog::findControl(ControlId id)
{
    for (ControlState& state : m_controls) {
        if (state.control->id == id && state.control->kind != ControlKind::StaticText)
            return &state;
    }
    return nullptr;
}

Dialog::ControlState const* Dialog::findControl(ControlId id) const
{
    return const_cast<Dialog*>(this)->findControl(id);
}

void Dialog::checkRadioButton(ControlId first, ControlId last, ControlId checked)
{
    for (ControlState& state : m_controls) {
        ControlId id = state.control->id;
        if (id >= first && id <= last && state.control->kind == ControlKind::AutoRadioButton)
            state.check = checkedIf(id == checked);
    }
}

void Dialog::setCheck(ControlId id, CheckState check)
{
    if (ControlState* state = findControl(id))
        state->check = check;
}

CheckState Dialog::checkState(ControlId id) const
{
    ControlState const* state = findControl(id);
    return state ? state->check : CheckState::Unchecked;
}

std::vector<ControlId> Dialog::groupOf(ControlId id) const
{
    std::vector<ControlId> group;
    int index = -1;
    for (int i = 0; i < int(m_controls.size()); ++i) {
        if (m_controls[std::size_t(i)].control->id == id)
            index = i;
    }
    if (index < 0)
        return group;
    // A group runs from a control with the group style (or the first
    // control) up to the next control with the group style.
    int start = index;
    while (start > 0 && !hasStyle(m_controls[std::size_t(start)].control->style, ControlStyle::Group))
        --start;
    int end = index + 1;
    while (end < int(m_controls.size()) && !hasStyle(m_controls[std::size_t(end)].control->style, ControlStyle::Group))
        ++end;
    for (int i = start; i < end; ++i)
        group.push_back(m_controls[std::size_t(i)].control->id);
    return group;
}

void Dialog::clickAutoRadioButton(ControlState& button)
{
    std::vector<ControlId> group = groupOf(button.control->id);
    for (ControlState& state : m_controls) {
        if (state.control->kind != ControlKind::AutoRadioButton)
            continue;
        if (std::find(group.begin(), group.end(), state.control->id) != group.end())
            state.check = CheckState::Unchecked;
    }
    button.check = CheckState::Checked;
}

bool Dialog::clickControl(ControlId id)
{
    if (!m_running)
        return false;
    ControlState* state = findControl(id);
    if (!state || !respondsToTaps(state->control->kind))
        return false;
    switch (state->control->kind) {
    case ControlKind::AutoRadioButton:
        clickAutoRadioButton(*state);
        break;
    case ControlKind::AutoCheckBox:
        state->check = state->check == CheckState::Checked ? CheckState::Unchecked : CheckState::Checked;
        break;
    default:
        break;
    }
    Message message { MessageKind::Command };
    message.command = id;
    bool handled = send(message);
    if (!handled && state->control->kind == ControlKind::PushButton) {
        if (id == okCommand)
            endDialog(DialogResult::Ok);
        else if (id == cancelCommand)
            endDialog(DialogResult::Cancel);
    }
    m_owner.shell().m_state->markChanged();
    return true;
}

gfx::Rect Dialog::controlScreenRect(ControlId id) const
{
    ControlState const* state = findControl(id);
    if (!state)
        return {};
    return dialogUnitsToPixels(state->control->rect).translated(0, dialogCaptionHeight);
}

gfx::Rect Dialog::closeBoxScreenRect()
{
    return { Shell::clientSize.width - 34, 3, 30, dialogCaptionHeight - 6 };
}

}
