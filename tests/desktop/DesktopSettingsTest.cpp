#include "desktop/DesktopSettings.h"

#include "store/SettingsStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using desktop::DesktopSettings;

constexpr std::string_view key = "Software\\Kestrom Ulor\\Desktop";

// The calculator's settings as an earlier version wrote them.
std::string const earlierFile = "Windows Registry Editor Version 5.00\n\n"
                                "[HKEY_CURRENT_USER\\Software\\Kestrom Ulor]\n"
                                "\"ConfigFly\"=hex(4):02\n"
                                "\"ConfigVeter\"=hex(4):01\n"
                                "\"ConfigLen\"=hex(4):02\n"
                                "\"ConfigTime\"=hex(4):01\n"
                                "\"ConfigClear\"=hex(4):01\n\n";

class DesktopSettingsTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_folder = std::filesystem::temp_directory_path()
            / ("desktop_settings_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::filesystem::path file() const { return m_folder / "settings.reg"; }
    store::SettingsStore store() const { return store::SettingsStore(file()); }
    void write(std::string const& text) const { std::ofstream(file(), std::ios::binary) << text; }

private:
    std::filesystem::path m_folder;
};

TEST_F(DesktopSettingsTest, StoredValuesReadBackAndBadOnesGiveTheDefaults)
{
    struct Case {
        std::string values;
        DesktopSettings expected;
    };
    for (auto const& c : {
             Case { "\"Scale\"=hex(4):03\n\"Night\"=hex(4):01\n", { 3, true } },
             Case { "\"Scale\"=hex(4):01\n\"Night\"=hex(4):00\n", { 1, false } },
             Case { "\"Scale\"=hex(4):08\n", { 8, false } },
             // Out of range, of another type or length: as if absent.
             Case { "\"Scale\"=hex(4):00\n\"Night\"=hex(4):02\n", {} },
             Case { "\"Scale\"=hex(4):09\n", {} },
             Case { "\"Scale\"=\"3\"\n\"Night\"=hex(3):01\n", {} },
             Case { "\"Scale\"=hex(4):03,00\n", {} },
             Case { "", {} },
         }) {
        write(earlierFile + "[HKEY_CURRENT_USER\\Software\\Kestrom Ulor\\Desktop]\n" + c.values + "\n");
        EXPECT_EQ(desktop::loadDesktopSettings(store(), key), c.expected) << c.values;
    }
}

TEST_F(DesktopSettingsTest, AStoreOfAnEarlierVersionReadsTheDefaultsAndKeepsItsOwnValues)
{
    write(earlierFile);
    EXPECT_EQ(desktop::loadDesktopSettings(store(), key), DesktopSettings {});

    desktop::saveDesktopSettings(store(), key, { 4, true });
    EXPECT_EQ(desktop::loadDesktopSettings(store(), key), (DesktopSettings { 4, true }));
    auto const calculator = store().openKey("Software\\Kestrom Ulor");
    ASSERT_TRUE(calculator);
    for (auto const& [name, byte] : { std::pair { "ConfigFly", 2 }, { "ConfigVeter", 1 }, { "ConfigLen", 2 }, { "ConfigTime", 1 }, { "ConfigClear", 1 } })
        EXPECT_EQ(calculator->queryByte(name, store::ValueType::Dword), std::uint8_t(byte)) << name;

    std::ifstream in(file(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find(earlierFile), std::string::npos) << text.str();
}

TEST_F(DesktopSettingsTest, ABrokenFileGivesTheDefaultsAndIsRewrittenWhole)
{
    write("not a registry export\n\x01\x02");
    EXPECT_EQ(desktop::loadDesktopSettings(store(), key), DesktopSettings {});
    desktop::saveDesktopSettings(store(), key, { 2, false });
    EXPECT_EQ(desktop::loadDesktopSettings(store(), key), (DesktopSettings { 2, false }));
}

}
