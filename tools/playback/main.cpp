// build/bin/playback PROGRAM [SCRIPT]: plays a script of stylus actions,
// commands and answers on a program in the headless host (see Playback.h).

#include "Playback.h"
#include "Programs.h"
#include "store/SaveStep.h"
#include "ui/IntegerText.h"
#include "ui/ProgramDescription.h"

#include <climits>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <unistd.h>

namespace {

// NAVKIT_CRASH_AFTER_SAVE_STEP=k, set only by the tests of the atomic save:
// the process ends at once, as if the machine had stopped, right after the
// k-th step of the settings saves it makes (counted from 1 over all saves).
constexpr int crashStatus = 86;
long crashAfterStep = 0;
long stepsDone = 0;

void crashAtTheChosenStep(store::SaveStep step)
{
    if (++stepsDone != crashAfterStep)
        return;
    std::string const line = "playback: crashed after save step " + std::to_string(stepsDone) + " ("
        + std::string(store::saveStepName(step)) + ")\n";
    (void)!::write(STDERR_FILENO, line.data(), line.size());
    ::_exit(crashStatus);
}

void installCrashPointFromEnvironment()
{
    char const* text = std::getenv("NAVKIT_CRASH_AFTER_SAVE_STEP");
    if (!text)
        return;
    auto const step = ui::parseInteger(text, ui::IntegerBase::Decimal, { 1, LONG_MAX });
    if (!step)
        return;
    crashAfterStep = long(*step);
    store::setSaveStepObserver(&crashAtTheChosenStep);
}

}

int main(int argc, char** argv)
{
    auto usage = [] {
        std::cerr << "usage: playback PROGRAM [SCRIPT]\nprograms:";
        for (auto const& entry : playback::programs())
            std::cerr << ' ' << entry.name;
        std::cerr << '\n';
        return playback::scriptError;
    };
    if (argc < 2 || argc > 3)
        return usage();
    installCrashPointFromEnvironment();
    std::string const name = argv[1];
    for (auto const& entry : playback::programs()) {
        if (entry.name != name)
            continue;
        if (argc == 2)
            return playback::run(entry.description(), std::cin, std::cout, std::cerr);
        std::ifstream script(argv[2]);
        if (!script) {
            std::cerr << "playback: cannot read " << argv[2] << '\n';
            return playback::scriptError;
        }
        return playback::run(entry.description(), script, std::cout, std::cerr);
    }
    std::cerr << "playback: no program \"" << name << "\"\n";
    return usage();
}
