#include "DemoFixture.h"
#include "ui/ListBox.h"

namespace uitest {
namespace {

namespace command = framedemo::command;
using framedemo::listRect;

class ListBoxTest : public DemoTest {
protected:
    void SetUp() override
    {
        DemoTest::SetUp();
        ASSERT_EQ(host.command(command::showList), ui::CommandOutcome::Carried);
        list = host.shell().shownListBox();
        ASSERT_NE(list, nullptr);
        frame().clearLog();
    }

    // The middle of row `row` of those shown.
    gfx::Point rowPoint(int row) { return { listRect.left() + 40, listRect.top() + 1 + row * ui::ListBox::itemHeight + 8 }; }
    gfx::Point downArrow() { return { listRect.right() - 7, listRect.bottom() - 1 - ui::ListBox::scrollBarSize - 6 }; }

    ui::ListBox* list { nullptr };
};

TEST_F(ListBoxTest, ATapSelectsTheItemAndItsDataIsReported)
{
    EXPECT_EQ(list->selection(), 0);
    host.tap(rowPoint(3));
    EXPECT_EQ(list->selection(), 3);
    EXPECT_EQ(list->selectedItemData(), 103);
    // The list took the tap; the window got nothing.
    EXPECT_TRUE(log().empty());
}

TEST_F(ListBoxTest, NoSelectionReportsTheErrorValue)
{
    list->setSelection(-1);
    EXPECT_FALSE(list->selection());
    EXPECT_FALSE(list->selectedItemData());
    list->setSelection(30);
    EXPECT_FALSE(list->selectedItemData());
    EXPECT_FALSE(list->itemData(30));
}

TEST_F(ListBoxTest, ScrollBarsShowWhereItemsDoNotFitAndScroll)
{
    EXPECT_EQ(list->visibleItemCount(), 9);
    host.tap(downArrow());
    host.tap(downArrow());
    EXPECT_EQ(list->topIndex(), 2);
    host.tap(rowPoint(0));
    EXPECT_EQ(list->selectedItemData(), 102);
    // A tap on the track below the thumb pages down; far enough, it stops at
    // the last page.
    gfx::Point track { listRect.right() - 7, listRect.bottom() - 1 - 2 * ui::ListBox::scrollBarSize - 2 };
    for (int i = 0; i < 10; ++i)
        host.tap(track);
    EXPECT_EQ(list->topIndex(), 30 - 9);
    // The horizontal bar brings the long item's end into view.
    gfx::Point right { listRect.right() - 1 - ui::ListBox::scrollBarSize - 6, listRect.bottom() - 7 };
    host.tap(right);
    EXPECT_EQ(list->horizontalOffset(), ui::ListBox::horizontalStep);
}

TEST_F(ListBoxTest, DraggingTheThumbScrollsInProportion)
{
    gfx::Point thumb { listRect.right() - 7, listRect.top() + 1 + ui::ListBox::scrollBarSize + 3 };
    host.press(thumb);
    host.move(thumb.translated(0, 400));
    host.release(thumb.translated(0, 400));
    EXPECT_EQ(list->topIndex(), 21);
    EXPECT_EQ(list->selection(), 0);
}

TEST_F(ListBoxTest, SelectingScrollsTheItemIntoView)
{
    list->setSelection(20);
    EXPECT_EQ(list->topIndex(), 12);
    list->setSelection(4);
    EXPECT_EQ(list->topIndex(), 4);
}

TEST_F(ListBoxTest, ADestroyedListTakesNoMoreTaps)
{
    host.command(command::hideList);
    EXPECT_EQ(host.shell().shownListBox(), nullptr);
    host.tap(rowPoint(3));
    EXPECT_EQ(log(), (Log { "list hidden", "down 55 87", "up 55 87" }));
}

TEST_F(ListBoxTest, TheListIsDrawnOverTheClientArea)
{
    gfx::Bitmap client = host.shell().clientArea();
    EXPECT_EQ(client.pixel(listRect.origin()), (gfx::Color { 96, 96, 96 }));
    // The selected first row is highlighted; the window's own surface is not.
    EXPECT_EQ(client.pixel(rowPoint(0).translated(60, 0)), (gfx::Color { 0, 51, 153 }));
    EXPECT_NE(frame().surface().pixel(rowPoint(0).translated(60, 0)), (gfx::Color { 0, 51, 153 }));
}

}
}

namespace uitest {
namespace {

class ListBoxDragTest : public ListBoxTest { };

TEST_F(ListBoxDragTest, DraggingPastTheBottomEdgeScrollsOneItemPerMove)
{
    host.press(rowPoint(2));
    host.move(rowPoint(8));
    EXPECT_EQ(list->selection(), 8);
    host.move({ 50, framedemo::listRect.bottom() + 30 });
    host.move({ 50, framedemo::listRect.bottom() + 30 });
    host.release({ 50, framedemo::listRect.bottom() + 30 });
    EXPECT_EQ(list->selection(), 10);
    EXPECT_EQ(list->topIndex(), 2);
    // Dragging above the top scrolls back the same way.
    host.press(rowPoint(0));
    host.move({ 50, 0 });
    EXPECT_EQ(list->selection(), 1);
    EXPECT_EQ(list->topIndex(), 1);
}

}
}
