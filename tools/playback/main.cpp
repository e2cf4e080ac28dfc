// build/bin/playback [OPTIONS] PROGRAM [SCRIPT]: plays a script of stylus actions,
// commands and answers on a program in the headless host (see Playback.h).

#include "Playback.h"
#include "Programs.h"
#include "store/SaveStep.h"
#include "ui/CommandLine.h"
#include "ui/IntegerText.h"
#include "ui/ProgramDescription.h"

#include <array>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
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

constexpr std::array<ui::CommandLineOption, 2> playbackOptions { {
    { "--help", std::nullopt, "", "эта справка / this help" },
    { "--version", std::nullopt, "", "версия / the version" },
} };

void printHelp()
{
    std::cout << "playback — программы без экрана, по сценарию действий.\n"
                 "playback: runs a program without a display, driven by a script of actions.\n\n"
                 "Запуск / usage: playback [OPTIONS] PROGRAM [SCRIPT]\n\n"
              << ui::optionTable(playbackOptions) << "\nPROGRAM:";
    for (auto const& entry : playback::programs())
        std::cout << ' ' << entry.name;
    std::cout << "\nSCRIPT: a file, or standard input when it is left out or \"-\"\n";
}

int playProgram(std::string const& name, std::optional<std::string> const& scriptFile)
{
    for (auto const& entry : playback::programs()) {
        if (entry.name != name)
            continue;
        if (!scriptFile || *scriptFile == "-")
            return playback::run(entry.description(), std::cin, std::cout, std::cerr);
        std::ifstream script(*scriptFile);
        if (!script) {
            std::cerr << "playback: cannot read " << *scriptFile << '\n';
            return playback::scriptError;
        }
        return playback::run(entry.description(), script, std::cout, std::cerr);
    }
    std::cerr << ui::usageError("playback", "no program \"" + name + "\"");
    return playback::scriptError;
}

}

int main(int argc, char** argv)
{
    static_assert(playback::scriptError == ui::usageErrorStatus);
    auto parsed = ui::parseCommandLine({ static_cast<char const* const*>(argv + 1), std::size_t(argc - 1) }, playbackOptions, 0, 2);
    if (!parsed) {
        std::cerr << ui::usageError("playback", parsed.error().message);
        return ui::usageErrorStatus;
    }
    auto const& line = parsed.value();
    if (line.has("--help")) {
        printHelp();
        return playback::succeeded;
    }
    if (line.has("--version")) {
        std::cout << "playback 1.0\n";
        return playback::succeeded;
    }
    if (line.operands.empty()) {
        std::cerr << ui::usageError("playback", "missing argument PROGRAM");
        return ui::usageErrorStatus;
    }
    installCrashPointFromEnvironment();
    std::optional<std::string> scriptFile;
    if (line.operands.size() == 2)
        scriptFile = line.operands[1];
    return playProgram(line.operands[0], scriptFile);
}
