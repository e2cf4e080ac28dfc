#include "ui/KeyList.h"
#include "ui/Resources.h"

#include <gtest/gtest.h>

#include <string>

namespace {

ui::Menu menuOf(char const* definitions)
{
    auto parsed = ui::Resources::parse(definitions, nullptr);
    EXPECT_TRUE(parsed) << parsed.error().message;
    return parsed ? *parsed.value().menu(1) : ui::Menu {};
}

// Each case: a menu, and the list it makes after the program's own line.
struct MenuAndList {
    char const* name;
    char const* menu;
    char const* list;
};

class KeyListOfMenu : public ::testing::TestWithParam<MenuAndList> { };

TEST_P(KeyListOfMenu, NamesTheKeysAsTheMenuShowsThem)
{
    EXPECT_EQ(ui::keyListText(menuOf(GetParam().menu), "Home: начало\n"), GetParam().list);
}

constexpr char const* platformLines = "Ctrl+плюс, минус, 0: масштаб\nCtrl+Q: выход\nAlt: меню";

INSTANTIATE_TEST_SUITE_P(Menus, KeyListOfMenu,
    ::testing::Values(
        // Items without keys and separators stand nowhere; the first key is the
        // one the menu shows, and the only one listed.
        MenuAndList { "FirstKeyOnly",
            "menu 1\npopup \"a\"\nitem \"Hастройки...\" 5 key ctrl+comma key ctrl+p\nseparator\nitem \"O программе...\" 6\nend\nend",
            "Home: начало\nCtrl+,: настройки\nCtrl+плюс, минус, 0: масштаб\nCtrl+Q: выход\nAlt: меню" },
        // A Cyrillic capital and the Latin look-alike of one are both written small;
        // "&" marks go; other letters stay.
        MenuAndList { "SmallFirstLetters",
            "menu 1\npopup \"a\"\nitem \"Ночная &палитра\" 1 key ctrl+shift+n\nitem \"Яркость\" 2 key F2\n"
            "item \"Ёлка\" 3 key F3\nitem \"Undo\" 4 key F4\nend\nend",
            "Home: начало\nCtrl+Shift+N: ночная палитра\nF2: яркость\nF3: ёлка\nF4: Undo\nCtrl+плюс, минус, 0: масштаб\nCtrl+Q: "
            "выход\nAlt: меню" },
        // Items that share their key share its line, across pop-ups too.
        MenuAndList { "SharedKeyOneLine",
            "menu 1\npopup \"a\"\nitem \"Cторона 1\" 1 key Tab\nend\npopup \"b\"\nitem \"Cторона 2\" 2 key Tab\nend\nend",
            "Home: начало\nTab: сторона 1 / сторона 2\nCtrl+плюс, минус, 0: масштаб\nCtrl+Q: выход\nAlt: меню" },
        // A platform line goes where a menu item carries one of its keys.
        MenuAndList { "MenuItemsTakeThePlatformKeys",
            "menu 1\npopup \"a\"\nitem \"Bыход\" 1 key ctrl+q\nitem \"Kрупнее\" 2 key ctrl+plus\nend\nend",
            "Home: начало\nCtrl+Q: выход\nCtrl++: крупнее\nAlt: меню" }),
    [](auto const& info) { return std::string(info.param.name); });

TEST(KeyListText, AnEmptyMenuLeavesThePlatformKeys)
{
    EXPECT_EQ(ui::keyListText(ui::Menu {}, ""), platformLines);
}

}
