#pragma once

#include "gfx/Rect.h"
#include "gfx/ResourceTable.h"
#include "gfx/Result.h"
#include "gfx/Size.h"
#include "ui/Identifiers.h"
#include "ui/Key.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ui {

enum class MenuItemKind {
    Command,
    Separator,
};

struct MenuItem {
    MenuItemKind kind { MenuItemKind::Command };
    // As stored, "&" included; the menu shows it without.
    std::string text;
    CommandId command { 0 };
    // The keys that choose the item while its menu is closed; the menu shows
    // the first of them beside the item.
    std::vector<KeyEvent> accelerators {};

    bool operator==(MenuItem const&) const = default;
};

struct MenuPopup {
    std::string text;
    std::vector<MenuItem> items;

    bool operator==(MenuPopup const&) const = default;
};

// A menu bar: its pop-ups become the drop-down buttons of the command bar.
struct Menu {
    ResourceId id { 0 };
    std::vector<MenuPopup> popups;

    bool operator==(Menu const&) const = default;
};

enum class ToolbarItemKind {
    Button,
    Separator,
};

struct ToolbarItem {
    ToolbarItemKind kind { ToolbarItemKind::Button };
    CommandId command { 0 };
    // Which image of the strip the button shows; buttons take them in order.
    int image { 0 };

    bool operator==(ToolbarItem const&) const = default;
};

struct Toolbar {
    ResourceId id { 0 };
    // The bitmap strip the images are cut from, side by side.
    ResourceId bitmap { 0 };
    gfx::Size imageSize { 16, 16 };
    std::vector<ToolbarItem> items;

    bool operator==(Toolbar const&) const = default;
};

enum class ControlKind {
    AutoRadioButton,
    AutoCheckBox,
    GroupBox,
    PushButton,
    StaticText,
};

enum class ControlStyle : unsigned {
    None = 0,
    // Starts a group: it and the controls after it in template order, up to
    // the next control with this style, form one group.
    Group = 1,
    TabStop = 2,
};

constexpr ControlStyle operator|(ControlStyle a, ControlStyle b) { return ControlStyle(unsigned(a) | unsigned(b)); }
constexpr bool hasStyle(ControlStyle set, ControlStyle style) { return (unsigned(set) & unsigned(style)) != 0; }

struct DialogControl {
    ControlKind kind { ControlKind::StaticText };
    ControlId id { 0 };
    std::string text;
    // In dialog units, relative to the dialog's body.
    gfx::Rect rect {};
    ControlStyle style { ControlStyle::None };

    bool operator==(DialogControl const&) const = default;
};

struct DialogTemplate {
    ResourceId id { 0 };
    std::string caption;
    std::string fontName;
    int fontPoints { 8 };
    // In dialog units.
    gfx::Size size {};
    // In template order, which decides the radio groups.
    std::vector<DialogControl> controls;

    bool operator==(DialogTemplate const&) const = default;
};

// A name the definitions give a command or a control: the name the code
// (through the constants the build generates) and playback scripts use.
struct NamedId {
    std::string name;
    int id { 0 };

    bool operator==(NamedId const&) const = default;
};

// One program's resources: what its resource definitions file declares, and
// the images embedded beside it. Made once at start-up and never changed.
//
// The definitions are text, one declaration a line, `#` to the end of a line
// is a comment, strings in double quotes with \" and \\ as escapes, numbers
// decimal or 0x hexadecimal:
//
//     string 128 "Улор"
//     command newCalculation 0x8015
//     command exit 0x8008
//     command blankButton 0x800a
//     command undoButton 0x8017
//     control speedKilometresPerHour 1000
//     menu 128
//       popup "Файл"
//         item "Hовый расчет" newCalculation key ctrl+n
//         separator
//         item "Bыход" exit
//       end
//     end
//     toolbar 128 bitmap 128 image 16 16
//       button blankButton
//       separator
//       button undoButton
//     end
//     dialog 130 caption "Настройки" font "System" 8 size 137 190
//       radio speedKilometresPerHour "Км/час" 13 18 39 10
//       groupbox 1012 "Скорость" 7 7 58 51 group
//       checkbox 1016 "Очищать поле ввода" 7 120 123 10 tabstop
//     end
//
// `command NAME NUMBER` and `control NAME NUMBER` name a number once; after
// them items, buttons and controls write the name (a letter, then letters and
// digits) in place of the number. The build turns the names into constants of
// the program (navkit_ui_resources), so the code names a command only if the
// definitions declare it. The platform's own commands are named in every
// program: nightPalette, zoomLarger, zoomSmaller, zoomFitting and keyList;
// `item NAME` alone places one of them with the text and keys the platform
// gives it (ui/PlatformActions.h).
//
// An item may end in `key NAME` pairs, its accelerators: a key's name as
// playback scripts write it ("ctrl+z", "ctrl+comma", "Tab"). Several items may
// share a key: it then chooses the first of them that is enabled and not
// checked, so that one key can step through a choice of one of several.
//
// Controls are `radio`, `checkbox`, `groupbox`, `button` and `text`, each with
// identifier, text, x, y, width and height in dialog units and the optional
// styles `group` and `tabstop`.
class Resources {
public:
    // Everything the definitions declare, as parse() makes it of them. The
    // build writes a program's own as C++ (navkit_ui_resources), so that the
    // program reads no text at its start.
    struct Tables {
        std::vector<Menu> menus;
        std::vector<Toolbar> toolbars;
        std::vector<DialogTemplate> dialogs;
        std::vector<std::pair<ResourceId, std::string>> strings;
        // In declaration order, the platform's commands first.
        std::vector<NamedId> commandNames;
        std::vector<NamedId> controlNames;

        bool operator==(Tables const&) const = default;
    };

    Resources() = default;
    Resources(Tables tables, gfx::ResourceTable const* bitmaps)
        : m_tables(std::move(tables))
        , m_bitmaps(bitmaps)
    {
    }

    // Reads definitions; an error names the line and what is wrong with it.
    static gfx::Result<Resources> parse(std::string_view definitions, gfx::ResourceTable const* bitmaps);
    Tables const& tables() const { return m_tables; }

    Menu const* menu(ResourceId id) const;
    Toolbar const* toolbar(ResourceId id) const;
    DialogTemplate const* dialog(ResourceId id) const;
    std::optional<std::string_view> string(ResourceId id) const;
    gfx::ResourceTable const* bitmaps() const { return m_bitmaps; }

    // The command or control of that name; nothing for a name not declared.
    std::optional<CommandId> commandNamed(std::string_view name) const;
    std::optional<ControlId> controlNamed(std::string_view name) const;
    // In declaration order, the platform's commands first.
    std::vector<NamedId> const& commandNames() const { return m_tables.commandNames; }
    std::vector<NamedId> const& controlNames() const { return m_tables.controlNames; }

    std::vector<Menu> const& menus() const { return m_tables.menus; }
    std::vector<Toolbar> const& toolbars() const { return m_tables.toolbars; }
    std::vector<DialogTemplate> const& dialogs() const { return m_tables.dialogs; }

private:
    friend class ResourceParser;

    Tables m_tables;
    gfx::ResourceTable const* m_bitmaps { nullptr };
};

// Whether the word can name a command or a control: a Latin letter, then
// Latin letters and digits.
bool isName(std::string_view word);

// A menu caption as shown: every "&" that marks an access key removed, "&&"
// kept as one "&".
std::string withoutAccessMarks(std::string_view text);

}
