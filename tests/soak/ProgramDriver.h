#pragma once

#include "Action.h"

#include "ui/HeadlessHost.h"

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace ui {
struct ProgramDescription;
}

namespace navkit::soak {

// One program in the headless host, driven action by action as playback
// drives it: answers and dialog clicks wait in queues for the next message
// box or dialog, a box takes the default answer when none waits (or the one
// waiting is not offered), and a dialog closes by its close box after its
// clicks. When the program closes (its exit command, or a close box that
// ends it) the driver starts it again, so a long stream never runs dry.
class ProgramDriver {
public:
    explicit ProgramDriver(ui::ProgramDescription const& program);
    ~ProgramDriver();

    void apply(Action const& action);

    // Called before each start of the program after the first, e.g. to keep
    // the settings it is about to read.
    void setBeforeRestart(std::function<void()> hook) { m_beforeRestart = std::move(hook); }

    ui::HeadlessHost& host() { return *m_host; }
    ui::Shell& shell() { return m_host->shell(); }
    ui::ProgramDescription const& program() const { return m_program; }

    // How often the program was started again; an invariant checker starts
    // afresh when this changes.
    int generation() const { return m_generation; }
    // The actions since the program last started, which replay the state it
    // is in from scratch.
    std::vector<Action> const& actionsSinceStart() const { return m_sinceStart; }

    // How many message boxes and dialogs the program has opened in all, so a
    // checker can tell which the last action opened.
    long messageBoxCount() const { return m_messageBoxCount; }
    long dialogCount() const { return m_dialogCount; }

private:
    void start();
    void answer(ui::ModalSession& session);

    ui::ProgramDescription const& m_program;
    std::unique_ptr<ui::HeadlessHost> m_host;
    std::deque<ui::MessageBoxResult> m_answers;
    std::deque<std::vector<ui::ControlId>> m_dialogs;
    std::vector<Action> m_sinceStart;
    std::function<void()> m_beforeRestart;
    int m_generation { 0 };
    long m_messageBoxCount { 0 };
    long m_dialogCount { 0 };
};

}
