/*
 * Drives the button item with mouse and key input and counts how often the command's Execute is
 * called. A press sinks the face and captures the mouse, and the release that follows executes,
 * wherever the pointer is by then. The tests select the row first to show the button, then reset
 * the counters they compare, so that the selection's own traffic is not counted. The last test
 * deletes rows or the whole tree from within Execute, to check that the release handler does not
 * touch an item that is gone.
 */
#include "CAccessFaultWatch.h"
#include "CButtonItemFixture.h"
#include "TSpoiltOnDelete.h"

#include <functional>

namespace
{
class ButtonMouse : public CButtonItemFixture
{
protected:
    // The outer edge's top left pixel: the highlight line while raised, the shadow while sunken.
    bool LooksSunken(const COptionTreeItemButton* item) const
    {
        return PaintedPixel(item->GetSafeHwnd(), 0, 0) == ::GetSysColor(COLOR_BTNSHADOW);
    }

    // Summing over the three commands also catches an Execute that went to the wrong node.
    int AllExecutions() const { return Executions(kStart) + Executions(kLocked) + Executions(kWriteOnly); }

    int AllNotifications(const COptionTreeItem* item) const
    {
        int count = 0;
        for (int code : {OTN_ITEMINSERTED, OTN_ITEMDELETED, OTN_ITEMCOMMITTED, OTN_FOCUSCHANGED, OTN_ITEMEXPANDING,
                         OTN_SPLITTERDRAG, OTN_EDITSTARTING})
            count += m_host->CountOf(code, item);
        return count;
    }
};

// Runs host code from inside a change of its node, as a host's own node callback does.
struct CHostCallback
{
    // Public and replaceable, so a test can pass a lambda where the node callback needs an object
    // and a member function.
    std::function<void()> run;
    void OnNodeChanged(GenApi::INode* /*pNode*/) { run(); }
};

using CSpoiltOnDeleteButton = TSpoiltOnDelete<COptionTreeItemButton>;
}  // namespace

TEST_F(ButtonMouse, PressSinksTheFaceAndHoldsTheMouseUntilTheReleaseExecutesOnce)
{
    COptionTreeItemButton* item = AddButton();
    ClickLabel(item);
    ASSERT_TRUE(item->IsWindowVisible());
    // LooksSunken tells the two states apart by these colours, so a system palette where they are
    // equal would make its answers meaningless.
    ASSERT_NE(::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    // The selection sends notifications of its own, such as the focus change; they are dropped so
    // that the count at the end covers the press and release alone.
    m_host->ClearNotifications();

    Press(item, Centre(item));
    EXPECT_EQ(::GetCapture(), item->GetSafeHwnd());
    EXPECT_TRUE(LooksSunken(item));
    EXPECT_EQ(Executions(kStart), 0);

    Release(item, Centre(item));
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_FALSE(LooksSunken(item));
    EXPECT_EQ(Executions(kStart), 1);
    EXPECT_EQ(AllNotifications(item), 0);  // a button commits nothing
}

TEST_F(ButtonMouse, ReleaseAnywhereAfterAPressExecutes)
{
    COptionTreeItemButton* item = AddButton();
    ClickLabel(item);
    CRect client;
    item->GetClientRect(&client);
    // Points are relative to the button's client area, so negative ones lie above or to the left.
    // The button still receives these releases because it holds the capture.
    const POINT releases[] = {
        {client.right / 2, client.bottom / 2},
        {-30, -10},                               // above and left of the button
        {client.right + 60, client.bottom / 2},   // right of it, outside the tree
        {client.right / 2, client.bottom + 100},  // below it, over other rows
    };
    int expected = 0;
    for (const POINT& release : releases)
    {
        SCOPED_TRACE(::testing::Message() << "release at " << release.x << ", " << release.y);
        Press(item, Centre(item));
        Release(item, release);
        // The total grows by one for each point, from 1 to 4, so both a missed and a doubled
        // execution fail at the release that caused it.
        EXPECT_EQ(Executions(kStart), ++expected);
        EXPECT_EQ(::GetCapture(), nullptr);
    }
}

TEST_F(ButtonMouse, DoubleClickExecutesTwiceWithoutASunkenSecondPress)
{
    COptionTreeItemButton* item = AddButton();
    ClickLabel(item);

    Press(item, Centre(item));
    Release(item, Centre(item));
    // The second press of a double-click arrives as its own message in place of a button-down. It
    // must neither sink the face nor take the capture, as the two checks below require.
    DoubleClick(item, Centre(item));
    EXPECT_FALSE(LooksSunken(item));
    EXPECT_EQ(::GetCapture(), nullptr);
    Release(item, Centre(item));

    // One execution belongs to the first press and release, the other to the double-click and the
    // release that ends it.
    EXPECT_EQ(Executions(kStart), 2);
}

TEST_F(ButtonMouse, SingleClickOnAnUnselectedRowExecutes)
{
    COptionTreeItemButton* item = AddButton();
    // The button must start hidden, or the click would land on it directly and the path through
    // row selection would go untested.
    ASSERT_FALSE(item->IsWindowVisible());

    // The press selects the row, which shows the button under the pointer; the release reaches the button.
    RealClickOnValue(item, [&] { return Executions(kStart) > 0; });

    EXPECT_EQ(Executions(kStart), 1);
    EXPECT_EQ(m_host->Tree().GetFocusItem(), item);
    EXPECT_TRUE(item->IsWindowVisible());
    EXPECT_EQ(::GetFocus(), item->GetSafeHwnd());
}

TEST_F(ButtonMouse, ReleaseWithoutANodeOrOfARefusedCommandChangesNothingElse)
{
    struct Case
    {
        const char* name;
        const char* node;
        int calls;  // Execute calls made on any node
    };
    // A refused command still counts as one call: the item passes the request on and the node
    // turns it down. Without a node there is nothing to call, so the count stays 0.
    const Case cases[] = {{"no node", nullptr, 0}, {"refused", kLocked, 1}};
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        COptionTreeItemButton* item = AddButton(test.node);
        ClickLabel(item);
        m_host->ClearNotifications();
        m_map.ResetCallCounts();

        Press(item, Centre(item));
        Release(item, Centre(item));

        EXPECT_EQ(AllExecutions(), test.calls);
        EXPECT_EQ(AllNotifications(item), 0);
        EXPECT_TRUE(item->IsWindowVisible());
        EXPECT_EQ(::GetFocus(), item->GetSafeHwnd());
        EXPECT_EQ(::GetCapture(), nullptr);
        EXPECT_FALSE(LooksSunken(item));
        m_host->Tree().DeleteItem(item);
    }
    // Once available, the same command executes.
    COptionTreeItemButton* locked = AddButton(kLocked);
    // The mode changes after the item was made, so an item that held on to its first state would
    // still be refused here.
    m_map.SetAccessMode(kLocked, GenApi::RW);
    m_map.ResetCallCounts();
    ClickLabel(locked);
    Press(locked, Centre(locked));
    Release(locked, Centre(locked));
    EXPECT_EQ(Executions(kLocked), 1);
}

TEST_F(ButtonMouse, KeysNeverExecuteAndTheRowWindowsKeysGoOnToIt)
{
    COptionTreeItemButton* item = AddButton();  // the last row, under the category
    struct Case
    {
        UINT key;
        bool toCategory;  // the focus moves up to the category row; otherwise it stays on the button's row
    } const cases[] = {
        {VK_RETURN, false}, {VK_SPACE, false}, {VK_DOWN, false}, {VK_TAB, false}, {VK_END, false}, {VK_UP, true},
    };
    // Each round selects the button's row again, so a key that moved the focus does not affect the
    // next one.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "key " << c.key);
        ClickLabel(item);
        ASSERT_EQ(::GetFocus(), item->GetSafeHwnd());
        // Typed keys, so that they also turn into characters.
        PressKey(item->GetSafeHwnd(), c.key);
        EXPECT_EQ(Executions(kStart), 0);
        // Down and End have nowhere to go because the button is on the last row, so only Up
        // changes the focus. The button is then hidden and the keyboard focus returns to the row
        // window.
        EXPECT_EQ(m_host->Tree().GetFocusItem(), c.toCategory ? m_host->Category() : item);
        EXPECT_EQ(::GetFocus(), c.toCategory ? m_host->RowWindow() : item->GetSafeHwnd());
        EXPECT_EQ(item->IsWindowVisible() != FALSE, !c.toCategory);
    }
    // The table ends with Up, so the category row has the focus now. These keys go straight to the
    // row window and must not reach the command either.
    for (const UINT key : {VK_RETURN, VK_SPACE, VK_TAB})
        ::SendMessageW(m_host->RowWindow(), WM_KEYDOWN, key, 1);
    EXPECT_EQ(Executions(kStart), 0);
}

// The command's own Execute runs the host's callback, which deletes the row, the tree's rows or the whole
// tree, and may then raise: the release handler leaves the deleted item alone.
TEST_F(ButtonMouse, HostDeletingRowsFromACallbackOfTheCommandLeavesTheReleaseSafe)
{
    struct Case
    {
        const char* name;
        std::function<void(COptionTreeItemButton*)> remove;
        bool raise;
    };
    const auto deleteRow = [this](COptionTreeItemButton* item) { m_host->Tree().DeleteItem(item); };
    const auto deleteEveryRow = [this](COptionTreeItemButton*) { m_host->Tree().DeleteAllItems(); };
    // Resetting the pointer destroys the tree and leaves m_host null, which the code after the
    // release tests before it uses the host.
    const auto destroyTree = [this](COptionTreeItemButton*) { m_host.reset(); };
    const Case cases[] = {
        {"the row", deleteRow, false},
        {"every row", deleteEveryRow, false},
        {"the tree", destroyTree, false},
        {"the row, then raising", deleteRow, true},
        {"the tree, then raising", destroyTree, true},
    };
    // The node belongs to the map and not to the tree, so this pointer stays good when the host is
    // destroyed.
    GenApi::INode* start = m_map.GetNode(kStart);
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        if (!m_host)
            m_host = std::make_unique<CItemTestHost>();
        COptionTreeItemButton* item = Adopt(new CSpoiltOnDeleteButton(GenApi::CCommandPtr(start)));
        ClickLabel(item);
        bool removed = false;
        CHostCallback host{[&] {
            if (removed)
                return;
            // Set before the removal, so a further callback, even one raised during the removal,
            // returns early and does not delete the same item twice.
            removed = true;
            test.remove(item);
            // Thrown after the item is gone, so the error handling in the release path also has to
            // manage without it.
            if (test.raise)
                throw GenICam::RuntimeException("host gave up");
        }};
        const GenApi::CallbackHandleType handle = start->RegisterCallback(GenApi::make_MemberNodeCallback(
            start, host, &CHostCallback::OnNodeChanged, GenApi::cbPostInsideLock));
        m_map.ResetCallCounts();

        const CAccessFaultWatch faults;
        Press(item, Centre(item));
        Release(item, Centre(item));
        // The callback refers to locals of this round, so it is taken off the node before they go
        // out of scope.
        start->DeregisterCallback(handle);

        // Without this, a callback that never ran would let the fault check pass with nothing
        // deleted.
        ASSERT_TRUE(removed);
        EXPECT_EQ(faults.GetFaults(), 0) << "the deleted row was used";
        EXPECT_EQ(Executions(kStart), 1);
        EXPECT_EQ(::GetCapture(), nullptr);
        if (!m_host)
            continue;
        EXPECT_FALSE(m_host->Tree().ContainsItem(item));
        // Deleting every row takes the category with it. This host is then dropped, and the next
        // round makes a new one.
        if (!m_host->Tree().ContainsItem(m_host->Category()))
        {
            m_host.reset();
            continue;
        }
        // The tree goes on working.
        COptionTreeItemButton* other = AddButton(kWriteOnly);
        ClickLabel(other);
        Press(other, Centre(other));
        Release(other, Centre(other));
        EXPECT_EQ(Executions(kWriteOnly), 1);
        m_host.reset();
    }
}
