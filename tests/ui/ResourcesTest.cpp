#include "ui/JsonWriter.h"
#include "ui/Resources.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(Resources, ReadsMenusToolbarsDialogsAndStrings)
{
    auto parsed = ui::Resources::parse(R"(# a comment
string 128 "Улор \"кавычки\" \\ end"
menu 128
  popup "&Файл"   # trailing comment
    item "Hовый расчет" 0x8015
    separator
    item "Bыход" 32776
  end
end
toolbar 151 bitmap 133 image 16 15
  button 0x8016
  separator
  button 0x8017
end
dialog 130 caption "Настройки" font "System" 8 size 137 190
  radio 1000 "Км/час" 13 18 39 10
  groupbox 1012 "Скорость" 7 7 58 51 group
  checkbox 1016 "Очищать поле ввода" 7 120 123 10 tabstop group
end
)",
        nullptr);
    ASSERT_TRUE(parsed) << parsed.error().message;
    ui::Resources const& resources = parsed.value();
    EXPECT_EQ(resources.string(128), "Улор \"кавычки\" \\ end");
    EXPECT_FALSE(resources.string(129));

    ui::Menu const* menu = resources.menu(128);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->popups.size(), 1u);
    EXPECT_EQ(menu->popups[0].text, "&Файл");
    ASSERT_EQ(menu->popups[0].items.size(), 3u);
    EXPECT_EQ(menu->popups[0].items[0].command, 0x8015);
    EXPECT_EQ(menu->popups[0].items[1].kind, ui::MenuItemKind::Separator);
    EXPECT_EQ(menu->popups[0].items[2].command, 0x8008);

    ui::Toolbar const* toolbar = resources.toolbar(151);
    ASSERT_NE(toolbar, nullptr);
    EXPECT_EQ(toolbar->bitmap, 133);
    EXPECT_EQ(toolbar->imageSize, (gfx::Size { 16, 15 }));
    ASSERT_EQ(toolbar->items.size(), 3u);
    // Separators take no image from the strip.
    EXPECT_EQ(toolbar->items[2].image, 1);

    ui::DialogTemplate const* dialog = resources.dialog(130);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->caption, "Настройки");
    EXPECT_EQ(dialog->fontName, "System");
    EXPECT_EQ(dialog->fontPoints, 8);
    EXPECT_EQ(dialog->size, (gfx::Size { 137, 190 }));
    ASSERT_EQ(dialog->controls.size(), 3u);
    EXPECT_EQ(dialog->controls[0].kind, ui::ControlKind::AutoRadioButton);
    EXPECT_EQ(dialog->controls[0].rect, (gfx::Rect { 13, 18, 39, 10 }));
    EXPECT_EQ(dialog->controls[0].style, ui::ControlStyle::None);
    EXPECT_TRUE(ui::hasStyle(dialog->controls[1].style, ui::ControlStyle::Group));
    EXPECT_TRUE(ui::hasStyle(dialog->controls[2].style, ui::ControlStyle::TabStop));
}

struct BrokenDefinition {
    char const* name;
    char const* text;
    char const* message;
};

class BrokenDefinitions : public ::testing::TestWithParam<BrokenDefinition> { };

TEST_P(BrokenDefinitions, NameTheLineAndTheFault)
{
    auto parsed = ui::Resources::parse(GetParam().text, nullptr);
    ASSERT_FALSE(parsed);
    EXPECT_EQ(parsed.error().message, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Resources, BrokenDefinitions,
    ::testing::Values(BrokenDefinition { "UnknownDeclaration", "\nicon 128 \"x\"", "line 2: unknown declaration \"icon\"" },
        BrokenDefinition { "UnclosedString", "string 1 \"abc", "line 1: a string is not closed" },
        BrokenDefinition { "BadNumber", "string 12z \"a\"", "line 1: \"12z\" is not a number (string identifier)" },
        BrokenDefinition { "Twice", "string 1 \"a\"\nstring 1 \"b\"", "line 2: string 1 is declared twice" },
        BrokenDefinition { "NoEnd", "menu 1\n popup \"a\"\n item \"b\" 1\n", "line 3: the text ends inside a pop-up without \"end\"" },
        BrokenDefinition { "ItemWithoutCommand", "menu 1\npopup \"a\"\nitem \"b\"\nend\nend", "line 3: \"item\" takes 2 values" },
        BrokenDefinition { "UnknownAccelerator", "menu 1\npopup \"a\"\nitem \"b\" 1 key ctrl+nothing\nend\nend",
            "line 3: \"ctrl+nothing\" is not a key" },
        BrokenDefinition { "AcceleratorWithoutKey", "menu 1\npopup \"a\"\nitem \"b\" 1 key ctrl+z key\nend\nend",
            "line 3: write: item \"TEXT\" COMMAND [key NAME]..." },
        BrokenDefinition { "AcceleratorWithoutWord", "menu 1\npopup \"a\"\nitem \"b\" 1 ctrl+z\nend\nend",
            "line 3: write: item \"TEXT\" COMMAND [key NAME]..." },
        BrokenDefinition { "UnknownControl", "dialog 1 caption \"c\" font \"System\" 8 size 10 10\nslider 2 \"s\" 0 0 1 1\nend",
            "line 2: \"slider\" is not a control (radio, checkbox, groupbox, button, text)" },
        BrokenDefinition { "UnknownStyle", "dialog 1 caption \"c\" font \"System\" 8 size 10 10\nradio 2 \"s\" 0 0 1 1 bold\nend",
            "line 2: \"bold\" is not a control style (group, tabstop)" },
        BrokenDefinition { "HugeToolbarImage", "toolbar 1 bitmap 1 image 16 1000\nend", "line 1: toolbar images are 1 to 64 pixels each way" },
        BrokenDefinition { "NumberTooLarge", "string 99999999999 \"a\"", "line 1: \"99999999999\" is not a number (string identifier)" },
        BrokenDefinition { "CommandNotNamed", "menu 1\npopup \"a\"\nitem \"b\" settings\nend\nend", "line 3: no command is named \"settings\"" },
        BrokenDefinition { "CommandNamedTwice", "command undo 5\ncommand undo 6", "line 2: command \"undo\" is named twice" },
        BrokenDefinition { "NumberNamedTwice", "command undo 5\ncommand back 5", "line 2: command 5 is already named \"undo\"" },
        BrokenDefinition { "PlatformNameTaken", "command keyList 5", "line 1: command \"keyList\" is named twice" },
        BrokenDefinition { "NameNotAWord", "command 2go 5", "line 1: \"2go\" is not a name (a letter, then letters and digits)" },
        BrokenDefinition { "ControlNotNamed", "dialog 1 caption \"c\" font \"System\" 8 size 10 10\nradio knots \"s\" 0 0 1 1\nend",
            "line 2: no control identifier is named \"knots\"" }),
    [](auto const& info) { return std::string(info.param.name); });

TEST(Resources, MenuItemsTakeAcceleratorsShownByTheirFirst)
{
    auto parsed = ui::Resources::parse("menu 1\npopup \"a\"\nitem \"b\" 5 key ctrl+comma key ctrl+p\nitem \"c\" 6 key Tab\n"
                                       "item \"d\" 7\nend\nend",
        nullptr);
    ASSERT_TRUE(parsed) << parsed.error().message;
    auto const& items = parsed.value().menu(1)->popups[0].items;
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].accelerators, (std::vector<ui::KeyEvent> { { ',', ui::Modifiers::Ctrl }, { 'p', ui::Modifiers::Ctrl } }));
    EXPECT_EQ(ui::acceleratorText(items[0].accelerators[0]), "Ctrl+,");
    EXPECT_EQ(ui::acceleratorText(items[0].accelerators[1]), "Ctrl+P");
    EXPECT_EQ(ui::acceleratorText(items[1].accelerators[0]), "Tab");
    EXPECT_TRUE(items[2].accelerators.empty());
    EXPECT_EQ(ui::acceleratorText({ 'z', ui::Modifiers::Ctrl | ui::Modifiers::Shift }), "Ctrl+Shift+Z");
}

// A name stands for its number wherever the number could stand, the
// platform's commands are named in every program, and the names are looked
// up both ways.
TEST(Resources, NamesStandForTheirNumbers)
{
    auto parsed = ui::Resources::parse("command undo 0x800d\ncommand undoButton 0x8017\ncontrol knots 1002\n"
                                       "menu 1\npopup \"a\"\nitem \"b\" undo key ctrl+z\nitem \"c\" keyList\nitem \"d\" 0x9000\nend\nend\n"
                                       "toolbar 2 bitmap 2 image 16 16\nbutton undoButton\nend\n"
                                       "dialog 3 caption \"c\" font \"System\" 8 size 10 10\nradio knots \"s\" 0 0 1 1\nend",
        nullptr);
    ASSERT_TRUE(parsed) << parsed.error().message;
    ui::Resources const& resources = parsed.value();
    auto const& items = resources.menu(1)->popups[0].items;
    EXPECT_EQ(items[0].command, 0x800d);
    EXPECT_EQ(items[1].command, ui::keyListCommand);
    EXPECT_EQ(items[2].command, 0x9000);
    EXPECT_EQ(resources.toolbar(2)->items[0].command, 0x8017);
    EXPECT_EQ(resources.dialog(3)->controls[0].id, 1002);
    EXPECT_EQ(resources.commandNamed("undoButton"), 0x8017);
    EXPECT_EQ(resources.commandNamed("nightPalette"), ui::nightPaletteCommand);
    EXPECT_EQ(resources.commandNamed("Undo"), std::nullopt);
    EXPECT_EQ(resources.controlNamed("knots"), 1002);
    EXPECT_EQ(resources.controlNamed("undo"), std::nullopt);
    EXPECT_EQ(resources.commandNames().size(), 7u);
}

TEST(Resources, AccessMarksAreDroppedAndDoubledOnesKept)
{
    EXPECT_EQ(ui::withoutAccessMarks("&Файл"), "Файл");
    EXPECT_EQ(ui::withoutAccessMarks("Op&erations"), "Operations");
    EXPECT_EQ(ui::withoutAccessMarks("A && B&"), "A & B");
}

TEST(JsonWriter, NumbersReadBackExactlyAndNonFiniteOnesAreNull)
{
    ui::JsonWriter json;
    json.beginObject();
    json.field("third", 1.0 / 3.0);
    json.field("whole", 250.0);
    json.field("nan", std::nan(""));
    json.field("inf", -std::numeric_limits<double>::infinity());
    json.field("count", 7);
    json.key("list").beginArray().value(0.1).value("a\"b\\c\n").null().endArray();
    json.key("empty").beginObject().endObject();
    json.endObject();
    EXPECT_EQ(json.text(),
        R"({"third":0.33333333333333331,"whole":250,"nan":null,"inf":null,"count":7,"list":[0.10000000000000001,"a\"b\\c\n",null],"empty":{}})");
    EXPECT_EQ(std::stod(ui::jsonNumber(0.1)), 0.1);
    EXPECT_EQ(ui::jsonString("\x01"), "\"\\u0001\"");
}

TEST(JsonWriter, TruthsAreWordsAndFlagsStayNumbers)
{
    ui::JsonWriter json;
    json.beginObject();
    json.key("on").boolean(true);
    json.key("off").boolean(false);
    json.field("flag", 1);
    json.endObject();
    EXPECT_EQ(json.text(), R"({"on":true,"off":false,"flag":1})");
}

}
