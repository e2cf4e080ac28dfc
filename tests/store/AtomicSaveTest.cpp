// The calculator's settings save, ended by a crash after each of its steps in
// turn: the file is then the one from before the save while the new one has
// not been renamed into place, and the new one from the rename on, byte for
// byte; the calculator started afterwards shows the units the file holds;
// and the temporary a crash leaves behind is gone after the next save.
//
// The crash is playback's NAVKIT_CRASH_AFTER_SAVE_STEP=k: the process ends
// with _exit right after the k-th step, as if the machine had stopped there.
// k runs from 1 until a run saves to its end, so every step is hit on every
// run, whatever the machine is doing.

#include "SettingsSaveFixture.h"

#include "store/SaveStep.h"

#include <set>

namespace settings_save {
namespace {

constexpr int crashStatus = 86;

// What playback said as it crashed: "... after save step 3 (flushed)".
std::optional<std::string> crashedStepName(std::string const& errorText)
{
    auto const open = errorText.rfind('(');
    auto const close = errorText.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open)
        return std::nullopt;
    return errorText.substr(open + 1, close - open - 1);
}

bool isAtOrAfterTheRename(std::string const& stepName)
{
    return stepName == store::saveStepName(store::SaveStep::Renamed)
        || stepName == store::saveStepName(store::SaveStep::FolderFlushed);
}

std::set<std::string> everyStepName()
{
    std::set<std::string> names;
    for (int step = 0; step <= int(store::lastSaveStep); ++step)
        names.emplace(store::saveStepName(store::SaveStep(step)));
    return names;
}

using AtomicSave = SettingsSave;

TEST_F(AtomicSave, ACrashAfterAnyStepLeavesTheOldOrTheNewFileAndTheNextSaveClearsUp)
{
    auto const [before, after] = filesOfTheTwoChoices();
    ASSERT_FALSE(before.empty());
    ASSERT_NE(before, after);

    fs::path const oneSave = writeScript("save.play", std::string("dump\n") + secondChoice + "dump\n");
    fs::path const startUp = writeScript("start.play", "dump\n");
    fs::path const saveBack = writeScript("back.play", std::string("dump\n") + firstChoice + "dump\n");
    fs::path const errorFile = m_work / "stderr.txt";

    std::set<std::string> stepsHit;
    int stepsOfASave = 0;
    for (int step = 1; step < 100; ++step) {
        SCOPED_TRACE("crash after step " + std::to_string(step));
        writeWhole(m_settingsFile, before);
        int status = 0;
        {
            PlaybackProcess run(oneSave, m_configHome, { "NAVKIT_CRASH_AFTER_SAVE_STEP=" + std::to_string(step) }, errorFile);
            ASSERT_TRUE(run.waitForLine());
            status = run.waitForEnd();
        }
        if (endedWell(status)) {
            // The save had fewer steps than this: it ran to its end.
            stepsOfASave = step - 1;
            EXPECT_EQ(readWhole(m_settingsFile), after);
            EXPECT_TRUE(leftTemporaries().empty());
            break;
        }
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == crashStatus) << "status " << status;
        auto const stepName = crashedStepName(readWhole(errorFile));
        ASSERT_TRUE(stepName) << readWhole(errorFile);
        stepsHit.insert(*stepName);
        SCOPED_TRACE("step " + *stepName);

        bool const renamed = isAtOrAfterTheRename(*stepName);
        EXPECT_EQ(readWhole(m_settingsFile), renamed ? after : before);
        EXPECT_EQ(storedUnitByte(), renamed ? secondChoiceByte : firstChoiceByte);
        // Until the rename the new text is only in the temporary.
        EXPECT_EQ(leftTemporaries().size(), renamed ? 0u : 1u);

        // The calculator started afterwards shows the units of the file.
        {
            PlaybackProcess run(startUp, m_configHome);
            ASSERT_TRUE(run.waitForLine());
            EXPECT_NE(run.lastLine().find(renamed ? secondChoiceUnits : firstChoiceUnits), std::string::npos) << run.lastLine();
            EXPECT_TRUE(endedWell(run.waitForEnd()));
        }

        // The next save, in a process of its own, writes its file and
        // removes what the crash left.
        {
            PlaybackProcess run(saveBack, m_configHome);
            ASSERT_TRUE(run.waitForLine());
            ASSERT_TRUE(run.waitForLine());
            EXPECT_TRUE(endedWell(run.waitForEnd()));
        }
        EXPECT_EQ(readWhole(m_settingsFile), before);
        EXPECT_TRUE(leftTemporaries().empty());
    }

    EXPECT_EQ(stepsHit, everyStepName());
    // One write takes the whole text, so a save has each step once.
    EXPECT_EQ(stepsOfASave, int(store::lastSaveStep) + 1);
}

// A temporary that a crash left while this program was not running, under the
// name a save gives its temporaries, goes at the next save; other files of
// the folder stay.
TEST_F(AtomicSave, ASaveRemovesTemporariesLeftBehindAndNothingElse)
{
    fs::create_directories(m_settingsFolder);
    writeWhole(m_settingsFolder / ".settings.reg.a1B2c3", "half a file");
    writeWhole(m_settingsFolder / ".settings.reg.keep", "not one of ours");
    writeWhole(m_settingsFolder / "notes.txt", "the user's");
    std::string const saved = settingsFileAfter(writeScript("first.play", std::string("dump\n") + firstChoice));
    EXPECT_FALSE(saved.empty());
    std::set<std::string> left;
    for (auto const& file : leftTemporaries())
        left.insert(file.filename().string());
    EXPECT_EQ(left, (std::set<std::string> { ".settings.reg.keep", "notes.txt" }));
}

}
}
