#include "ui/ListBox.h"

#include "ui/FrameWindow.h"
#include "ui/ShellState.h"
#include "ui/Theme.h"

#include <algorithm>

namespace ui {

namespace {

constexpr int textPadding = 2;
constexpr int minimumThumb = 8;

void drawFrame(gfx::Painter& painter, gfx::Rect rect, gfx::Color color)
{
    painter.fillRect({ rect.left(), rect.top(), rect.width(), 1 }, color);
    painter.fillRect({ rect.left(), rect.bottom() - 1, rect.width(), 1 }, color);
    painter.fillRect({ rect.left(), rect.top(), 1, rect.height() }, color);
    painter.fillRect({ rect.right() - 1, rect.top(), 1, rect.height() }, color);
}

enum class Direction {
    Up,
    Down,
    Left,
    Right,
};

void drawArrowButton(gfx::Painter& painter, gfx::Rect rect, Direction direction)
{
    painter.fillRect(rect, theme::barFace);
    drawFrame(painter, rect, theme::lightFrame);
    int cx = rect.left() + rect.width() / 2;
    int cy = rect.top() + rect.height() / 2;
    // A solid triangle of four rows pointing the way the button scrolls.
    for (int i = 0; i < 4; ++i) {
        switch (direction) {
        case Direction::Up:
            painter.fillRect({ cx - i, cy - 2 + i, 2 * i + 1, 1 }, theme::text);
            break;
        case Direction::Down:
            painter.fillRect({ cx - i, cy + 1 - i, 2 * i + 1, 1 }, theme::text);
            break;
        case Direction::Left:
            painter.fillRect({ cx - 2 + i, cy - i, 1, 2 * i + 1 }, theme::text);
            break;
        case Direction::Right:
            painter.fillRect({ cx + 1 - i, cy - i, 1, 2 * i + 1 }, theme::text);
            break;
        }
    }
}

}

ListBox::~ListBox()
{
    destroy();
}

void ListBox::create(FrameWindow& parent, gfx::Rect rect, ControlId id, ListBoxStyle style)
{
    destroy();
    m_parent = &parent;
    m_rect = rect;
    m_id = id;
    m_style = style;
    parent.addChild(*this);
}

void ListBox::destroy()
{
    m_items.clear();
    m_selection.reset();
    m_topIndex = 0;
    m_horizontalOffset = 0;
    m_drag = Drag::None;
    if (FrameWindow* parent = std::exchange(m_parent, nullptr))
        parent->removeChild(*this);
}

void ListBox::changed()
{
    if (m_parent)
        m_parent->shell().m_state->markChanged();
}

int ListBox::addItem(std::string text, ItemData data)
{
    return insertItem(count(), std::move(text), data);
}

int ListBox::insertItem(int index, std::string text, ItemData data)
{
    if (index < 0 || index > count())
        index = count();
    m_items.insert(m_items.begin() + index, { std::move(text), data });
    if (m_selection && *m_selection >= index)
        m_selection = *m_selection + 1;
    changed();
    return index;
}

std::string const& ListBox::itemText(int index) const
{
    static std::string const none;
    if (index < 0 || index >= count())
        return none;
    return m_items[std::size_t(index)].text;
}

void ListBox::setItemData(int index, ItemData data)
{
    if (index >= 0 && index < count())
        m_items[std::size_t(index)].data = data;
}

std::optional<ListBox::ItemData> ListBox::itemData(int index) const
{
    if (index < 0 || index >= count())
        return std::nullopt;
    return m_items[std::size_t(index)].data;
}

void ListBox::setSelection(int index)
{
    if (index < 0 || index >= count()) {
        m_selection.reset();
        changed();
        return;
    }
    m_selection = index;
    int visible = std::max(1, visibleItemCount());
    if (index < m_topIndex)
        setTopIndex(index);
    else if (index >= m_topIndex + visible)
        setTopIndex(index - visible + 1);
    changed();
}

std::optional<ListBox::ItemData> ListBox::selectedItemData() const
{
    if (!m_selection)
        return std::nullopt;
    return itemData(*m_selection);
}

ListBox::Layout ListBox::layout() const
{
    Layout result;
    gfx::Rect inner = m_rect;
    if (hasStyle(m_style, ListBoxStyle::Border))
        inner = { m_rect.left() + 1, m_rect.top() + 1, m_rect.width() - 2, m_rect.height() - 2 };
    int contentHeight = count() * itemHeight;
    int contentWidth = widestItem() + 2 * textPadding;
    bool vertical = false;
    bool horizontal = false;
    // Each bar takes room from the other direction, so decide twice.
    for (int pass = 0; pass < 2; ++pass) {
        vertical = hasStyle(m_style, ListBoxStyle::VerticalScroll)
            && contentHeight > inner.height() - (horizontal ? scrollBarSize : 0);
        horizontal = hasStyle(m_style, ListBoxStyle::HorizontalScroll)
            && contentWidth > inner.width() - (vertical ? scrollBarSize : 0);
    }
    result.vertical = vertical;
    result.horizontal = horizontal;
    int itemsWidth = std::max(0, inner.width() - (vertical ? scrollBarSize : 0));
    int itemsHeight = std::max(0, inner.height() - (horizontal ? scrollBarSize : 0));
    result.items = { inner.left(), inner.top(), itemsWidth, itemsHeight };
    if (vertical)
        result.verticalBar = { inner.left() + itemsWidth, inner.top(), scrollBarSize, itemsHeight };
    if (horizontal)
        result.horizontalBar = { inner.left(), inner.top() + itemsHeight, itemsWidth, scrollBarSize };
    return result;
}

int ListBox::widestItem() const
{
    int widest = 0;
    for (Item const& item : m_items)
        widest = std::max(widest, theme::uiFont().textWidth(item.text));
    return widest;
}

int ListBox::visibleItemCount() const
{
    return layout().items.height() / itemHeight;
}

int ListBox::maxTopIndex() const
{
    return std::max(0, count() - std::max(1, visibleItemCount()));
}

int ListBox::maxHorizontalOffset() const
{
    return std::max(0, widestItem() + 2 * textPadding - layout().items.width());
}

void ListBox::setTopIndex(int index)
{
    int clamped = std::clamp(index, 0, maxTopIndex());
    if (clamped != m_topIndex) {
        m_topIndex = clamped;
        changed();
    }
}

void ListBox::setHorizontalOffset(int offset)
{
    int clamped = std::clamp(offset, 0, maxHorizontalOffset());
    if (clamped != m_horizontalOffset) {
        m_horizontalOffset = clamped;
        changed();
    }
}

gfx::Rect ListBox::itemRect(int index) const
{
    if (index < 0 || index >= count() || index < m_topIndex || index >= m_topIndex + visibleItemCount())
        return {};
    gfx::Rect items = layout().items;
    return { items.left(), items.top() + (index - m_topIndex) * itemHeight, items.width(), itemHeight };
}

gfx::Rect ListBox::upArrowRect() const
{
    Layout const current = layout();
    if (!current.vertical)
        return {};
    return { current.verticalBar.left(), current.verticalBar.top(), scrollBarSize, scrollBarSize };
}

gfx::Rect ListBox::downArrowRect() const
{
    Layout const current = layout();
    if (!current.vertical)
        return {};
    gfx::Rect bar = current.verticalBar;
    return { bar.left(), bar.bottom() - scrollBarSize, scrollBarSize, scrollBarSize };
}

gfx::Rect ListBox::verticalThumb(Layout const& layout) const
{
    gfx::Rect bar = layout.verticalBar;
    int track = bar.height() - 2 * scrollBarSize;
    if (track <= 0 || count() == 0)
        return {};
    int visible = std::max(1, layout.items.height() / itemHeight);
    int thumb = std::clamp(track * visible / count(), std::min(minimumThumb, track), track);
    int range = maxTopIndex();
    int offset = range > 0 ? (track - thumb) * m_topIndex / range : 0;
    return { bar.left(), bar.top() + scrollBarSize + offset, bar.width(), thumb };
}

gfx::Rect ListBox::horizontalThumb(Layout const& layout) const
{
    gfx::Rect bar = layout.horizontalBar;
    int track = bar.width() - 2 * scrollBarSize;
    int content = widestItem() + 2 * textPadding;
    if (track <= 0 || content <= 0)
        return {};
    int thumb = std::clamp(track * layout.items.width() / content, std::min(minimumThumb, track), track);
    int range = maxHorizontalOffset();
    int offset = range > 0 ? (track - thumb) * m_horizontalOffset / range : 0;
    return { bar.left() + scrollBarSize + offset, bar.top(), thumb, bar.height() };
}

void ListBox::selectAt(gfx::Point client)
{
    if (count() == 0)
        return;
    Layout const current = layout();
    // A stylus dragged above or below the items selects the next one beyond
    // the edge, which scrolls the list by one item at a time.
    int visible = std::max(1, visibleItemCount());
    int row = client.y < current.items.top() ? -1
        : client.y >= current.items.bottom() ? visible
                                             : (client.y - current.items.top()) / itemHeight;
    int index = std::clamp(m_topIndex + row, 0, count() - 1);
    if (m_selection != index) {
        m_selection = index;
        changed();
    }
    if (index < m_topIndex)
        setTopIndex(index);
    else if (index >= m_topIndex + visible)
        setTopIndex(index - visible + 1);
}

void ListBox::pressVerticalBar(gfx::Point client, Layout const& current)
{
    gfx::Rect bar = current.verticalBar;
    int page = std::max(1, visibleItemCount());
    if (client.y < bar.top() + scrollBarSize) {
        setTopIndex(m_topIndex - 1);
        return;
    }
    if (client.y >= bar.bottom() - scrollBarSize) {
        setTopIndex(m_topIndex + 1);
        return;
    }
    gfx::Rect thumb = verticalThumb(current);
    if (thumb.contains(client)) {
        m_drag = Drag::VerticalThumb;
        m_dragOrigin = client.y;
        m_dragStartValue = m_topIndex;
    } else if (client.y < thumb.top()) {
        setTopIndex(m_topIndex - page);
    } else {
        setTopIndex(m_topIndex + page);
    }
}

void ListBox::pressHorizontalBar(gfx::Point client, Layout const& current)
{
    gfx::Rect bar = current.horizontalBar;
    int page = std::max(horizontalStep, current.items.width() - horizontalStep);
    if (client.x < bar.left() + scrollBarSize) {
        setHorizontalOffset(m_horizontalOffset - horizontalStep);
        return;
    }
    if (client.x >= bar.right() - scrollBarSize) {
        setHorizontalOffset(m_horizontalOffset + horizontalStep);
        return;
    }
    gfx::Rect thumb = horizontalThumb(current);
    if (thumb.contains(client)) {
        m_drag = Drag::HorizontalThumb;
        m_dragOrigin = client.x;
        m_dragStartValue = m_horizontalOffset;
    } else if (client.x < thumb.left()) {
        setHorizontalOffset(m_horizontalOffset - page);
    } else {
        setHorizontalOffset(m_horizontalOffset + page);
    }
}

void ListBox::press(gfx::Point client)
{
    m_drag = Drag::None;
    Layout const current = layout();
    if (current.vertical && current.verticalBar.contains(client)) {
        pressVerticalBar(client, current);
        return;
    }
    if (current.horizontal && current.horizontalBar.contains(client)) {
        pressHorizontalBar(client, current);
        return;
    }
    if (current.items.contains(client)) {
        m_drag = Drag::Items;
        int row = (client.y - current.items.top()) / itemHeight;
        if (m_topIndex + row < count())
            selectAt(client);
    }
}

void ListBox::move(gfx::Point client)
{
    Layout const current = layout();
    switch (m_drag) {
    case Drag::None:
        break;
    case Drag::Items:
        selectAt(client);
        break;
    case Drag::VerticalThumb: {
        int track = current.verticalBar.height() - 2 * scrollBarSize - verticalThumb(current).height();
        if (track > 0)
            setTopIndex(m_dragStartValue + (client.y - m_dragOrigin) * maxTopIndex() / track);
        break;
    }
    case Drag::HorizontalThumb: {
        int track = current.horizontalBar.width() - 2 * scrollBarSize - horizontalThumb(current).width();
        if (track > 0)
            setHorizontalOffset(m_dragStartValue + (client.x - m_dragOrigin) * maxHorizontalOffset() / track);
        break;
    }
    }
}

void ListBox::release(gfx::Point)
{
    // The last move has done all there is to do.
    m_drag = Drag::None;
}

void ListBox::draw(gfx::Painter& screen) const
{
    if (!isCreated())
        return;
    Layout const current = layout();
    if (hasStyle(m_style, ListBoxStyle::Border))
        drawFrame(screen, m_rect, theme::frame);

    // The items are drawn on a surface of their own, so that scrolled text is
    // cut at the list's edges on every side.
    if (!current.items.isEmpty()) {
        gfx::Bitmap items(current.items.size(), theme::window);
        gfx::Painter painter(items);
        painter.selectFont(theme::uiFont());
        painter.setBackgroundMode(gfx::BackgroundMode::Transparent);
        int rows = current.items.height() / itemHeight + 1;
        for (int row = 0; row < rows && m_topIndex + row < count(); ++row) {
            int index = m_topIndex + row;
            int y = row * itemHeight;
            bool selected = m_selection == index;
            if (selected)
                painter.fillRect({ 0, y, items.width(), itemHeight }, theme::selection);
            painter.setTextColor(selected ? theme::selectionText : theme::text);
            int textTop = y + (itemHeight - theme::uiFont().cellHeight()) / 2;
            painter.drawText(gfx::Point { textPadding - m_horizontalOffset, textTop }, m_items[std::size_t(index)].text);
        }
        screen.bitBlt(current.items.origin(), current.items.size(), items, { 0, 0 });
    }

    if (current.vertical) {
        gfx::Rect bar = current.verticalBar;
        screen.fillRect(bar, theme::scrollTrack);
        drawArrowButton(screen, { bar.left(), bar.top(), bar.width(), scrollBarSize }, Direction::Up);
        drawArrowButton(screen, { bar.left(), bar.bottom() - scrollBarSize, bar.width(), scrollBarSize }, Direction::Down);
        gfx::Rect thumb = verticalThumb(current);
        if (!thumb.isEmpty()) {
            screen.fillRect(thumb, theme::scrollThumb);
            drawFrame(screen, thumb, theme::lightFrame);
        }
    }
    if (current.horizontal) {
        gfx::Rect bar = current.horizontalBar;
        screen.fillRect(bar, theme::scrollTrack);
        drawArrowButton(screen, { bar.left(), bar.top(), scrollBarSize, bar.height() }, Direction::Left);
        drawArrowButton(screen, { bar.right() - scrollBarSize, bar.top(), scrollBarSize, bar.height() }, Direction::Right);
        gfx::Rect thumb = horizontalThumb(current);
        if (!thumb.isEmpty()) {
            screen.fillRect(thumb, theme::scrollThumb);
            drawFrame(screen, thumb, theme::lightFrame);
        }
    }
    if (current.vertical && current.horizontal)
        screen.fillRect({ current.verticalBar.left(), current.horizontalBar.top(), scrollBarSize, scrollBarSize }, theme::barFace);
}

}
