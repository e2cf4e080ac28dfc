#pragma once

#include "InvariantChecker.h"
#include "ProgramDriver.h"

#include <optional>
#include <string>
#include <vector>

namespace navkit::soak {

// What broke, after which action, and the playback script that brings the
// program from its start to that state again:
//
//     build/bin/playback kestrom < failure.play
struct SessionFailure {
    long actionIndex { 0 };
    script::Action action;
    std::vector<std::string> violations;
    std::string script;

    std::string describe() const;
};

// A program under a stream of actions with its rules checked after each.
class Session {
public:
    Session(ProgramDriver& driver, InvariantChecker& checker);

    // Plays the action and checks every rule; false once a rule broke, with
    // failure() telling which. The framework's rules that cost a whole
    // composition of the screen are checked with Compose::Yes only.
    bool play(script::Action const& action, Compose compose = Compose::No);

    long played() const { return m_played; }
    std::optional<SessionFailure> const& failure() const { return m_failure; }

private:
    ProgramDriver& m_driver;
    InvariantChecker& m_checker;
    long m_played { 0 };
    std::optional<SessionFailure> m_failure;
};

}
