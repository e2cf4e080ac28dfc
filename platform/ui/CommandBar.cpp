#include "ui/CommandBar.h"
#include "ui/FrameWindow.h"

#include "ui/Window.h"
#include "ui/Theme.h"

#include <algorithm>

namespace ui {

namespace {

constexpr int popupTextPadding = 7;
constexpr int toolbarGap = 4;
constexpr int separatorWidth = 8;
constexpr int checkColumn = 20;
constexpr int menuRightPadding = 14;
constexpr int menuMinimumWidth = 90;
// Between an item's text and its accelerator, and from the accelerator to the
// menu's right edge.
constexpr int acceleratorGap = 12;
constexpr int acceleratorRightPadding = 6;

bool isMenuKey(KeyEvent const& key, KeySym k)
{
    return key.key == k && !has(key.modifiers, Modifiers::Ctrl) && !has(key.modifiers, Modifiers::Alt);
}

std::string shownAccelerator(MenuItem const& item)
{
    return item.accelerators.empty() ? std::string() : acceleratorText(item.accelerators.front());
}

void setPixelClipped(gfx::Bitmap& bitmap, gfx::Point p, gfx::Color color)
{
    if (bitmap.rect().contains(p))
        bitmap.setPixel(p, color);
}

int luminance(gfx::Color c)
{
    return (c.red * 30 + c.green * 59 + c.blue * 11) / 100;
}

void drawCheckMark(gfx::Painter& painter, gfx::Point origin, gfx::Color color)
{
    gfx::Pen previous = painter.selectPen(gfx::Pen::solid(2, color));
    painter.moveTo(origin.translated(0, 4));
    painter.lineTo(origin.translated(3, 7));
    painter.lineTo(origin.translated(9, 0));
    painter.selectPen(previous);
}

}

void CommandBar::build(Menu const* menu, Toolbar const* toolbar, gfx::Bitmap strip)
{
    m_menu = menu;
    m_toolbar = toolbar;
    m_strip = std::move(strip);
    closeMenu();
    layOut();
}

void CommandBar::layOut()
{
    m_buttons.clear();
    int x = m_area.left();
    int top = m_area.top() + 2;
    int buttonHeight = m_area.height() - 3;
    gfx::Font const& font = theme::uiFont();
    if (m_menu) {
        for (int i = 0; i < int(m_menu->popups.size()); ++i) {
            int width = font.textWidth(withoutAccessMarks(m_menu->popups[std::size_t(i)].text)) + 2 * popupTextPadding;
            m_buttons.push_back({ ButtonKind::Popup, { x, top, width, buttonHeight }, i, {}, {} });
            x += width;
        }
    }
    if (m_toolbar) {
        x += toolbarGap;
        for (ToolbarItem const& item : m_toolbar->items) {
            if (item.kind == ToolbarItemKind::Separator) {
                m_buttons.push_back({ ButtonKind::Separator, { x, top, separatorWidth, buttonHeight }, -1, item, {} });
                x += separatorWidth;
                continue;
            }
            CommandState state;
            state.command = item.command;
            state.enablement = Enablement::Disabled;
            m_buttons.push_back({ ButtonKind::Tool, { x, top, toolButtonWidth, buttonHeight }, -1, item, state });
            x += toolButtonWidth;
        }
    }
}

bool CommandBar::refreshButtons(FrameWindow const& window)
{
    bool changed = false;
    for (Button& button : m_buttons) {
        if (button.kind != ButtonKind::Tool)
            continue;
        CommandState state = window.commandState(button.tool.command);
        if (state.enablement != button.state.enablement || state.check != button.state.check)
            changed = true;
        button.state = state;
    }
    return changed;
}

gfx::Rect CommandBar::menuRect() const
{
    return m_openPopup ? m_menuRect : gfx::Rect {};
}

void CommandBar::closeMenu()
{
    m_openPopup.reset();
    m_openItems.clear();
    m_menuRect = {};
    m_pressedItem.reset();
}

void CommandBar::openMenu(int popup, FrameWindow const& window)
{
    closeMenu();
    if (!m_menu || popup < 0 || popup >= int(m_menu->popups.size()))
        return;
    MenuPopup const& source = m_menu->popups[std::size_t(popup)];
    gfx::Font const& font = theme::uiFont();
    int width = menuMinimumWidth;
    int height = 2;
    for (MenuItem const& item : source.items)
        height += item.kind == MenuItemKind::Separator ? menuSeparatorHeight : menuItemHeight;
    for (MenuItem const& item : source.items) {
        if (item.kind != MenuItemKind::Command)
            continue;
        int itemWidth = font.textWidth(withoutAccessMarks(item.text)) + checkColumn + menuRightPadding;
        if (std::string accelerator = shownAccelerator(item); !accelerator.empty())
            itemWidth += acceleratorGap + font.textWidth(accelerator) + acceleratorRightPadding - menuRightPadding;
        width = std::max(width, itemWidth);
    }
    width = std::min(width, m_area.width());
    gfx::Rect button = popupButtonRect(popup);
    int left = std::clamp(button.left(), m_area.left(), m_area.right() - width);
    int top = std::max(0, m_area.top() - height);
    m_menuRect = { left, top, width, m_area.top() - top };

    int y = top + 1;
    for (MenuItem const& item : source.items) {
        int itemHeight = item.kind == MenuItemKind::Separator ? menuSeparatorHeight : menuItemHeight;
        CommandState state;
        if (item.kind == MenuItemKind::Command)
            state = window.commandState(item.command);
        else
            state.enablement = Enablement::Disabled;
        m_openItems.push_back({ &item, { left + 1, y, width - 2, itemHeight }, state });
        y += itemHeight;
    }
    m_openPopup = popup;
}

void CommandBar::openFirstMenu(FrameWindow const& window)
{
    openMenuByKey(0, window);
}

void CommandBar::openMenuByKey(int popup, FrameWindow const& window)
{
    openMenu(popup, window);
    if (m_openPopup)
        highlightNextItem(1);
}

void CommandBar::highlightNextItem(int step)
{
    int const count = int(m_openItems.size());
    int index = m_pressedItem ? *m_pressedItem : (step > 0 ? -1 : count);
    for (int tried = 0; tried < count; ++tried) {
        index = (index + step + count) % count;
        OpenItem const& item = m_openItems[std::size_t(index)];
        if (item.item->kind == MenuItemKind::Command && item.state.isEnabled()) {
            m_pressedItem = index;
            return;
        }
    }
}

std::optional<CommandId> CommandBar::menuKey(KeyEvent const& key, FrameWindow const& window)
{
    if (!m_openPopup || !m_menu)
        return std::nullopt;
    int const popups = int(m_menu->popups.size());
    if (isMenuKey(key, keys::Left) || isMenuKey(key, keys::Right)) {
        int step = key.key == keys::Left ? -1 : 1;
        openMenuByKey((*m_openPopup + step + popups) % popups, window);
    } else if (isMenuKey(key, keys::Up)) {
        highlightNextItem(-1);
    } else if (isMenuKey(key, keys::Down)) {
        highlightNextItem(1);
    } else if (isMenuKey(key, keys::Return) || isMenuKey(key, keys::KP_Enter)) {
        std::optional<CommandId> chosen;
        if (m_pressedItem)
            chosen = m_openItems[std::size_t(*m_pressedItem)].item->command;
        closeMenu();
        return chosen;
    } else if (isMenuKey(key, keys::Escape) || key.key == keys::Alt_L || key.key == keys::Alt_R) {
        closeMenu();
    }
    return std::nullopt;
}

std::optional<CommandId> CommandBar::acceleratorCommand(KeyEvent const& key, FrameWindow const& window) const
{
    if (!m_menu)
        return std::nullopt;
    std::optional<CommandId> firstEnabled;
    for (MenuPopup const& popup : m_menu->popups) {
        for (MenuItem const& item : popup.items) {
            bool matches = std::any_of(item.accelerators.begin(), item.accelerators.end(),
                [&](KeyEvent const& accelerator) { return key.is(accelerator.key, accelerator.modifiers); });
            if (!matches)
                continue;
            CommandState state = window.commandState(item.command);
            if (!state.isEnabled())
                continue;
            if (!state.isChecked())
                return item.command;
            if (!firstEnabled)
                firstEnabled = item.command;
        }
    }
    return firstEnabled;
}

std::optional<int> CommandBar::buttonAt(gfx::Point point) const
{
    for (int i = 0; i < int(m_buttons.size()); ++i) {
        if (m_buttons[std::size_t(i)].rect.contains(point))
            return i;
    }
    return std::nullopt;
}

std::optional<int> CommandBar::menuItemAt(gfx::Point point) const
{
    for (int i = 0; i < int(m_openItems.size()); ++i) {
        OpenItem const& item = m_openItems[std::size_t(i)];
        if (item.rect.contains(point) && item.item->kind == MenuItemKind::Command && item.state.isEnabled())
            return i;
    }
    return std::nullopt;
}

void CommandBar::press(gfx::Point point, FrameWindow const& window)
{
    m_pressedButton.reset();
    m_pressedItem.reset();
    m_pressInBar = false;
    if (m_openPopup && m_menuRect.contains(point)) {
        m_pressedItem = menuItemAt(point);
        return;
    }
    if (!m_area.contains(point)) {
        closeMenu();
        return;
    }
    m_pressInBar = true;
    std::optional<int> index = buttonAt(point);
    if (!index) {
        closeMenu();
        return;
    }
    Button const& button = m_buttons[std::size_t(*index)];
    if (button.kind == ButtonKind::Popup) {
        if (m_openPopup == button.popup)
            closeMenu();
        else
            openMenu(button.popup, window);
        return;
    }
    closeMenu();
    if (button.kind == ButtonKind::Tool && button.state.isEnabled())
        m_pressedButton = index;
}

void CommandBar::move(gfx::Point point)
{
    // A stylus that opened a menu may slide into it and lift on an item.
    if (m_openPopup)
        m_pressedItem = menuItemAt(point);
}

std::optional<CommandId> CommandBar::release(gfx::Point point)
{
    std::optional<CommandId> chosen;
    if (m_openPopup) {
        std::optional<int> item = menuItemAt(point);
        if (item && (m_pressedItem == item || m_pressInBar)) {
            chosen = m_openItems[std::size_t(*item)].item->command;
            closeMenu();
        }
    } else if (m_pressedButton && buttonAt(point) == m_pressedButton) {
        chosen = m_buttons[std::size_t(*m_pressedButton)].tool.command;
    }
    m_pressedButton.reset();
    m_pressedItem.reset();
    m_pressInBar = false;
    return chosen;
}

std::optional<CommandBar::MenuPlace> CommandBar::menuPlaceOf(CommandId command) const
{
    if (!m_menu)
        return std::nullopt;
    for (std::size_t popup = 0; popup < m_menu->popups.size(); ++popup) {
        std::vector<MenuItem> const& items = m_menu->popups[popup].items;
        for (std::size_t item = 0; item < items.size(); ++item) {
            if (items[item].kind == MenuItemKind::Command && items[item].command == command)
                return MenuPlace { int(popup), int(item) };
        }
    }
    return std::nullopt;
}

gfx::Rect CommandBar::popupButtonRect(int popup) const
{
    for (Button const& button : m_buttons) {
        if (button.kind == ButtonKind::Popup && button.popup == popup)
            return button.rect;
    }
    return {};
}

gfx::Rect CommandBar::toolButtonRect(CommandId command) const
{
    for (Button const& button : m_buttons) {
        if (button.kind == ButtonKind::Tool && button.tool.command == command)
            return button.rect;
    }
    return {};
}

gfx::Rect CommandBar::menuItemRect(int item) const
{
    if (item < 0 || item >= int(m_openItems.size()))
        return {};
    return m_openItems[std::size_t(item)].rect;
}

std::optional<CommandState> CommandBar::toolButtonState(CommandId command) const
{
    for (Button const& button : m_buttons) {
        if (button.kind == ButtonKind::Tool && button.tool.command == command)
            return button.state;
    }
    return std::nullopt;
}

std::optional<CommandState> CommandBar::menuItemState(int item) const
{
    if (item < 0 || item >= int(m_openItems.size()))
        return std::nullopt;
    return m_openItems[std::size_t(item)].state;
}

void CommandBar::draw(gfx::Painter& screen) const
{
    screen.fillRect(m_area, theme::barFace);
    screen.fillRect({ m_area.left(), m_area.top(), m_area.width(), 1 }, theme::barEdge);
    screen.fillRect({ m_area.left(), m_area.top() + 1, m_area.width(), 1 }, theme::barHighlight);

    gfx::Font previousFont = screen.selectFont(theme::uiFont());
    gfx::BackgroundMode previousMode = screen.setBackgroundMode(gfx::BackgroundMode::Transparent);
    int textTop = m_area.top() + (m_area.height() - theme::uiFont().cellHeight()) / 2 + 1;
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        Button const& button = m_buttons[i];
        switch (button.kind) {
        case ButtonKind::Popup: {
            bool open = m_openPopup == button.popup;
            if (open)
                screen.fillRect(button.rect, theme::selection);
            screen.setTextColor(open ? theme::selectionText : theme::text);
            screen.drawText(gfx::Point { button.rect.left() + popupTextPadding, textTop },
                withoutAccessMarks(m_menu->popups[std::size_t(button.popup)].text));
            break;
        }
        case ButtonKind::Tool: {
            // A checked button shows sunk in, as one held down.
            bool pressed = m_pressedButton == int(i) || button.state.isChecked();
            if (pressed) {
                screen.fillRect(button.rect, theme::pressedFace);
                screen.fillRect({ button.rect.left(), button.rect.top(), button.rect.width(), 1 }, theme::shadow);
                screen.fillRect({ button.rect.left(), button.rect.top(), 1, button.rect.height() }, theme::shadow);
            }
            drawToolImage(screen, button);
            break;
        }
        case ButtonKind::Separator: {
            int x = button.rect.left() + button.rect.width() / 2;
            screen.fillRect({ x, button.rect.top() + 3, 1, button.rect.height() - 6 }, theme::barEdge);
            screen.fillRect({ x + 1, button.rect.top() + 3, 1, button.rect.height() - 6 }, theme::barHighlight);
            break;
        }
        }
    }
    screen.setBackgroundMode(previousMode);
    screen.selectFont(previousFont);
}

void CommandBar::drawToolImage(gfx::Painter& screen, Button const& button) const
{
    if (!m_toolbar || m_strip.isNull())
        return;
    gfx::Size size = m_toolbar->imageSize;
    int sourceX = button.tool.image * size.width;
    gfx::Point origin { button.rect.left() + (button.rect.width() - size.width) / 2,
        button.rect.top() + (button.rect.height() - size.height) / 2 };
    if (m_pressedButton && m_buttons[std::size_t(*m_pressedButton)].rect == button.rect)
        origin = origin.translated(1, 1);
    bool enabled = button.state.isEnabled();
    gfx::Bitmap& target = screen.target();
    // A disabled image is drawn embossed: its dark pixels in grey over a
    // white copy one pixel down and to the right.
    for (int pass = enabled ? 1 : 0; pass < 2; ++pass) {
        for (int y = 0; y < size.height; ++y) {
            for (int x = 0; x < size.width; ++x) {
                gfx::Point source { sourceX + x, y };
                if (!m_strip.rect().contains(source))
                    continue;
                gfx::Color color = m_strip.pixel(source);
                if (color == theme::toolbarTransparent)
                    continue;
                gfx::Point at = origin.translated(x, y);
                if (enabled) {
                    setPixelClipped(target, at, color);
                    continue;
                }
                if (luminance(color) >= 160)
                    continue;
                if (pass == 0)
                    setPixelClipped(target, at.translated(1, 1), gfx::colors::white);
                else
                    setPixelClipped(target, at, theme::shadow);
            }
        }
    }
}

void CommandBar::drawMenu(gfx::Painter& screen) const
{
    if (!m_openPopup)
        return;
    gfx::Rect r = m_menuRect;
    // A shadow to the right, then the white panel with its frame.
    screen.fillRect({ r.left() + 2, r.top() + 2, r.width(), r.height() - 2 }, theme::shadow);
    screen.fillRect(r, theme::window);
    screen.fillRect({ r.left(), r.top(), r.width(), 1 }, theme::frame);
    screen.fillRect({ r.left(), r.top(), 1, r.height() }, theme::frame);
    screen.fillRect({ r.right() - 1, r.top(), 1, r.height() }, theme::frame);

    gfx::Font previousFont = screen.selectFont(theme::uiFont());
    gfx::BackgroundMode previousMode = screen.setBackgroundMode(gfx::BackgroundMode::Transparent);
    for (std::size_t i = 0; i < m_openItems.size(); ++i) {
        OpenItem const& item = m_openItems[i];
        if (item.item->kind == MenuItemKind::Separator) {
            int y = item.rect.top() + item.rect.height() / 2;
            screen.fillRect({ item.rect.left() + 4, y, item.rect.width() - 8, 1 }, theme::lightFrame);
            continue;
        }
        bool highlighted = m_pressedItem == int(i);
        if (highlighted)
            screen.fillRect(item.rect, theme::selection);
        gfx::Color color = !item.state.isEnabled() ? theme::grayText : highlighted ? theme::selectionText
                                                                                   : theme::text;
        if (item.state.isChecked())
            drawCheckMark(screen, { item.rect.left() + 5, item.rect.top() + 6 }, color);
        screen.setTextColor(color);
        int textTop = item.rect.top() + (item.rect.height() - theme::uiFont().cellHeight()) / 2;
        screen.drawText(gfx::Point { item.rect.left() + checkColumn, textTop }, withoutAccessMarks(item.item->text));
        if (std::string accelerator = shownAccelerator(*item.item); !accelerator.empty()) {
            int acceleratorLeft = item.rect.right() - acceleratorRightPadding - theme::uiFont().textWidth(accelerator);
            screen.drawText(gfx::Point { acceleratorLeft, textTop }, accelerator);
        }
    }
    screen.setBackgroundMode(previousMode);
    screen.selectFont(previousFont);
}

}
