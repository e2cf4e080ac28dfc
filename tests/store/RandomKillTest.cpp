// An extra to the crash points of atomic_save_test: the calculator is killed
// with SIGKILL at seeded random moments while it switches its units sixteen
// times, and the settings file is then always the one from before a save or
// from after it, byte for byte, never empty, cut short or missing.
//
// The moments are spread over the time the saves of one run take here,
// measured beforehand. How many kills fall inside a save depends on how busy
// the machine is, so nothing is required of the count beyond one kill that
// left a temporary behind (out of 200, whatever the load); the file must read
// right after every one of them. CTest runs it alone.

#include "SettingsSaveFixture.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <random>
#include <thread>

namespace settings_save {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int killCount = 200;
constexpr int savesPerRun = 16;
constexpr std::uint32_t seed = 20240808;

using RandomKill = SettingsSave;

TEST_F(RandomKill, KilledWhileSavingTheFileIsTheOldOrTheNewOne)
{
    auto const [before, after] = filesOfTheTwoChoices();
    ASSERT_FALSE(before.empty());
    ASSERT_NE(before, after);

    std::string toggling = "dump\n";
    for (int save = 0; save < savesPerRun; save += 2)
        toggling += std::string(secondChoice) + firstChoice;
    toggling += "dump\n";
    fs::path const script = writeScript("toggle.play", toggling);

    // How long the saves of one run take, from one dump to the other: the
    // best of a few runs.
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
    auto const savingMicroseconds = std::max<long long>(
        1, std::chrono::duration_cast<std::chrono::microseconds>(savingTime).count());

    std::mt19937 random(seed);
    int beforeCount = 0;
    int afterCount = 0;
    int insideASave = 0;
    for (int kill = 0; kill < killCount; ++kill) {
        writeWhole(m_settingsFile, before);
        auto const delay = std::chrono::microseconds(random() % std::uint64_t(savingMicroseconds));
        PlaybackProcess playback(script, m_configHome);
        ASSERT_TRUE(playback.waitForLine());
        std::this_thread::sleep_for(delay);
        playback.kill();
        (void)playback.waitForEnd();

        std::string const found = readWhole(m_settingsFile);
        if (found == before)
            ++beforeCount;
        else if (found == after)
            ++afterCount;
        else
            FAIL() << "kill " << kill << " after " << delay.count() << " us left a broken file of " << found.size() << " bytes:\n"
                   << found;

        // The store reads what it finds as the calculator would.
        auto const byte = storedUnitByte();
        ASSERT_TRUE(byte == firstChoiceByte || byte == secondChoiceByte) << "kill " << kill;
        auto const left = leftTemporaries();
        insideASave += left.empty() ? 0 : 1;
        for (auto const& file : left)
            fs::remove(file);
    }

    std::cout << "saves of one run: " << savingMicroseconds << " us; of " << killCount << " kills " << insideASave
              << " fell inside a save (temporary file left), " << beforeCount << " found the file before a save, "
              << afterCount << " after one\n";
    EXPECT_GE(insideASave, 1);
}

}
}
