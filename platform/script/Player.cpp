#include "script/Player.h"

#include "gfx/PngWriter.h"
#include "ui/ListBox.h"
#include "ui/ModalSession.h"
#include "ui/ProgramDescription.h"

namespace script {

Player::Player(ui::ProgramDescription const& program, PlayObserver& observer)
    : m_program(program)
    , m_observer(observer)
    , m_host(program)
{
    m_host.setModalHandler([this](ui::ModalSession& session) { runModal(session); });
}

gfx::Result<void> Player::start() { return m_host.start(); }

gfx::Result<void> Player::play(Action const& action, int line)
{
    switch (action.kind) {
    case ActionKind::Down:
        m_host.press(action.point);
        break;
    case ActionKind::Move:
        m_host.move(action.point);
        break;
    case ActionKind::Up:
        m_host.release(action.point);
        break;
    case ActionKind::Tap:
        m_host.tap(action.point);
        break;
    case ActionKind::DoubleTap:
        m_host.doubleTap(action.point);
        break;
    case ActionKind::Hold:
        m_host.hold(action.point);
        break;
    case ActionKind::Wait:
        m_host.wait(ui::Milliseconds(action.value));
        break;
    case ActionKind::Command:
        if (m_host.command(action.value) == ui::CommandOutcome::Disabled)
            m_observer.commandDisabled(action.value);
        break;
    case ActionKind::Answer:
        m_answers.push_back({ line, action.answer, action.modalKeys });
        break;
    case ActionKind::Dialog:
        m_dialogs.push_back({ line, action.clicks, action.modalKeys });
        break;
    case ActionKind::Select:
        select(action.value, line);
        break;
    case ActionKind::Png:
        return gfx::writePng(m_host.shell().clientArea(), action.file);
    case ActionKind::Screen:
        return gfx::writePng(m_host.shell().screen(), action.file);
    case ActionKind::Key:
        m_host.key(action.key);
        break;
    case ActionKind::KeyHold:
        m_host.key(action.key, action.value);
        break;
    case ActionKind::TypeText:
        m_host.text(action.text);
        break;
    case ActionKind::Wheel:
        m_host.wheel({ action.point, action.value, ui::Modifiers::None });
        break;
    case ActionKind::ShiftWheel:
        m_host.wheel({ action.point, action.value, ui::Modifiers::Shift });
        break;
    case ActionKind::Clipboard:
        m_host.setClipboardText(action.text);
        break;
    case ActionKind::Dump: {
        ui::FrameWindow const* window = m_host.shell().mainWindow();
        m_observer.dumped(window && m_program.dumpState ? m_program.dumpState(*window) : "{}");
        break;
    }
    }
    return {};
}

void Player::select(int item, int line)
{
    ui::ListBox* list = m_host.shell().shownListBox();
    if (!list) {
        m_observer.warned(line, "no list is shown");
        return;
    }
    list->setSelection(item);
}

void Player::runModal(ui::ModalSession& session)
{
    if (session.kind() == ui::ModalKind::MessageBox)
        answerMessageBox(static_cast<ui::MessageBoxSession&>(session));
    else
        runDialog(static_cast<ui::DialogSession&>(session));
}

void Player::pressKeys(ui::ModalSession& session, std::vector<ModalKey> const& keys, std::size_t beforeClick, int line)
{
    for (ModalKey const& key : keys) {
        if (key.beforeClick != beforeClick)
            continue;
        if (session.isFinished()) {
            m_observer.warned(line, "the box or dialog closed before key:" + ui::keyName(key.key));
            continue;
        }
        m_host.key(key.key);
    }
}

void Player::answerMessageBox(ui::MessageBoxSession& box)
{
    ui::MessageBoxRequest const& request = box.request();
    if (!m_answers.empty() && !m_answers.front().keys.empty()) {
        QueuedAnswer queued = std::move(m_answers.front());
        m_answers.pop_front();
        pressKeys(box, queued.keys, 0, queued.line);
        if (!box.isFinished())
            box.cancel();
        m_observer.messageBoxAnswered(request, box.result());
        return;
    }
    ui::MessageBoxResult answer = ui::defaultAnswer(request.buttons);
    if (!m_answers.empty()) {
        QueuedAnswer queued = m_answers.front();
        m_answers.pop_front();
        if (ui::offers(request.buttons, queued.answer))
            answer = queued.answer;
        else
            m_observer.warned(queued.line, "the box offers no " + std::string(answerWord(queued.answer)));
    }
    m_observer.messageBoxAnswered(request, answer);
    box.answer(answer);
}

void Player::runDialog(ui::DialogSession& dialog)
{
    m_observer.dialogOpened(dialog);
    if (!m_dialogs.empty()) {
        QueuedClicks queued = std::move(m_dialogs.front());
        m_dialogs.pop_front();
        for (std::size_t i = 0; i < queued.clicks.size(); ++i) {
            pressKeys(dialog, queued.keys, i, queued.line);
            if (dialog.isFinished())
                break;
            ui::ControlId id = queued.clicks[i];
            if (!dialog.clickControl(id))
                m_observer.warned(queued.line, "dialog " + std::to_string(dialog.templateId()) + " has no control " + std::to_string(id) + " to click");
        }
        pressKeys(dialog, queued.keys, queued.clicks.size(), queued.line);
    }
    if (!dialog.isFinished())
        dialog.close();
}

}
