#include "ProgramDriver.h"

#include "ui/ListBox.h"
#include "ui/ModalSession.h"
#include "ui/ProgramDescription.h"

#include <cstdio>
#include <cstdlib>

namespace navkit::soak {

ProgramDriver::ProgramDriver(ui::ProgramDescription const& program)
    : m_program(program)
{
    start();
}

ProgramDriver::~ProgramDriver() = default;

void ProgramDriver::start()
{
    m_host.reset();
    m_host = std::make_unique<ui::HeadlessHost>(m_program);
    m_host->setModalHandler([this](ui::ModalSession& session) { answer(session); });
    auto started = m_host->start();
    if (!started) {
        // Both programs start whenever their resources were built, so this is
        // a broken build, not something a stream of input can cause.
        std::fprintf(stderr, "soak: %.*s does not start: %s\n", int(m_program.name.size()), m_program.name.data(),
            started.error().message.c_str());
        std::abort();
    }
    m_answers.clear();
    m_dialogs.clear();
    m_sinceStart.clear();
    ++m_generation;
}

void ProgramDriver::apply(Action const& action)
{
    m_sinceStart.push_back(action);
    ui::HeadlessHost& host = *m_host;
    switch (action.kind) {
    case ActionKind::Down:
        host.press(action.point);
        break;
    case ActionKind::Move:
        host.move(action.point);
        break;
    case ActionKind::Up:
        host.release(action.point);
        break;
    case ActionKind::Tap:
        host.tap(action.point);
        break;
    case ActionKind::DoubleTap:
        host.doubleTap(action.point);
        break;
    case ActionKind::Hold:
        host.hold(action.point);
        break;
    case ActionKind::Wait:
        host.wait(ui::Milliseconds(action.value));
        break;
    case ActionKind::Command:
        (void)host.command(action.value);
        break;
    case ActionKind::Answer:
        m_answers.push_back(action.answer);
        break;
    case ActionKind::Dialog:
        m_dialogs.push_back(action.clicks);
        break;
    case ActionKind::Select:
        if (ui::ListBox* list = host.shell().shownListBox())
            list->setSelection(action.value);
        break;
    }
    if (host.shell().isClosed()) {
        if (m_beforeRestart)
            m_beforeRestart();
        start();
    }
}

void ProgramDriver::answer(ui::ModalSession& session)
{
    if (session.kind() == ui::ModalKind::MessageBox) {
        ++m_messageBoxCount;
        auto& box = static_cast<ui::MessageBoxSession&>(session);
        ui::MessageBoxResult result = ui::defaultAnswer(box.request().buttons);
        if (!m_answers.empty()) {
            if (ui::offers(box.request().buttons, m_answers.front()))
                result = m_answers.front();
            m_answers.pop_front();
        }
        box.answer(result);
        return;
    }
    ++m_dialogCount;
    auto& dialog = static_cast<ui::DialogSession&>(session);
    if (!m_dialogs.empty()) {
        std::vector<ui::ControlId> clicks = std::move(m_dialogs.front());
        m_dialogs.pop_front();
        for (ui::ControlId id : clicks) {
            if (dialog.isFinished())
                break;
            (void)dialog.clickControl(id);
        }
    }
    if (!dialog.isFinished())
        dialog.close();
}

}
