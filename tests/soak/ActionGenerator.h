#pragma once

#include "ActionCoding.h"

#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <vector>

namespace ui {
struct ProgramDescription;
}

namespace navkit::soak {

// What a random stream needs to know of a program to reach deep into it:
// where its buttons and rows are (a tap lands there more often than chance
// would have it), every command of its menus and toolbar, the controls of
// its dialogs, and the command that ends it (sent rarely, since the program
// then starts again from nothing).
struct ProgramProfile {
    std::vector<gfx::Point> hotPoints;
    std::vector<ui::CommandId> commands;
    std::vector<ui::ControlId> dialogControls;
    ui::CommandId exitCommand { 0 };
};

// The commands of the program's menus and toolbars, its dialogs' controls,
// and its exit command taken out of the commands.
ProgramProfile kestromProfile();
ProgramProfile tarvelProfile();

// A deterministic stream of random actions: the same seed gives the same
// stream with any compiler and standard library, since the numbers come
// straight from the 64-bit Mersenne Twister, whose output is fixed.
//
// The stream is made of gestures as a user would make them (taps, double
// taps, holds, drags, presses held still, commands with an answer or dialog
// clicks queued before them, list selections) mixed with lone presses, moves,
// releases and waits, at points spread over the screen, its borders, far
// outside it and on the profile's hot points; and of the keyboard's: keys
// the programs take (with and without their modifiers) and a few they do
// not, keys held through a few repeats, typed text, good numbers and bad
// put on the clipboard (often pasted at once), turns of the wheel.
//
// Painting is what costs, above all under the sanitizers, so a share of the
// stream can be made of actions that paint nothing and still mean something:
// waits and moves while the stylus is up, list selections, queued answers
// and dialog clicks.
class ActionGenerator {
public:
    ActionGenerator(ProgramProfile profile, std::uint64_t seed, int cheapPercent = 0);

    Action next();

private:
    std::uint64_t below(std::uint64_t bound);
    int between(int lowest, int highest);
    bool chance(int percent);

    gfx::Point anyPoint();
    gfx::Point nearPoint(gfx::Point point);
    void makeGesture();
    void makeCheapAction();
    void makeKeyboardAction();
    ui::KeyEvent anyKey();
    std::string numberText();
    std::string anyText();
    std::string anyClipboard();
    void push(ActionKind kind, gfx::Point point) { m_pending.push_back(Action { .kind = kind, .point = point }); }
    void pushValue(ActionKind kind, std::int32_t value) { m_pending.push_back(Action { .kind = kind, .value = value }); }
    void pushText(ActionKind kind, std::string text) { m_pending.push_back(Action { .kind = kind, .text = std::move(text) }); }
    void pushAnswer();
    void pushDialogClicks();

    ProgramProfile m_profile;
    std::mt19937_64 m_random;
    int m_cheapPercent;
    std::deque<Action> m_pending;
    // Whether the stream has pressed the stylus without lifting it.
    bool m_pressed { false };
};

}
