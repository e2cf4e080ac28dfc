#include "store/SettingsStore.h"
#include "store/SettingsText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>

namespace {

using store::SettingsStore;
using store::SettingsText;
using store::StoreStatus;
using store::ValueType;

namespace fs = std::filesystem;

constexpr std::string_view calculatorKey = "Software\\Kestrom Ulor";
constexpr std::string_view ruleKey = "Software\\Tarvel";

constexpr std::string_view header = "Windows Registry Editor Version 5.00\n\n";

// A store over a text its host keeps must read and save as a store over the
// file of that text does: the same defaults, the same merge, the same text.
// Each case starts both from the same text (or from nothing) and makes the
// same saves through two stores, each over the one text or file.
class SettingsTextTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "settings_text.XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
    }
    void TearDown() override { fs::remove_all(m_folder); }

    fs::path file() const { return m_folder / "settings.reg"; }
    void writeFile(std::string_view text) const
    {
        std::ofstream out(file(), std::ios::binary);
        out.write(text.data(), std::streamsize(text.size()));
    }
    std::string readFile() const
    {
        std::ifstream in(file(), std::ios::binary);
        return { std::istreambuf_iterator<char>(in), {} };
    }

    fs::path m_folder;
};

std::optional<std::uint8_t> byteOf(SettingsStore const& store, std::string_view key, std::string_view name)
{
    auto opened = store.openKey(key);
    return opened ? opened->queryByte(name, ValueType::Dword) : std::nullopt;
}

void saveByte(SettingsStore const& store, std::string_view key, std::string_view name, std::uint8_t byte)
{
    auto created = store.createKey(key);
    ASSERT_TRUE(created);
    EXPECT_EQ(created->setByte(name, ValueType::Dword, byte), StoreStatus::Ok);
    EXPECT_EQ(created->close(), StoreStatus::Ok);
}

// Two stores over one place: the calculator's reads its value, the other
// saves beside it, then the calculator saves a change of its own.
struct Outcome {
    std::optional<std::uint8_t> readFirst;
    std::string text;
};

Outcome playOn(SettingsStore const& calculator, SettingsStore const& other, std::function<std::string()> const& textNow)
{
    Outcome outcome;
    outcome.readFirst = byteOf(calculator, calculatorKey, "ConfigFly");
    saveByte(other, ruleKey, "Scale", 7);
    // Handed back as read: no change of the calculator's own.
    saveByte(calculator, calculatorKey, "ConfigFly", outcome.readFirst.value_or(1));
    saveByte(calculator, calculatorKey, "ConfigLen", 3);
    outcome.text = textNow();
    return outcome;
}

TEST_F(SettingsTextTest, ReadsAndSavesAsTheFileOfTheSameText)
{
    std::string const oversized = std::string(header) + "[HKEY_CURRENT_USER\\Software\\Kestrom Ulor]\n\"ConfigFly\"=hex(4):02\n;"
        + std::string(store::maxSettingsFileSize, 'x') + "\n";
    struct Case {
        char const* what;
        std::optional<std::string> text;
        std::optional<std::uint8_t> readFirst;
    };
    Case const cases[] = {
        { "nothing kept", std::nullopt, std::nullopt },
        { "an empty text", std::string(), std::nullopt },
        { "not an export", std::string("{\"night\": true}"), std::nullopt },
        { "over the size limit", oversized, std::nullopt },
        { "an export with the value and a key of another program",
            std::string(header) + "[HKEY_CURRENT_USER\\Software\\Kestrom Ulor]\n\"ConfigFly\"=hex(4):02\n\n"
                + "[HKEY_CURRENT_USER\\Software\\Other]\n\"Kept\"=dword:00000005\n",
            std::uint8_t(2) },
        { "an export with a broken value line", std::string(header) + "[HKEY_CURRENT_USER\\Software\\Kestrom Ulor]\n\"ConfigFly\"=hex(4):zz\n\"ConfigTime\"=hex(4):01\n",
            std::nullopt },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(file());
        if (c.text)
            writeFile(*c.text);
        auto const onFile = playOn(SettingsStore(file()), SettingsStore(file()), [&] { return readFile(); });

        auto const text = std::make_shared<SettingsText>(c.text);
        auto const onText = playOn(SettingsStore::overText(text), SettingsStore::overText(text), [&] { return text->text().value_or(""); });

        EXPECT_EQ(onFile.readFirst, c.readFirst);
        EXPECT_EQ(onText.readFirst, c.readFirst);
        EXPECT_EQ(onText.text, onFile.text);
        // Whatever was there, what is there now is an export holding both
        // programs' saves, which a store reads back.
        auto const again = std::make_shared<SettingsText>(onText.text);
        EXPECT_EQ(byteOf(SettingsStore::overText(again), calculatorKey, "ConfigLen"), 3);
        EXPECT_EQ(byteOf(SettingsStore::overText(again), ruleKey, "Scale"), 7);
    }
}

TEST_F(SettingsTextTest, EachSaveIsToldAndNothingUnchangedIsWritten)
{
    auto const text = std::make_shared<SettingsText>(std::string(header) + "[HKEY_CURRENT_USER\\Software\\Kestrom Ulor]\n\"ConfigFly\"=hex(4):02\n");
    auto const before = *text->text();
    int saves = 0;
    auto calculator = SettingsStore::overText(text);
    calculator.setSaveObserver([&] { ++saves; });
    saveByte(calculator, calculatorKey, "ConfigFly", *byteOf(calculator, calculatorKey, "ConfigFly"));
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(*text->text(), before);
    saveByte(calculator, calculatorKey, "ConfigFly", 4);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(byteOf(SettingsStore::overText(text), calculatorKey, "ConfigFly"), 4);
    EXPECT_FALSE(calculator.file());
}

}
