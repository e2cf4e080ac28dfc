#include "store/SettingsStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <sys/stat.h>

namespace {

using store::RegistryValue;
using store::SettingsStore;
using store::StoreStatus;
using store::ValueType;

namespace fs = std::filesystem;

constexpr std::string_view calculatorKey = "Software\\Kestrom Ulor";

// Each test gets an empty folder of its own as the settings folder, so that
// the store finds the calculator's file where a user's would be.
class SettingsStoreTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "store_test.XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_config = pattern;
    }
    void TearDown() override
    {
        fs::remove_all(m_config);
    }

    fs::path settingsFile() const { return m_config / "kestrom" / "settings.reg"; }
    SettingsStore calculatorStore() const { return SettingsStore::inFolder(m_config, "kestrom"); }

    void writeSettingsFile(std::string_view content) const
    {
        fs::create_directories(settingsFile().parent_path());
        std::ofstream out(settingsFile(), std::ios::binary);
        out.write(content.data(), std::streamsize(content.size()));
    }
    std::string readSettingsFile() const
    {
        std::ifstream in(settingsFile(), std::ios::binary);
        return { std::istreambuf_iterator<char>(in), {} };
    }
    std::vector<std::string> filesInFolder() const
    {
        std::vector<std::string> names;
        for (auto const& entry : fs::directory_iterator(settingsFile().parent_path()))
            names.push_back(entry.path().filename().string());
        return names;
    }

    // What the calculator writes on closing its settings dialog.
    void saveSettings(std::uint8_t fly, std::uint8_t veter, std::uint8_t len, std::uint8_t time, std::uint8_t clear) const
    {
        auto key = calculatorStore().createKey(calculatorKey);
        ASSERT_TRUE(key);
        EXPECT_EQ(key->setByte("ConfigFly", ValueType::Dword, fly), StoreStatus::Ok);
        EXPECT_EQ(key->setByte("ConfigVeter", ValueType::Dword, veter), StoreStatus::Ok);
        EXPECT_EQ(key->setByte("ConfigLen", ValueType::Dword, len), StoreStatus::Ok);
        EXPECT_EQ(key->setByte("ConfigTime", ValueType::Dword, time), StoreStatus::Ok);
        EXPECT_EQ(key->setByte("ConfigClear", ValueType::Dword, clear), StoreStatus::Ok);
        EXPECT_EQ(key->close(), StoreStatus::Ok);
    }

    fs::path m_config;
};

constexpr std::string_view savedSettings = "Windows Registry Editor Version 5.00\n"
                                           "\n"
                                           "[HKEY_CURRENT_USER\\Software\\Kestrom Ulor]\n"
                                           "\"ConfigFly\"=hex(4):02\n"
                                           "\"ConfigVeter\"=hex(4):02\n"
                                           "\"ConfigLen\"=hex(4):01\n"
                                           "\"ConfigTime\"=hex(4):03\n"
                                           "\"ConfigClear\"=hex(4):00\n"
                                           "\n";

TEST_F(SettingsStoreTest, FirstRunFindsNoKeyAndCreatingOneWritesTheFileInItsFolder)
{
    EXPECT_FALSE(calculatorStore().openKey(calculatorKey));
    EXPECT_FALSE(fs::exists(settingsFile()));

    saveSettings(2, 2, 1, 3, 0);

    EXPECT_EQ(readSettingsFile(), savedSettings);
    auto key = calculatorStore().openKey(calculatorKey);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->path(), "HKEY_CURRENT_USER\\Software\\Kestrom Ulor");
    EXPECT_EQ(key->queryByte("ConfigFly", ValueType::Dword), 2);
    EXPECT_EQ(key->queryByte("ConfigVeter", ValueType::Dword), 2);
    EXPECT_EQ(key->queryByte("ConfigLen", ValueType::Dword), 1);
    EXPECT_EQ(key->queryByte("ConfigTime", ValueType::Dword), 3);
    EXPECT_EQ(key->queryByte("ConfigClear", ValueType::Dword), 0);
    EXPECT_FALSE(key->queryValue("ConfigOther"));
    // No temporary file is left next to the settings.
    EXPECT_EQ(filesInFolder(), std::vector<std::string> { "settings.reg" });
}

// The observer hears of each save that replaced the file, through whichever
// copy of the store made it, and of nothing else: not a key closed unchanged,
// not a value handed back as read, not a save that failed.
TEST_F(SettingsStoreTest, TheSaveObserverHearsOfEachWrite)
{
    SettingsStore store = calculatorStore();
    int saves = 0;
    store.setSaveObserver([&] { ++saves; });
    SettingsStore const copy = store;
    auto save = [](SettingsStore const& into, std::uint8_t fly) {
        auto key = into.createKey(calculatorKey);
        ASSERT_TRUE(key);
        EXPECT_EQ(key->setByte("ConfigFly", ValueType::Dword, fly), StoreStatus::Ok);
        EXPECT_EQ(key->close(), StoreStatus::Ok);
    };
    save(store, 2);
    EXPECT_EQ(saves, 1);
    save(copy, 3);
    EXPECT_EQ(saves, 2);
    EXPECT_EQ(copy.openKey(calculatorKey)->close(), StoreStatus::Ok);
    EXPECT_EQ(saves, 2);
    {
        auto key = copy.openKey(calculatorKey);
        ASSERT_TRUE(key);
        auto const shown = key->queryByte("ConfigFly", ValueType::Dword);
        ASSERT_EQ(shown, 3);
        EXPECT_EQ(key->setByte("ConfigFly", ValueType::Dword, *shown), StoreStatus::Ok);
        EXPECT_EQ(key->close(), StoreStatus::Ok);
    }
    EXPECT_EQ(saves, 2);
    // Another store over the same file has observers of its own.
    save(calculatorStore(), 1);
    EXPECT_EQ(saves, 2);
    // A folder that cannot be made: nothing was written.
    fs::remove_all(settingsFile().parent_path());
    std::ofstream(settingsFile().parent_path()) << "a file where the folder should be";
    auto blocked = store.createKey(calculatorKey);
    EXPECT_FALSE(blocked);
    EXPECT_EQ(saves, 2);
    fs::remove(settingsFile().parent_path());
}

TEST_F(SettingsStoreTest, SavingAgainReplacesTheValuesAndKeepsOtherKeys)
{
    writeSettingsFile("Windows Registry Editor Version 5.00\n\n"
                      "[HKEY_CURRENT_USER\\Software\\Other]\n\"Kept\"=dword:0000002a\n\n"
                      "[HKEY_CURRENT_USER\\Software\\Kestrom Ulor]\n\"ConfigFly\"=hex(4):01\n\"Extra\"=hex:ff\n");
    saveSettings(3, 1, 2, 1, 1);

    auto other = calculatorStore().openKey("Software\\Other");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->queryValue("Kept"), (RegistryValue { ValueType::Dword, { 42, 0, 0, 0 } }));
    auto key = calculatorStore().openKey(calculatorKey);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->queryByte("ConfigFly", ValueType::Dword), 3);
    EXPECT_EQ(key->queryByte("ConfigClear", ValueType::Dword), 1);
    EXPECT_EQ(key->queryValue("Extra"), (RegistryValue { ValueType::Binary, { 0xff } }));
}

TEST_F(SettingsStoreTest, EveryTypeAndLengthComesBackByteForByte)
{
    std::vector<store::NamedValue> const values {
        { "dword", { ValueType::Dword, { 0x78, 0x56, 0x34, 0x12 } } },
        { "short dword", { ValueType::Dword, { 7 } } },
        { "empty dword", { ValueType::Dword, {} } },
        { "binary", { ValueType::Binary, { 0, 1, 0xfe, 0xff } } },
        { "string", { ValueType::String, { 'a', 0, 0, 0 } } },
        { "qword", { ValueType::Qword, { 1, 2, 3, 4, 5, 6, 7, 8 } } },
        { "odd type", { ValueType(0x1234abcd), { 9 } } },
        { "", { ValueType::String, { 'd', 0 } } },
        { "quote \" and backslash \\ and \\\" both", { ValueType::Dword, { 1 } } },
        { "Кириллица", { ValueType::Dword, { 2 } } },
    };
    {
        auto key = calculatorStore().createKey(calculatorKey);
        ASSERT_TRUE(key);
        for (auto const& v : values)
            EXPECT_EQ(key->setValue(v.name, v.value), StoreStatus::Ok) << v.name;
    }
    auto key = calculatorStore().openKey(calculatorKey);
    ASSERT_TRUE(key);
    for (auto const& v : values)
        EXPECT_EQ(key->queryValue(v.name), v.value) << v.name;
    auto const text = readSettingsFile();
    EXPECT_NE(text.find("\"dword\"=dword:12345678\n"), std::string::npos);
    EXPECT_NE(text.find("\"quote \\\" and backslash \\\\ and \\\\\\\" both\"=hex(4):01\n"), std::string::npos);
    EXPECT_NE(text.find("@=hex(1):64,00\n"), std::string::npos);
}

TEST_F(SettingsStoreTest, ANameThatTheFileCannotHoldIsRefused)
{
    auto key = calculatorStore().createKey(calculatorKey);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->setByte("two\nlines", ValueType::Dword, 1), StoreStatus::InvalidName);
    EXPECT_FALSE(calculatorStore().createKey("Software\\\nKestrom"));
    EXPECT_FALSE(calculatorStore().createKey(""));
    EXPECT_FALSE(calculatorStore().createKey("Software\\\\Twice"));
}

TEST_F(SettingsStoreTest, NamesCompareWithoutCaseAndParentKeysExist)
{
    saveSettings(2, 2, 1, 3, 0);
    auto key = calculatorStore().openKey("software\\KESTROM ulor");
    ASSERT_TRUE(key);
    EXPECT_EQ(key->queryByte("configfly", ValueType::Dword), 2);
    EXPECT_TRUE(calculatorStore().openKey("Software"));
    EXPECT_FALSE(calculatorStore().openKey("Soft"));
}

TEST_F(SettingsStoreTest, AFailedSaveLeavesTheOldFileAndNoTemporaryFile)
{
    saveSettings(2, 2, 1, 3, 0);
    auto key = calculatorStore().openKey(calculatorKey);
    ASSERT_TRUE(key);
    // A folder in the file's place cannot be renamed over: the write fails
    // after the temporary file was written, which must then be gone.
    fs::rename(settingsFile(), m_config / "saved.reg");
    fs::create_directories(settingsFile() / "occupied");
    EXPECT_EQ(key->setByte("ConfigFly", ValueType::Dword, 1), StoreStatus::Ok);
    EXPECT_EQ(key->close(), StoreStatus::WriteFailed);
    EXPECT_EQ(filesInFolder(), std::vector<std::string> { "settings.reg" });
    EXPECT_TRUE(fs::is_directory(settingsFile()));
}

TEST_F(SettingsStoreTest, WhereTheFileLives)
{
    EXPECT_EQ(SettingsStore::inFolder(m_config, "tarvel").file(), m_config / "tarvel" / "settings.reg");

    // The folder by the XDG rules, as the desktop host finds it.
    EXPECT_EQ(store::configFolderByXdg(m_config.c_str(), "/home/pilot"), m_config);
    EXPECT_EQ(store::configFolderByXdg("relative/is/ignored", "/home/pilot"), fs::path("/home/pilot/.config"));
    EXPECT_EQ(store::configFolderByXdg("", "/home/pilot"), fs::path("/home/pilot/.config"));
    EXPECT_EQ(store::configFolderByXdg(nullptr, "/home/pilot"), fs::path("/home/pilot/.config"));
    EXPECT_EQ(store::configFolderByXdg(nullptr, "relative/home"), std::nullopt);
    EXPECT_EQ(store::configFolderByXdg("relative", nullptr), std::nullopt);

    for (auto const& nowhere : { SettingsStore::inFolder(store::configFolderByXdg(nullptr, nullptr), "kestrom"),
             SettingsStore::inFolder(m_config, "") }) {
        EXPECT_FALSE(nowhere.file());
        EXPECT_FALSE(nowhere.createKey(calculatorKey));
        EXPECT_FALSE(nowhere.openKey(calculatorKey));
    }
}

// A file that does not read is as if there were none; a malformed part of it
// is absent while the rest still reads.
struct BrokenFile {
    char const* what;
    std::string content;
    bool keyPresent;
    std::optional<std::uint8_t> fly;
    std::optional<std::uint8_t> veter;
};

std::string const header = "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Kestrom Ulor]\r\n";

std::string binaryGarbage()
{
    std::mt19937 random(4);
    std::string bytes(4096, '\0');
    for (auto& b : bytes)
        b = char(random());
    return bytes;
}

std::string hugeFile(std::size_t size)
{
    std::string text = header + "\"ConfigFly\"=hex(4):02\n";
    std::string const comment = "; " + std::string(77, 'x') + "\n";
    while (text.size() + comment.size() <= size)
        text += comment;
    text += std::string(size - text.size(), '\n');
    return text;
}

std::vector<BrokenFile> const& brokenFiles()
{
    static std::vector<BrokenFile> const files {
        { "empty file", "", false, {}, {} },
        { "binary garbage", binaryGarbage(), false, {}, {} },
        { "garbage after a good header", header + binaryGarbage(), true, {}, {} },
        { "no header line", "[HKEY_CURRENT_USER\\Software\\Kestrom Ulor]\n\"ConfigFly\"=hex(4):02\n", false, {}, {} },
        { "header only", "Windows Registry Editor Version 5.00\n", false, {}, {} },
        { "section header cut off", "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\Software\\Kestrom Ul", false, {}, {} },
        { "file cut inside a name", header + "\"ConfigVeter\"=hex(4):01\n\"ConfigF", true, {}, 1 },
        { "file cut inside the type", header + "\"ConfigVeter\"=hex(4):01\n\"ConfigFly\"=hex(4", true, {}, 1 },
        { "file cut inside a byte", header + "\"ConfigVeter\"=hex(4):01\n\"ConfigFly\"=hex(4):0", true, {}, 1 },
        { "file cut after a continuation", header + "\"ConfigFly\"=hex(4):02,\\\n", true, {}, {} },
        { "no line end at the end", header + "\"ConfigFly\"=hex(4):02", true, 2, {} },
        { "a broken line between good ones", header + "\"ConfigFly\"=hex(4):02\n\"ConfigVeter\n\"ConfigVeter\"=hex(4):03\n", true, 2, 3 },
        { "wrong type", header + "\"ConfigFly\"=hex(3):02\n\"ConfigVeter\"=dword:00000002\n", true, {}, {} },
        { "value of 0 bytes", header + "\"ConfigFly\"=hex(4):\n", true, {}, {} },
        { "value of 5 bytes", header + "\"ConfigFly\"=hex(4):02,00,00,00,00\n", true, {}, {} },
        { "value as text", header + "\"ConfigFly\"=\"2\"\n", true, {}, {} },
        { "byte too wide", header + "\"ConfigFly\"=hex(4):102\n", true, {}, {} },
        { "type not a number", header + "\"ConfigFly\"=hex(x):02\n", true, {}, {} },
        { "unknown escape in the name", header + "\"Config\\Fly\"=hex(4):02\n", true, {}, {} },
        { "value before any key", "Windows Registry Editor Version 5.00\n\"ConfigFly\"=hex(4):02\n", false, {}, {} },
        { "deleted key", "Windows Registry Editor Version 5.00\n[-HKEY_CURRENT_USER\\Software\\Kestrom Ulor]\n\"ConfigFly\"=hex(4):02\n", false, {}, {} },
        { "deleted value", header + "\"ConfigFly\"=hex(4):02\n\"ConfigFly\"=-\n", true, {}, {} },
        { "a file just under the limit", hugeFile(store::maxSettingsFileSize), true, 2, {} },
        { "a file over the limit", hugeFile(store::maxSettingsFileSize + 1), false, {}, {} },
        { "a file of 64 MiB", hugeFile(64 * 1024 * 1024), false, {}, {} },
        { "byte order mark, CRLF, comment and wrapped list",
            "\xEF\xBB\xBF" + header + "; written by hand\r\n\"ConfigFly\"=hex(4):\\\r\n  02\r\n", true, 2, {} },
        { "old export header and later duplicate",
            "REGEDIT4\n[HKEY_CURRENT_USER\\Software\\Kestrom Ulor]\n\"ConfigFly\"=hex(4):01\n\"ConfigFly\"=hex(4):03\n", true, 3, {} },
    };
    return files;
}

TEST_F(SettingsStoreTest, BrokenFilesReadAsAbsentParts)
{
    for (auto const& file : brokenFiles()) {
        SCOPED_TRACE(file.what);
        writeSettingsFile(file.content);
        auto key = calculatorStore().openKey(calculatorKey);
        ASSERT_EQ(key.has_value(), file.keyPresent);
        if (!key)
            continue;
        EXPECT_EQ(key->queryByte("ConfigFly", ValueType::Dword), file.fly);
        EXPECT_EQ(key->queryByte("ConfigVeter", ValueType::Dword), file.veter);
    }
}

TEST_F(SettingsStoreTest, SavingOverABrokenFileWritesAGoodOne)
{
    for (auto const& file : brokenFiles()) {
        SCOPED_TRACE(file.what);
        writeSettingsFile(file.content);
        saveSettings(2, 2, 1, 3, 0);
        auto key = calculatorStore().openKey(calculatorKey);
        ASSERT_TRUE(key);
        EXPECT_EQ(key->queryByte("ConfigFly", ValueType::Dword), 2);
        EXPECT_EQ(key->queryByte("ConfigClear", ValueType::Dword), 0);
    }
}

TEST_F(SettingsStoreTest, SomethingOtherThanAFileInItsPlaceReadsAsAbsent)
{
    fs::create_directories(settingsFile());
    EXPECT_FALSE(calculatorStore().openKey(calculatorKey));
    fs::remove(settingsFile());
    // A FIFO would block a plain open until a writer came.
    ASSERT_EQ(::mkfifo(settingsFile().c_str(), 0600), 0);
    EXPECT_FALSE(calculatorStore().openKey(calculatorKey));
}

TEST_F(SettingsStoreTest, AnUnchangedKeyIsNotWrittenAndAChangedOneIsWrittenOnDestruction)
{
    writeSettingsFile(header + "\"ConfigFly\"=hex(4):02\n");
    auto const before = fs::last_write_time(settingsFile());
    {
        auto key = calculatorStore().openKey(calculatorKey);
        ASSERT_TRUE(key);
    }
    EXPECT_EQ(readSettingsFile(), header + "\"ConfigFly\"=hex(4):02\n");
    EXPECT_EQ(fs::last_write_time(settingsFile()), before);
    {
        auto key = calculatorStore().openKey(calculatorKey);
        ASSERT_TRUE(key);
        EXPECT_EQ(key->setByte("ConfigFly", ValueType::Dword, 1), StoreStatus::Ok);
        EXPECT_EQ(key->queryByte("ConfigFly", ValueType::Dword), 1);
    }
    EXPECT_EQ(calculatorStore().openKey(calculatorKey)->queryByte("ConfigFly", ValueType::Dword), 1);
}

}
