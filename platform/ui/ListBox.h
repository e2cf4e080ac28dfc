#pragma once

#include "gfx/Painter.h"
#include "gfx/Point.h"
#include "gfx/Rect.h"
#include "ui/Identifiers.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ui {

class FrameWindow;

enum class ListBoxStyle : unsigned {
    None = 0,
    Border = 1,
    // Each scroll bar shows while the items do not fit that way.
    VerticalScroll = 2,
    HorizontalScroll = 4,
};

constexpr ListBoxStyle operator|(ListBoxStyle a, ListBoxStyle b) { return ListBoxStyle(unsigned(a) | unsigned(b)); }
constexpr bool hasStyle(ListBoxStyle set, ListBoxStyle style) { return (unsigned(set) & unsigned(style)) != 0; }

// A list of text items as a child control of a frame window: it shows at a
// rectangle of the client area, over what the window paints, and takes the
// taps that land on it: a tap on an item selects it, the scroll bars scroll.
// Each item carries a number of the program's (its data). A ListBox is kept
// as a member of the window; it is shown between create() and destroy().
class ListBox {
public:
    using ItemData = std::int64_t;

    ListBox() = default;
    ~ListBox();
    ListBox(ListBox const&) = delete;
    ListBox& operator=(ListBox const&) = delete;

    // Shows the (empty) list at `rect`, client pixels, edges exclusive. Making
    // it again first destroys the one shown.
    void create(FrameWindow& parent, gfx::Rect rect, ControlId id,
        ListBoxStyle style = ListBoxStyle::Border | ListBoxStyle::VerticalScroll | ListBoxStyle::HorizontalScroll);
    // Removes it from the window and forgets its items.
    void destroy();
    bool isCreated() const { return m_parent != nullptr; }

    ControlId id() const { return m_id; }
    gfx::Rect rect() const { return m_rect; }

    // Appends an item and returns its index.
    int addItem(std::string text, ItemData data = 0);
    // Inserts before `index`; an index outside 0..count() appends.
    int insertItem(int index, std::string text, ItemData data = 0);
    int count() const { return int(m_items.size()); }
    std::string const& itemText(int index) const;
    void setItemData(int index, ItemData data);
    std::optional<ItemData> itemData(int index) const;

    // Selects the item and scrolls it into view; an index that names no item
    // leaves none selected.
    void setSelection(int index);
    std::optional<int> selection() const { return m_selection; }
    // The data of the selected item; the error value (nothing) when no item
    // is selected.
    std::optional<ItemData> selectedItemData() const;

    // The first item shown, and the horizontal scroll in pixels.
    int topIndex() const { return m_topIndex; }
    void setTopIndex(int index);
    int horizontalOffset() const { return m_horizontalOffset; }
    int visibleItemCount() const;

    static constexpr int itemHeight = 16;
    static constexpr int scrollBarSize = 13;
    static constexpr int horizontalStep = 8;

    // Where the stylus finds them, client pixels: an item shown whole (empty
    // while it is scrolled out of view or cut at the list's edge), and the
    // arrow buttons of the vertical scroll bar (empty while it does not show).
    gfx::Rect itemRect(int index) const;
    gfx::Rect upArrowRect() const;
    gfx::Rect downArrowRect() const;

    // For the shell: drawing onto the screen and the stylus on the list.
    void draw(gfx::Painter& screen) const;
    void press(gfx::Point client);
    void move(gfx::Point client);
    void release(gfx::Point client);

private:
    friend class FrameWindow;

    struct Item {
        std::string text;
        ItemData data;
    };

    struct Layout {
        gfx::Rect items;
        gfx::Rect verticalBar;
        gfx::Rect horizontalBar;
        bool vertical { false };
        bool horizontal { false };
    };

    enum class Drag {
        None,
        Items,
        VerticalThumb,
        HorizontalThumb,
    };

    Layout layout() const;
    int widestItem() const;
    int maxTopIndex() const;
    int maxHorizontalOffset() const;
    void setHorizontalOffset(int offset);
    void selectAt(gfx::Point client);
    void pressVerticalBar(gfx::Point client, Layout const& layout);
    void pressHorizontalBar(gfx::Point client, Layout const& layout);
    gfx::Rect verticalThumb(Layout const& layout) const;
    gfx::Rect horizontalThumb(Layout const& layout) const;
    void changed();

    FrameWindow* m_parent { nullptr };
    gfx::Rect m_rect {};
    ControlId m_id { 0 };
    ListBoxStyle m_style { ListBoxStyle::None };
    std::vector<Item> m_items;
    std::optional<int> m_selection;
    int m_topIndex { 0 };
    int m_horizontalOffset { 0 };
    Drag m_drag { Drag::None };
    int m_dragOrigin { 0 };
    int m_dragStartValue { 0 };
};

}
