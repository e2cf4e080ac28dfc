#pragma once

#include <string>
#include <vector>

namespace ui {
class Shell;
}

namespace navkit::soak {

class ProgramDriver;

// The rules a program's state keeps after every action, whatever the input.
// The session calls check() once each action has run; it appends a sentence
// for each rule the state breaks, and remembers what the next action is
// checked against (a rule may say what an action must not change).
class InvariantChecker {
public:
    virtual ~InvariantChecker() = default;

    // The program was started, for the first time or afresh: forget what was
    // remembered of it, and remember it as it starts.
    virtual void restart(ProgramDriver&) = 0;
    virtual void check(ProgramDriver&, std::vector<std::string>& violations) = 0;

    // How far into the program the stream reached, in a line, for the log.
    virtual std::string reach() const = 0;
};

// What the framework keeps for every program: no message box or dialog left
// open (the driver answers each at once), the main window there with its
// client surface of 240 × 268, every child control inside the client area.
// With `Compose::Yes` the whole screen is composed too and has to be
// 240 × 294; composing costs as much as a paint, so the soak asks for it now
// and then.
enum class Compose {
    No,
    Yes,
};
void checkShell(ui::Shell&, Compose, std::vector<std::string>& violations);

}
