// The tables the build writes for a program's resources (navkit_compile_resources)
// are what the definitions parse into, field for field: the program that
// starts from the tables has the very menus, toolbars, dialogs, strings and
// names it would have had from the text.

#include "framedemoResources.h"
#include "kestromResources.h"
#include "tableResources.h"
#include "tarvelResources.h"
#include "ui/Resources.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

namespace {

struct Case {
    char const* name;
    char const* definitions;
    ui::Resources const& (*built)();
};

void PrintTo(Case const& c, std::ostream* out) { *out << c.name; }

std::string readText(char const* path)
{
    std::ifstream file(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>() };
}

class ResourceTables : public testing::TestWithParam<Case> { };

TEST_P(ResourceTables, AreTheDefinitionsParsed)
{
    std::string const text = readText(GetParam().definitions);
    ASSERT_FALSE(text.empty()) << GetParam().definitions;
    auto parsed = ui::Resources::parse(text, nullptr);
    ASSERT_TRUE(parsed) << parsed.error().message;
    ui::Resources const& built = GetParam().built();
    EXPECT_TRUE(built.tables() == parsed.value().tables());
    // Piece by piece, so that a difference shows where it lies.
    EXPECT_EQ(built.menus(), parsed.value().menus());
    EXPECT_EQ(built.toolbars(), parsed.value().toolbars());
    EXPECT_EQ(built.dialogs(), parsed.value().dialogs());
    EXPECT_EQ(built.tables().strings, parsed.value().tables().strings);
    EXPECT_EQ(built.commandNames(), parsed.value().commandNames());
    EXPECT_EQ(built.controlNames(), parsed.value().controlNames());
    EXPECT_NE(built.bitmaps(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Programs, ResourceTables,
    testing::Values(Case { "every_kind", NAVKIT_TABLES_RES, &tableResources }, Case { "framedemo", NAVKIT_FRAMEDEMO_RES, &framedemoResources },
        Case { "kestrom", NAVKIT_KESTROM_RES, &kestromResources }, Case { "tarvel", NAVKIT_TARVEL_RES, &tarvelResources }),
    [](testing::TestParamInfo<Case> const& info) { return std::string(info.param.name); });

TEST(ResourceTables, KeepTheTextsByteForByte)
{
    ui::Resources const& built = tableResources();
    EXPECT_EQ(built.string(128), "Улор \"кавычки\" \\ конец??= Ж7");
    EXPECT_EQ(built.string(129), "");
    ASSERT_NE(built.menu(128), nullptr);
    EXPECT_EQ(built.menu(128)->popups[0].items[0].text, "&Настройки...");
    EXPECT_EQ(built.commandNamed("settings"), 0x8012);
    EXPECT_EQ(built.controlNamed("clearEntry"), 1016);
}

}
