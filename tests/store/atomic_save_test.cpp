// The calculator is killed, again and again, while it saves its settings, and
// the settings file is then either the one from before the save or the one
// from after it, byte for byte: never empty, cut short or missing.
//
// Each run is build/bin/playback on the calculator with a script that first
// dumps the state (flushed, so the dump says the program is up) and then
// toggles the units between two choices through the settings dialog, each
// close of the dialog saving the file, and dumps again at the end. A seeded
// random delay after the first dump picks the moment of SIGKILL, spread over
// the time from the first dump to the second, measured beforehand on this
// machine. A kill that lands between the temporary file's
// creation and its rename leaves that file behind, which tells how many kills
// really fell inside a save.

#include "store/RegistryKey.h"
#include "store/SettingsStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int killCount = 200;
constexpr int savesPerRun = 16;
constexpr std::uint32_t seed = 20240808;

// The dialog's buttons for the two unit choices the script toggles between:
// km/h, km/h, km, hours, and knots, knots, miles, seconds.
constexpr char const* firstChoice = "dialog 1000 1003 1006 1009\ncmd 0x8012\n";
constexpr char const* secondChoice = "dialog 1002 1005 1008 1011\ncmd 0x8012\n";
// The bytes ConfigFly and the others hold for each choice.
constexpr std::uint8_t firstChoiceByte = 1;
constexpr std::uint8_t secondChoiceByte = 3;

std::string readWhole(fs::path const& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeWhole(fs::path const& file, std::string const& text)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

// A running playback of the calculator whose output is read line by line:
// each line is a dump, which the scripts here write to mark how far they got.
class PlaybackProcess {
public:
    PlaybackProcess(fs::path const& script, fs::path const& configHome)
    {
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);

        std::vector<std::string> environment;
        for (char** entry = environ; *entry; ++entry) {
            if (std::string_view(*entry).starts_with("XDG_CONFIG_HOME="))
                continue;
            environment.emplace_back(*entry);
        }
        environment.push_back("XDG_CONFIG_HOME=" + configHome.string());
        std::vector<char*> environmentPointers;
        for (auto& entry : environment)
            environmentPointers.push_back(entry.data());
        environmentPointers.push_back(nullptr);

        std::string program = NAVKIT_PLAYBACK;
        std::string name = "kestrom";
        std::string scriptPath = script.string();
        char* arguments[] = { program.data(), name.data(), scriptPath.data(), nullptr };
        if (posix_spawn(&m_pid, program.c_str(), &actions, nullptr, arguments, environmentPointers.data()) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeEnds[1]);
        m_output = pipeEnds[0];
    }

    PlaybackProcess(PlaybackProcess const&) = delete;
    PlaybackProcess& operator=(PlaybackProcess const&) = delete;

    ~PlaybackProcess()
    {
        if (m_pid > 0 && !m_reaped) {
            ::kill(m_pid, SIGKILL);
            (void)waitForEnd();
        }
        if (m_output >= 0)
            ::close(m_output);
    }

    bool isRunning() const { return m_pid > 0; }

    // Blocks until the next line of output has come, or the output ended.
    bool waitForLine()
    {
        char c = 0;
        while (true) {
            ssize_t const got = ::read(m_output, &c, 1);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                return false;
            if (c == '\n')
                return true;
        }
    }

    // The wait status once the process has ended.
    int waitForEnd()
    {
        int status = 0;
        while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) { }
        m_reaped = true;
        return status;
    }

    void kill() { ::kill(m_pid, SIGKILL); }

private:
    pid_t m_pid { -1 };
    int m_output { -1 };
    bool m_reaped { false };
};

bool endedWell(int status) { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }

class AtomicSave : public testing::Test {
protected:
    void SetUp() override
    {
        std::string folder = (fs::temp_directory_path() / "atomic_save.XXXXXX").string();
        ASSERT_NE(::mkdtemp(folder.data()), nullptr);
        m_work = folder;
        m_configHome = m_work / "config";
        m_settingsFolder = m_configHome / "kestrom";
        m_settingsFile = m_settingsFolder / "settings.reg";
    }

    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(m_work, ignored);
    }

    fs::path writeScript(std::string const& name, std::string const& text) const
    {
        fs::path const script = m_work / name;
        writeWhole(script, text);
        return script;
    }

    // Plays a script to its end and returns the settings file it leaves.
    std::string settingsFileAfter(fs::path const& script) const
    {
        PlaybackProcess run(script, m_configHome);
        EXPECT_TRUE(run.isRunning());
        EXPECT_TRUE(run.waitForLine());
        EXPECT_TRUE(endedWell(run.waitForEnd()));
        return readWhole(m_settingsFile);
    }

    // The temporary files that saves cut short left beside the settings file;
    // removed, so that each run starts from the same folder.
    int removeLeftTemporaries() const
    {
        int count = 0;
        for (auto const& entry : fs::directory_iterator(m_settingsFolder)) {
            if (entry.path() != m_settingsFile) {
                fs::remove(entry.path());
                ++count;
            }
        }
        return count;
    }

    // The byte every one of the four unit values holds, read back through
    // the store as the calculator reads it; nothing when they differ or the
    // key does not read.
    std::optional<std::uint8_t> storedUnitByte() const
    {
        auto key = store::SettingsStore(m_settingsFile).openKey("Software\\Kestrom Ulor");
        if (!key)
            return std::nullopt;
        std::optional<std::uint8_t> common;
        for (char const* name : { "ConfigFly", "ConfigVeter", "ConfigLen", "ConfigTime" }) {
            auto byte = key->queryByte(name, store::ValueType::Dword);
            if (!byte || (common && *common != *byte))
                return std::nullopt;
            common = byte;
        }
        return common;
    }

    fs::path m_work;
    fs::path m_configHome;
    fs::path m_settingsFolder;
    fs::path m_settingsFile;
};

TEST_F(AtomicSave, KilledWhileSavingTheFileIsTheOldOrTheNewOne)
{
    // The two files, as the calculator writes them: the one before a save
    // and the one after it.
    std::string const before = settingsFileAfter(writeScript("first.play", std::string("dump\n") + firstChoice));
    std::string const after = settingsFileAfter(writeScript("second.play", std::string("dump\n") + secondChoice));
    ASSERT_FALSE(before.empty());
    ASSERT_FALSE(after.empty());
    ASSERT_NE(before, after);

    std::string toggling = "dump\n";
    for (int save = 0; save < savesPerRun; save += 2)
        toggling += std::string(secondChoice) + firstChoice;
    toggling += "dump\n";
    fs::path const script = writeScript("toggle.play", toggling);

    // How long the saves of one run take here, from one dump to the other: the
    // best of a few runs, so that the kills below fall inside the saves rather
    // than after them.
    Clock::duration savingTime = Clock::duration::max();
    for (int run = 0; run < 5; ++run) {
        writeWhole(m_settingsFile, before);
        PlaybackProcess playback(script, m_configHome);
        ASSERT_TRUE(playback.waitForLine());
        auto const start = Clock::now();
        ASSERT_TRUE(playback.waitForLine());
        savingTime = std::min(savingTime, Clock::now() - start);
        ASSERT_TRUE(endedWell(playback.waitForEnd()));
        ASSERT_EQ(readWhole(m_settingsFile), before) << "an even number of toggles ends where it began";
    }
    auto const savingMicroseconds = std::chrono::duration_cast<std::chrono::microseconds>(savingTime).count();
    ASSERT_GT(savingMicroseconds, 0);

    std::mt19937 random(seed);
    int beforeCount = 0;
    int afterCount = 0;
    int insideASave = 0;
    int endedFirst = 0;
    for (int kill = 0; kill < killCount; ++kill) {
        writeWhole(m_settingsFile, before);
        auto const delay = std::chrono::microseconds(random() % std::uint32_t(savingMicroseconds));
        PlaybackProcess playback(script, m_configHome);
        ASSERT_TRUE(playback.waitForLine());
        std::this_thread::sleep_for(delay);
        playback.kill();
        int const status = playback.waitForEnd();
        if (!WIFSIGNALED(status))
            ++endedFirst;

        std::string const found = readWhole(m_settingsFile);
        if (found == before)
            ++beforeCount;
        else if (found == after)
            ++afterCount;
        else
            FAIL() << "kill " << kill << " after " << delay.count() << " us left a broken file of " << found.size() << " bytes:\n" << found;

        // The store reads what it finds as the calculator would.
        auto const byte = storedUnitByte();
        ASSERT_TRUE(byte == firstChoiceByte || byte == secondChoiceByte) << "kill " << kill;
        insideASave += removeLeftTemporaries() > 0 ? 1 : 0;
    }

    std::cout << "saves of one run: " << savingMicroseconds << " us; of " << killCount << " kills " << insideASave
              << " fell inside a save (temporary file left), " << beforeCount << " found the file before a save, "
              << afterCount << " after one, " << endedFirst << " came after the program had ended\n";
    // The kills must really have hit the saves, and on both sides of a rename.
    EXPECT_GE(insideASave, killCount / 10);
    EXPECT_GT(beforeCount, 0);
    EXPECT_GT(afterCount, 0);
}

}
