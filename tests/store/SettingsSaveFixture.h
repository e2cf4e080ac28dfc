#pragma once

// The calculator, run as build/bin/playback in a process of its own, saving
// its settings through the units dialog; the tests end that process in the
// middle of a save and look at the file it leaves.

#include "PlaybackProcess.h"

#include "store/RegistryKey.h"
#include "store/SettingsStore.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <sys/wait.h>
#include <vector>

namespace settings_save {

namespace fs = std::filesystem;

// The dialog's buttons for the two unit choices the scripts switch between:
// km/h, km/h, km, hours, and knots, knots, miles, seconds.
inline constexpr char const* firstChoice = "dialog 1000 1003 1006 1009\ncmd 0x8012\n";
inline constexpr char const* secondChoice = "dialog 1002 1005 1008 1011\ncmd 0x8012\n";
// The bytes ConfigFly and the others hold for each choice, and the units the
// calculator's dump shows for it.
inline constexpr std::uint8_t firstChoiceByte = 1;
inline constexpr std::uint8_t secondChoiceByte = 3;
inline constexpr char const* firstChoiceUnits = R"("speedUnit":1000,"windUnit":1003,"distanceUnit":1006,"timeUnit":1009)";
inline constexpr char const* secondChoiceUnits = R"("speedUnit":1002,"windUnit":1005,"distanceUnit":1008,"timeUnit":1011)";

inline std::string readWhole(fs::path const& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void writeWhole(fs::path const& file, std::string const& text)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

inline bool endedWell(int status) { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }

class SettingsSave : public testing::Test {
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

    // The settings file as the calculator writes it for the first choice and
    // for the second: the file before a save and after it.
    std::pair<std::string, std::string> filesOfTheTwoChoices() const
    {
        std::string first = settingsFileAfter(writeScript("first.play", std::string("dump\n") + firstChoice));
        std::string second = settingsFileAfter(writeScript("second.play", std::string("dump\n") + secondChoice));
        return { std::move(first), std::move(second) };
    }

    // The files of the settings folder other than the settings file: the
    // temporaries of saves that were cut short.
    std::vector<fs::path> leftTemporaries() const
    {
        std::vector<fs::path> found;
        for (auto const& entry : fs::directory_iterator(m_settingsFolder)) {
            if (entry.path() != m_settingsFile)
                found.push_back(entry.path());
        }
        return found;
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

}
