#include "FuzzProgram.h"

#include "ActionCoding.h"
#include "ProgramDriver.h"
#include "Session.h"
#include "ui/HeadlessHost.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <system_error>
#include <unistd.h>

namespace navkit::soak {

namespace {

// Three seconds take the held body or the slide from one end to the other
// and back; the fuzzer spends its time on other inputs rather than on more
// of the same 10-ms steps.
constexpr std::int32_t waitBudgetMilliseconds = 3'000;

std::filesystem::path& settingsFolder()
{
    static std::filesystem::path folder;
    return folder;
}

void emptySettingsFolder()
{
    std::filesystem::path const& folder = settingsFolder();
    if (folder.empty())
        return;
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::create_directories(folder, ignored);
}

}

void fuzzProgram(ui::ProgramDescription const& program, InvariantChecker& checker, std::uint8_t const* data,
    std::size_t size)
{
    std::vector<Action> actions = decodeActions(std::span(data, size));
    emptySettingsFolder();
    ProgramDriver driver(program);
    Session session(driver, checker);
    std::int32_t budget = waitBudgetMilliseconds;
    for (Action& action : actions) {
        if (action.kind == ActionKind::Wait) {
            action.value = std::min(action.value, budget);
            budget -= action.value;
        }
        if (!session.play(action, &action == &actions.back() ? Compose::Yes : Compose::No)) {
            std::fprintf(stderr, "%s\n--- the script that leads there ---\n%s", session.failure()->describe().c_str(),
                session.failure()->script.c_str());
            std::abort();
        }
    }
}

void useSettingsFolderOfThisRun()
{
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                                           : std::filesystem::temp_directory_path();
    settingsFolder() = base / ("navkit_fuzz." + std::to_string(getpid()));
    emptySettingsFolder();
    ui::HeadlessHost::setSettingsFolderForNewHosts(settingsFolder());
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(settingsFolder(), ignored);
    });
}

}
