// A million random actions for each program, in shards that CTest runs side
// by side, with every rule of the program's state checked after each action.
// A broken rule fails the shard and leaves the playback script that leads to
// it in the working folder.

#include "ActionGenerator.h"
#include "KestromInvariants.h"
#include "Session.h"
#include "TarvelInvariants.h"

#include "KestromProgram.h"
#include "TarvelProgram.h"
#include "ui/HeadlessHost.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#ifndef NAVKIT_SOAK_ACTIONS
#define NAVKIT_SOAK_ACTIONS 1000000
#endif

namespace navkit::soak {
namespace {

constexpr long actionsPerProgram = NAVKIT_SOAK_ACTIONS;
constexpr int shardCount = 8;
// Most actions paint nothing (see ActionGenerator), or a million painted
// actions would take the sanitizer build a quarter of an hour.
constexpr int cheapPercent = 60;
// Composing the whole screen costs a paint, so its size is checked now and then.
constexpr long composeEvery = 997;

enum class Program {
    Kestrom,
    Tarvel,
};

struct SoakCase {
    Program program;
    int shard;
};

std::string nameOf(Program program) { return program == Program::Kestrom ? "kestrom" : "tarvel"; }

void PrintTo(SoakCase const& soak, std::ostream* out) { *out << nameOf(soak.program) << " shard " << soak.shard; }

// The settings and the work the programs keep go to a folder of this run.
// It lies in memory where the system has a place for that: the slide rule
// keeps its position after nearly every action, and a flush to disk each
// time would cost the soak more than everything else it does.
class ConfigFolder {
public:
    explicit ConfigFolder(std::string program)
        : m_program(std::move(program))
    {
        std::filesystem::path base = std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                                               : std::filesystem::temp_directory_path();
        m_path = base / ("navkit_soak." + m_program + "." + std::to_string(getpid()));
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
        ui::HeadlessHost::setSettingsFolderForNewHosts(m_path);
    }
    std::filesystem::path settingsFile() const { return m_path / m_program / "settings.reg"; }

    // The settings file as it stands, or nothing when there is none.
    std::optional<std::string> settings() const
    {
        std::ifstream in(settingsFile(), std::ios::binary);
        if (!in)
            return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    ~ConfigFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }

private:
    std::string m_program;
    std::filesystem::path m_path;
};

class Soak : public testing::TestWithParam<SoakCase> { };

TEST_P(Soak, KeepsEveryRule)
{
    SoakCase soak = GetParam();
    ConfigFolder config(nameOf(soak.program));
    bool calculator = soak.program == Program::Kestrom;
    ProgramDriver driver(calculator ? kestromProgram() : tarvelProgram());
    std::unique_ptr<InvariantChecker> checker = calculator ? kestromInvariants() : tarvelInvariants();
    std::uint64_t seed = 0x6b6573747261ULL + std::uint64_t(soak.program) * 1000 + std::uint64_t(soak.shard);
    ActionGenerator generator(calculator ? kestromProfile() : tarvelProfile(), seed, cheapPercent);
    Session session(driver, *checker);
    // The settings and the work the program starts with, which the failure's
    // script needs beside it to lead to the same state.
    std::optional<std::string> startSettings;
    driver.setBeforeRestart([&] { startSettings = config.settings(); });

    long actions = actionsPerProgram / shardCount;
    for (long i = 0; i < actions; ++i) {
        if (!session.play(generator.next(), i % composeEvery == 0 ? Compose::Yes : Compose::No))
            break;
    }
    if (auto const& failure = session.failure()) {
        std::string name = "soak_" + nameOf(soak.program) + "_" + std::to_string(soak.shard);
        std::ofstream(name + ".play") << failure->script;
        std::string replay = "build/bin/playback " + nameOf(soak.program) + " < " + std::filesystem::absolute(name + ".play").string();
        if (startSettings) {
            std::filesystem::path folder = std::filesystem::absolute(name + ".config");
            std::filesystem::create_directories(folder / nameOf(soak.program));
            std::ofstream(folder / nameOf(soak.program) / "settings.reg", std::ios::binary) << *startSettings;
            replay = "XDG_CONFIG_HOME=" + folder.string() + " " + replay;
        }
        FAIL() << nameOf(soak.program) << " shard " << soak.shard << ", seed " << seed << ", " << failure->describe()
               << "\nTo play it again: " << replay;
    }
    std::printf("%s shard %d: %ld actions, %d restarts; %s\n", nameOf(soak.program).c_str(), soak.shard,
        session.played(), driver.generation() - 1, checker->reach().c_str());
}

std::vector<SoakCase> allCases()
{
    std::vector<SoakCase> cases;
    for (Program program : { Program::Kestrom, Program::Tarvel }) {
        for (int shard = 0; shard < shardCount; ++shard)
            cases.push_back({ program, shard });
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Programs, Soak, testing::ValuesIn(allCases()),
    [](testing::TestParamInfo<SoakCase> const& info) {
        return nameOf(info.param.program) + "_" + std::to_string(info.param.shard);
    });

}
}
