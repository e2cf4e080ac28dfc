#pragma once

#include "gfx/Result.h"
#include "script/Script.h"
#include "ui/HeadlessHost.h"
#include "ui/MessageBox.h"

#include <deque>
#include <string>
#include <vector>

namespace ui {
class DialogSession;
class MessageBoxSession;
class ModalSession;
struct ProgramDescription;
}

namespace script {

// What playing reports besides what the program does: playback prints it,
// the soak counts it. What is not overridden is let pass.
class PlayObserver {
public:
    virtual ~PlayObserver() = default;

    // `cmd` found its command disabled.
    virtual void commandDisabled(ui::CommandId) { }
    // A message box got its answer: the one queued for it, or its default.
    virtual void messageBoxAnswered(ui::MessageBoxRequest const&, ui::MessageBoxResult) { }
    // A dialog opened; its queued clicks come next.
    virtual void dialogOpened(ui::DialogSession const&) { }
    // `dump`: the program's state, one line of JSON.
    virtual void dumped(std::string const&) { }
    // What the script's line `line` asked for found nothing to act on; the
    // script goes on.
    virtual void warned(int /*line*/, std::string const& /*message*/) { }
};

// A program in the headless host, played action by action as the playback
// language means them: stylus actions and waits go to the host at once;
// `answer` and `dialog` wait in queues for the next message box or dialog. A
// box takes its default answer when none waits, or when the one waiting is
// not one it offers; a dialog gets its clicks, then closes by its close box
// unless a click closed it. Keys queued for a box or dialog are pressed in
// it through the host's keyboard, as a user's would be; a box that they
// leave open takes its default answer.
class Player {
public:
    Player(ui::ProgramDescription const& program, PlayObserver& observer);
    Player(Player const&) = delete;
    Player& operator=(Player const&) = delete;

    // Starts the program with the clock at 0.
    gfx::Result<void> start();

    // Plays the action of the script's line `line` (named by what it warns
    // of later). An error only when `png` or `screen` cannot write the file.
    gfx::Result<void> play(Action const& action, int line = 0);

    ui::HeadlessHost& host() { return m_host; }

private:
    struct QueuedAnswer {
        int line;
        ui::MessageBoxResult answer;
        std::vector<ModalKey> keys;
    };
    struct QueuedClicks {
        int line;
        std::vector<ui::ControlId> clicks;
        std::vector<ModalKey> keys;
    };

    void select(int item, int line);
    void runModal(ui::ModalSession&);
    void answerMessageBox(ui::MessageBoxSession&);
    void runDialog(ui::DialogSession&);
    void pressKeys(ui::ModalSession&, std::vector<ModalKey> const& keys, std::size_t beforeClick, int line);

    ui::ProgramDescription const& m_program;
    PlayObserver& m_observer;
    ui::HeadlessHost m_host;
    std::deque<QueuedAnswer> m_answers;
    std::deque<QueuedClicks> m_dialogs;
};

}
