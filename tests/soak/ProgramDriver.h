#pragma once

#include "script/Player.h"
#include "script/Script.h"
#include "ui/HeadlessHost.h"

#include <functional>
#include <memory>
#include <vector>

namespace ui {
struct ProgramDescription;
}

namespace navkit::soak {

// One program in the headless host, driven action by action as playback
// drives it (script/Player.h). When the program closes (its exit command, or
// a close box that ends it) the driver starts it again, so a long stream
// never runs dry.
class ProgramDriver final : private script::PlayObserver {
public:
    explicit ProgramDriver(ui::ProgramDescription const& program);
    ~ProgramDriver() override;

    void apply(script::Action const& action);

    // Called before each start of the program after the first, e.g. to keep
    // the settings it is about to read.
    void setBeforeRestart(std::function<void()> hook) { m_beforeRestart = std::move(hook); }

    ui::HeadlessHost& host() { return m_player->host(); }
    ui::Shell& shell() { return host().shell(); }
    ui::ProgramDescription const& program() const { return m_program; }

    // How often the program was started again; an invariant checker starts
    // afresh when this changes.
    int generation() const { return m_generation; }
    // The actions since the program last started, which replay the state it
    // is in from scratch.
    std::vector<script::Action> const& actionsSinceStart() const { return m_sinceStart; }

    // How many message boxes and dialogs the program has opened in all, so a
    // checker can tell which the last action opened.
    long messageBoxCount() const { return m_messageBoxCount; }
    long dialogCount() const { return m_dialogCount; }

private:
    void start();
    void messageBoxAnswered(ui::MessageBoxRequest const&, ui::MessageBoxResult) override { ++m_messageBoxCount; }
    void dialogOpened(ui::DialogSession const&) override { ++m_dialogCount; }

    ui::ProgramDescription const& m_program;
    std::unique_ptr<script::Player> m_player;
    std::vector<script::Action> m_sinceStart;
    std::function<void()> m_beforeRestart;
    int m_generation { 0 };
    long m_messageBoxCount { 0 };
    long m_dialogCount { 0 };
};

}
