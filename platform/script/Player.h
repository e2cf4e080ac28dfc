#pragma once

#include "gfx/Result.h"
#include "script/Performer.h"
#include "script/Script.h"
#include "ui/HeadlessHost.h"
#include "ui/MessageBox.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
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
//
// Commands, answers, clicks and selections are carried out by a Performer:
// by the program's own calls unless another is set.
class Player {
public:
    Player(ui::ProgramDescription const& program, PlayObserver& observer);
    ~Player();
    Player(Player const&) = delete;
    Player& operator=(Player const&) = delete;

    // Starts the program with the clock at 0.
    gfx::Result<void> start();

    // Plays the action of the script's line `line` (named by what it warns
    // of later). An error when `png` or `screen` cannot write the file, or
    // when the performer cannot do what the action asks.
    gfx::Result<void> play(Action const& action, int line = 0);

    ui::HeadlessHost& host() { return m_host; }

    // Another way to carry out what is no input; it must outlive the player.
    void setPerformer(Performer& performer) { m_performer = &performer; }

    // Plays the script's next action; false when there is none (or the
    // script cannot go on).
    using NextAction = std::function<bool()>;
    // Makes a message box or dialog that nothing was queued for wait for the
    // script's next actions, played until it closes, as a host with a screen
    // feeds it the user's input (for scripts of input only). Without it such
    // a box takes its default answer at once and a dialog closes.
    void setModalInput(NextAction next) { m_modalInput = std::move(next); }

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

    void command(ui::CommandId id);
    void select(int item, int line);
    void runModal(ui::ModalSession&);
    void answerMessageBox(ui::MessageBoxSession&);
    void runDialog(ui::DialogSession&);
    void takeModalInput(ui::ModalSession&);
    void pressKeys(ui::ModalSession&, std::vector<ModalKey> const& keys, std::size_t beforeClick, int line);
    // Keeps the first error of the performer's for play to return.
    bool succeeded(gfx::Result<void> const& done);

    ui::ProgramDescription const& m_program;
    PlayObserver& m_observer;
    ui::HeadlessHost m_host;
    std::unique_ptr<Performer> m_directPerformer;
    Performer* m_performer;
    NextAction m_modalInput;
    std::deque<QueuedAnswer> m_answers;
    std::deque<QueuedClicks> m_dialogs;
    std::optional<gfx::Error> m_failure;
};

}
