#pragma once

#include "gfx/Bitmap.h"
#include "gfx/Painter.h"
#include "gfx/Rect.h"
#include "ui/CommandState.h"
#include "ui/Key.h"
#include "ui/Resources.h"

#include <optional>
#include <vector>

namespace ui {

class FrameWindow;

// The bar below the client area: a drop-down button per pop-up of the menu,
// then the toolbar's buttons; and the pop-up menu that opens upward from a
// drop-down button. It asks the window's enable and check handlers when a menu
// opens and, for its buttons, whenever refreshButtons is called. Internal to
// the shell, which hands it the stylus events that land on it.
class CommandBar {
public:
    static constexpr int height = 26;
    static constexpr int menuItemHeight = 20;
    static constexpr int menuSeparatorHeight = 7;
    static constexpr int toolButtonWidth = 24;

    explicit CommandBar(gfx::Rect area)
        : m_area(area) { }

    // `strip` holds the toolbar's images side by side; a null bitmap when
    // there is no toolbar.
    void build(Menu const* menu, Toolbar const* toolbar, gfx::Bitmap strip);
    gfx::Rect area() const { return m_area; }

    // Asks the enable and check state of every toolbar button; true when
    // any differs from before.
    bool refreshButtons(FrameWindow const& window);

    bool isMenuOpen() const { return m_openPopup.has_value(); }
    std::optional<int> openPopup() const { return m_openPopup; }
    gfx::Rect menuRect() const;
    void closeMenu();

    // The stylus on the bar or on the open menu. release returns the command
    // that was chosen, if any; the shell carries it out.
    void press(gfx::Point point, FrameWindow const& window);
    void move(gfx::Point point);
    std::optional<CommandId> release(gfx::Point point);

    // The keyboard: the first menu opened as by Alt, its first item that can
    // be chosen highlighted; then, while a menu is open, Left and Right open
    // the neighbouring menus, Up and Down move the highlight over the items
    // that can be chosen, Return returns the highlighted item's command and
    // Escape closes the menu. An open menu takes every key.
    void openFirstMenu(FrameWindow const& window);
    std::optional<CommandId> menuKey(KeyEvent const& key, FrameWindow const& window);
    // The command of the menu item that has `key` for its accelerator: of
    // several such items the first that is enabled and not checked, else the
    // first that is enabled; nothing when none is enabled.
    std::optional<CommandId> acceleratorCommand(KeyEvent const& key, FrameWindow const& window) const;

    void draw(gfx::Painter& screen) const;
    void drawMenu(gfx::Painter& screen) const;

    // Where a command's item is in the menu: its pop-up, and its place among
    // the pop-up's items (separators counted), as menuItemRect takes it once
    // the pop-up is open. The first such item; nothing when no item has the
    // command.
    struct MenuPlace {
        int popup { 0 };
        int item { 0 };
    };
    std::optional<MenuPlace> menuPlaceOf(CommandId command) const;

    // For tests: where a pop-up's drop-down button, a toolbar button, or an
    // item of the open menu lies on the screen.
    gfx::Rect popupButtonRect(int popup) const;
    gfx::Rect toolButtonRect(CommandId command) const;
    gfx::Rect menuItemRect(int item) const;
    // The state last asked for a toolbar button or an item of the open menu.
    std::optional<CommandState> toolButtonState(CommandId command) const;
    std::optional<CommandState> menuItemState(int item) const;

private:
    enum class ButtonKind {
        Popup,
        Tool,
        Separator,
    };

    struct Button {
        ButtonKind kind;
        gfx::Rect rect;
        int popup { -1 };
        ToolbarItem tool {};
        CommandState state {};
    };

    struct OpenItem {
        MenuItem const* item;
        gfx::Rect rect;
        CommandState state;
    };

    void layOut();
    void openMenu(int popup, FrameWindow const& window);
    void openMenuByKey(int popup, FrameWindow const& window);
    void highlightNextItem(int step);
    std::optional<int> buttonAt(gfx::Point point) const;
    std::optional<int> menuItemAt(gfx::Point point) const;
    void drawToolImage(gfx::Painter& screen, Button const& button) const;

    gfx::Rect m_area;
    Menu const* m_menu { nullptr };
    Toolbar const* m_toolbar { nullptr };
    gfx::Bitmap m_strip;
    std::vector<Button> m_buttons;

    std::optional<int> m_openPopup;
    gfx::Rect m_menuRect {};
    std::vector<OpenItem> m_openItems;

    // The button or menu item under a stylus that went down on it; the
    // menu item is also the one the arrow keys highlight.
    std::optional<int> m_pressedButton;
    std::optional<int> m_pressedItem;
    bool m_pressInBar { false };
};

}
