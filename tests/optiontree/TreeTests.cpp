// The tree window: items and their notifications, focus moves, scrolling into view, the splitter, hit tests,
// fonts, the description pane, the row window's background and a very long tree.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "CRowWatch.h"
#include "OptionTreeHost.h"

namespace
{
using namespace TestColors;

// Content positions in these tests are multiples of this height; the worked numbers below use 21.
constexpr int kRow = COptionTreeItem::kDefaultRowHeight;
constexpr int kSplit = COptionTree::kDefaultSplitterPos;

// It keeps the codes and drops the rows, for tests that check which messages came and not about
// whom.
std::vector<int> Codes(const std::vector<Notification>& notifications)
{
    std::vector<int> codes;
    for (const Notification& n : notifications)
        codes.push_back(n.code);
    return codes;
}

// Items and notifications

TEST(TreeItems, InsertAppendsNumbersAndNotifies)
{
    // Ids follow the order of insertion and not the position in the tree: B is the second row made
    // and gets 2, although A1 and A2 stand above it.
    OptionTreeHost host(300, 200, 0);
    RecordingItem* a = host.Add(L"A");
    RecordingItem* b = host.Add(L"B");
    RecordingItem* a1 = host.Add(L"A1", a);
    RecordingItem* a2 = host.Add(L"A2", a);
    // A null row is refused without a trace: it uses up no id and sends no notification, as the
    // two lists below show.
    EXPECT_EQ(host.Tree().InsertItem(nullptr, a), nullptr);

    EXPECT_EQ(host.Tree().GetRootItem()->GetFirstChild(), a);
    EXPECT_EQ(a->GetNextSibling(), b);
    EXPECT_EQ(a->GetFirstChild(), a1);
    EXPECT_EQ(a1->GetNextSibling(), a2);
    EXPECT_EQ(a2->GetParentItem(), a);
    EXPECT_TRUE(a->IsTopLevel());
    EXPECT_FALSE(a1->IsTopLevel());
    const std::vector<UINT> ids = {a->GetControlId(), b->GetControlId(), a1->GetControlId(), a2->GetControlId()};
    EXPECT_EQ(ids, (std::vector<UINT>{1, 2, 3, 4}));
    const std::vector<Notification> expected = {
        {OTN_ITEMINSERTED, a}, {OTN_ITEMINSERTED, b}, {OTN_ITEMINSERTED, a1}, {OTN_ITEMINSERTED, a2}};
    EXPECT_EQ(host.GetCodeItems(), expected);
    EXPECT_EQ(host.GetNotifications().back().from, host.Tree().GetSafeHwnd());
    EXPECT_EQ(host.GetNotifications().back().id, OptionTreeHost::kTreeId);
}

// The numbering starts again one higher than in a new tree, where the first row gets 1.
TEST(TreeItems, ControlIdsRestartAtTwoAfterDeleteAllItems)
{
    OptionTreeHost host(300, 200, 0);
    host.Add(L"A");
    host.Add(L"B");
    host.Tree().DeleteAllItems();
    EXPECT_EQ(host.Tree().GetRootItem()->GetFirstChild(), nullptr);
    EXPECT_EQ(host.Add(L"C")->GetControlId(), 2u);
}

// The two orders differ on purpose. Owners hear of a row before its descendants, so A comes before
// A1 and A1x, but a row is freed after them, so that A1x goes first and A last of its branch. Each
// editor is destroyed just before its own row.
TEST(TreeItems, DeletionNotifiesTopDownAndDeletesBottomUp)
{
    OptionTreeHost host(300, 200, 0);
    RecordingItem* a = host.Add(L"A");
    RecordingItem* a1 = host.Add(L"A1", a);
    RecordingItem* a1x = host.Add(L"A1x", a1);
    RecordingItem* a2 = host.Add(L"A2", a);
    RecordingItem* b = host.Add(L"B");
    host.ClearNotifications();
    // The log is shared by all tests of the program, so entries from earlier tests must go first.
    RecordingItem::Log().clear();

    // A null item means the whole tree. The owner gets one extra notification with a null row
    // ahead of the ones for the rows.
    host.Tree().DeleteItem(nullptr);

    const std::vector<Notification> expected = {{OTN_ITEMDELETED, nullptr}, {OTN_ITEMDELETED, a},
                                                {OTN_ITEMDELETED, a1},      {OTN_ITEMDELETED, a1x},
                                                {OTN_ITEMDELETED, a2},      {OTN_ITEMDELETED, b}};
    EXPECT_EQ(host.GetCodeItems(), expected);
    const std::vector<std::wstring> log = {L"DestroyEditor A1x", L"delete A1x", L"DestroyEditor A1", L"delete A1",
                                           L"DestroyEditor A2",  L"delete A2",  L"DestroyEditor A",  L"delete A",
                                           L"DestroyEditor B",   L"delete B"};
    EXPECT_EQ(RecordingItem::Log(), log);
    EXPECT_EQ(host.Tree().GetRootItem()->GetFirstChild(), nullptr) << "the root stays, empty";
    // The memory of deleted rows is kept and marked, so this shows that the deletion wrote to none
    // of them afterwards.
    EXPECT_TRUE(CSpoiltMemory::AllKeptUntouched());
}

// Its editor window cannot be destroyed, and it says so by throwing.
class FailingEditorItem : public RecordingItem
{
public:
    FailingEditorItem(const wchar_t* label, std::function<void()> fail) : RecordingItem(label), m_fail(fail) {}
    // The call is logged before the throw, so the log proves that DestroyEditor was reached even
    // though it failed.
    void DestroyEditor() override
    {
        RecordingItem::DestroyEditor();
        m_fail();
    }

private:
    std::function<void()> m_fail;
};

// The three cases throw an object, a pointer and an int, so a handler for just one kind would not
// be enough. The failing rows are a child and a top-level row, and the plain row C comes after
// both, which shows that the deletion carries on at each level.
TEST(TreeItems, AFailingEditorDoesNotStopTheDeletion)
{
    struct Case
    {
        const char* what;
        std::function<void()> fail;
    } const cases[] = {
        {"a standard exception", [] { throw std::runtime_error("editor window"); }},
        {"a framework exception, thrown by pointer", [] { AfxThrowMemoryException(); }},
        {"anything else", [] { throw 7; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        OptionTreeHost host(300, 200, 0);
        RecordingItem* a = host.Add(L"A");
        host.Tree().InsertItem(new FailingEditorItem(L"A1", c.fail), a);
        host.Tree().InsertItem(new FailingEditorItem(L"B", c.fail));
        host.Add(L"C");
        RecordingItem::Log().clear();

        host.Tree().DeleteAllItems();

        const std::vector<std::wstring> log = {L"DestroyEditor A1", L"delete A1", L"DestroyEditor A", L"delete A",
                                               L"DestroyEditor B",  L"delete B",  L"DestroyEditor C", L"delete C"};
        EXPECT_EQ(RecordingItem::Log(), log);
        EXPECT_EQ(host.Tree().GetRootItem()->GetFirstChild(), nullptr);
    }
}

// Removing the middle row has to join its neighbours, and removing the first one has to move the
// parent's first-child link. B is given a child so that a whole subtree is unlinked and not just a
// leaf.
TEST(TreeItems, DeletingASubtreeUnlinksItFromItsSiblings)
{
    OptionTreeHost host(300, 200, 0);
    RecordingItem* a = host.Add(L"A");
    RecordingItem* b = host.Add(L"B");
    RecordingItem* c = host.Add(L"C");
    host.Add(L"B1", b);
    host.Tree().DeleteItem(b);
    EXPECT_EQ(a->GetNextSibling(), c);
    host.Tree().DeleteItem(a);
    EXPECT_EQ(host.Tree().GetRootItem()->GetFirstChild(), c);
    // ContainsItem is asked here about a row that has already been deleted.
    EXPECT_FALSE(host.Tree().ContainsItem(a));
    EXPECT_TRUE(host.Tree().ContainsItem(c));
}

// The focus becomes null silently: the owner hears of the deletion and gets no OTN_FOCUSCHANGED
// for it.
TEST(TreeItems, DeletingTheFocusedItemClearsTheFocusWithoutNotifying)
{
    OptionTreeHost host(300, 200, 0);
    RecordingItem* a = host.Add(L"A");
    host.Tree().SetFocusItem(a);
    host.ClearNotifications();
    host.Tree().DeleteItem(a);
    EXPECT_EQ(host.Tree().GetFocusItem(), nullptr);
    EXPECT_EQ(Codes(host.GetCodeItems()), std::vector<int>{OTN_ITEMDELETED});
}

TEST(TreeItems, DeletedRowsNeverStayInTheVisibleList)
{
    // Deleting a row with children repaints after each child, which lists the row again while it is
    // still linked; it must be gone from the list when it is freed.
    OptionTreeHost host(300, 200, 0);
    RecordingItem* top = host.Add(L"Top", nullptr, true);
    RecordingItem* parent = host.Add(L"Parent", top, true);
    host.Add(L"c1", parent);
    host.Add(L"c2", parent);
    RecordingItem* after = host.Add(L"After", top);
    host.Tree().DeleteItem(parent);
    EXPECT_FALSE(host.Tree().IsInVisibleList(parent));
    // The point is in the second row slot, y 21 to 41, where Parent was drawn before the deletion.
    EXPECT_NE(host.Tree().ItemFromPoint(POINT{50, kRow + 5}), parent);
    COptionTree::RepaintWindow(host.Tree());
    EXPECT_EQ(host.Tree().ItemFromPoint(POINT{50, kRow + 5}), after);
    EXPECT_TRUE(CSpoiltMemory::AllKeptUntouched());
}

// Focus moves follow the visible list of the last paint. Once B is gone and nothing has repainted,
// A has no usable next row, so the move returns null and the focus stays on A.
TEST(TreeItems, FocusMoveAfterADeletionNeverReachesTheDeletedRow)
{
    OptionTreeHost host(300, 200, 0);
    RecordingItem* top = host.Add(L"Top", nullptr, true);
    RecordingItem* a = host.Add(L"A", top);
    RecordingItem* b = host.Add(L"B", top);
    host.Tree().SetFocusItem(a);
    host.Tree().DeleteItem(b);  // a leaf without focus: no repaint, A's link still names B
    EXPECT_EQ(host.Tree().MoveFocusToNext(), nullptr);
    EXPECT_EQ(host.Tree().GetFocusItem(), a);
    EXPECT_TRUE(CSpoiltMemory::AllKeptUntouched());
}

// The cost of one update is measured first and then compared, because the test does not assume
// that an update paints a row exactly once.
TEST(TreeItems, DeletingASubtreeUpdatesThePictureOnceWhenItIsDone)
{
    OptionTreeHost host(300, 200, 0);
    RecordingItem* top = host.Add(L"Top", nullptr, true);
    RecordingItem* category = host.Add(L"Category", top, true);
    for (int i = 0; i < 5; ++i)
        host.Add(L"child", category);
    // This row stands below the deleted subtree, so it is painted in each update and its counter
    // stands for the number of updates.
    RecordingItem* after = host.Add(L"After", top);
    after->paintValueCalls = 0;
    host.Tree().UpdateScrollAndRepaint();
    const int paintsOfOneUpdate = after->paintValueCalls;
    ASSERT_GT(paintsOfOneUpdate, 0);

    after->paintValueCalls = 0;
    host.Tree().DeleteItem(category);
    EXPECT_EQ(after->paintValueCalls, paintsOfOneUpdate) << "one update for the subtree, not one per row";
    EXPECT_EQ(host.Tree().ItemFromPoint(POINT{50, kRow + 5}), after) << "the rows below moved up at once";
    // After the deletion just Top is above it, so it moves up from 7 * 21 = 147 to 21.
    EXPECT_EQ(after->GetLocation()->y, kRow);
}

// It follows the sibling links and not the visible list, so it also shows the order of rows that
// are not painted.
std::vector<std::wstring> ChildLabels(const COptionTreeItem* parent)
{
    std::vector<std::wstring> labels;
    for (const COptionTreeItem* child = parent->GetFirstChild(); child; child = child->GetNextSibling())
        labels.push_back(static_cast<LPCWSTR>(child->GetLabel()));
    return labels;
}

// Rows go after the last child of their parent, whichever row was inserted last and whether it is still there.
TEST(TreeItems, EachInsertionAppendsToItsParentAfterInsertionsElsewhereAndDeletions)
{
    // The children of P are a, b; then c is added, b goes, d and e are added, e goes and f is
    // added, which leaves a, c, d, f. The steps cover the ways in which the row inserted last can
    // be a wrong place to append: it can belong to another parent, or be deleted.
    OptionTreeHost host(300, 200, 0);
    COptionTree& tree = host.Tree();
    RecordingItem* p = host.Add(L"P");
    RecordingItem* q = host.Add(L"Q");
    host.Add(L"a", p);
    RecordingItem* b = host.Add(L"b", p);
    host.Add(L"x", q);
    // The row inserted last is x, a child of Q, so c must find the end of P's children by itself.
    host.Add(L"c", p);  // after another parent's row
    tree.DeleteItem(b);
    host.Add(L"d", p);
    RecordingItem* e = host.Add(L"e", p);
    tree.DeleteItem(e);  // the row inserted last is gone
    host.Add(L"f", p);
    host.Add(L"y", q);

    EXPECT_EQ(ChildLabels(p), (std::vector<std::wstring>{L"a", L"c", L"d", L"f"}));
    EXPECT_EQ(ChildLabels(q), (std::vector<std::wstring>{L"x", L"y"}));
    EXPECT_EQ(ChildLabels(tree.GetRootItem()), (std::vector<std::wstring>{L"P", L"Q"}));
}

// The maximum of the vertical range is the height of the shown rows in pixels, which makes it a
// quick check that the range has been updated.
int ScrollMaximum(const OptionTreeHost& host)
{
    SCROLLINFO info = {sizeof(info), SIF_RANGE};
    ::GetScrollInfo(host.RowWindow(), SB_VERT, &info);
    return info.nMax;
}

// Both effects of an insertion, the scroll range and the paint, must wait for the outermost batch.
// The starting range is 2 * 21 = 42; it stays there during the batch, becomes 6 * 21 = 126 at its
// end, and 147 after the single insertion that follows.
TEST(TreeItems, InsertionsOfABatchUpdateTheScrollRangeAndThePictureOnceWhenTheOutermostBatchEnds)
{
    OptionTreeHost host(300, 200, 0);
    RecordingItem* top = host.Add(L"Top", nullptr, true);
    RecordingItem* first = host.Add(L"First", top);
    first->paintValueCalls = 0;
    host.Tree().UpdateScrollAndRepaint();
    const int paintsOfOneUpdate = first->paintValueCalls;
    ASSERT_GT(paintsOfOneUpdate, 0);
    ASSERT_EQ(ScrollMaximum(host), 2 * kRow);

    constexpr int kInserted = 4;  // still no scroll bar, whose coming would resize the rows
    first->paintValueCalls = 0;
    {
        const COptionTree::CInsertionBatch outer(host.Tree());
        {
            // This one ends at the inner brace, while the outer batch is still open. The two
            // checks after that brace show that the end of a nested batch updates nothing.
            const COptionTree::CInsertionBatch inner(host.Tree());
            for (int i = 0; i < kInserted; ++i)
                host.Tree().InsertItem(new RecordingItem(L"row"), top);
        }
        EXPECT_EQ(first->paintValueCalls, 0) << "nothing is painted while a batch is open";
        EXPECT_EQ(ScrollMaximum(host), 2 * kRow);
    }
    EXPECT_EQ(first->paintValueCalls, paintsOfOneUpdate) << "one update for the batch, not one per row";
    EXPECT_EQ(ScrollMaximum(host), (2 + kInserted) * kRow);

    first->paintValueCalls = 0;
    // With both batches gone the tree is back to updating on each insertion, so a batch leaves no
    // lasting state behind.
    host.Tree().InsertItem(new RecordingItem(L"alone"), top);
    EXPECT_GT(first->paintValueCalls, 0) << "an insertion outside a batch updates at once";
    EXPECT_EQ(ScrollMaximum(host), (3 + kInserted) * kRow);
}

// Every instance lives at the same address, as a row allocated where a deleted one was.
class ReusedAddressItem : public COptionTreeItem
{
public:
    // Both operators work on one static buffer and delete gives nothing back, so at most one
    // instance may exist at a time; a second would be built on top of the first.
    static void* operator new(size_t size);
    static void operator delete(void*, size_t) {}
};

// An array of unsigned char has no alignment of its own that would suit the class, so it is stated
// here.
alignas(ReusedAddressItem) unsigned char g_reusedAddress[sizeof(ReusedAddressItem)];

void* ReusedAddressItem::operator new(size_t size)
{
    return size <= sizeof(g_reusedAddress) ? g_reusedAddress : ::operator new(size);
}

// A pointer comparison cannot tell the two rows apart, so CRowWatch must notice the deletion in
// another way: the watch made for the first row stays dead, while one made for the second row is
// alive at the same address.
TEST(TreeItems, ARowInsertedWhereADeletedOneWasIsNotTakenForIt)
{
    OptionTreeHost host(300, 200, 0);
    COptionTree& tree = host.Tree();
    COptionTreeItem* deleted = tree.InsertItem(new ReusedAddressItem);
    const CRowWatch watch(tree, deleted);
    tree.DeleteItem(deleted);
    COptionTreeItem* inserted = tree.InsertItem(new ReusedAddressItem);
    // If the address had not been reused, the checks below would pass without testing anything.
    ASSERT_EQ(inserted, deleted);
    EXPECT_FALSE(watch.IsAlive());
    EXPECT_TRUE(CRowWatch(tree, inserted).IsAlive());
    tree.DeleteItem(inserted);
}

// Refusing A skips A1 but not its sibling B, and the walk as a whole returns FALSE because one row
// refused. A walk from the root does not pass the root itself to the callback, while the list
// starts with A, the first real row.
TEST(TreeItems, WalkSkipsTheDescendantsOfARefusedItemOnly)
{
    OptionTreeHost host(300, 200, 0);
    RecordingItem* a = host.Add(L"A");
    host.Add(L"A1", a);
    RecordingItem* b = host.Add(L"B");
    host.Add(L"B1", b);
    std::vector<std::wstring> visited;
    struct Walk
    {
        // A plain function pointer cannot carry state, so the vector travels through the LPARAM.
        static BOOL Visit(COptionTree*, COptionTreeItem* item, LPARAM param)
        {
            auto* seen = reinterpret_cast<std::vector<std::wstring>*>(param);
            seen->push_back(static_cast<LPCTSTR>(item->GetLabel()));
            return item->GetLabel() != _T("A");
        }
    };
    COptionTree& tree = host.Tree();
    EXPECT_FALSE(tree.WalkSubtree(tree.GetRootItem(), Walk::Visit, reinterpret_cast<LPARAM>(&visited)));
    EXPECT_EQ(visited, (std::vector<std::wstring>{L"A", L"B", L"B1"}));
    // Started at B, the walk meets no refusal and returns TRUE. A null start or a null callback
    // returns FALSE, the same as a refusal.
    EXPECT_TRUE(tree.WalkSubtree(b, Walk::Visit, reinterpret_cast<LPARAM>(&visited)));
    EXPECT_FALSE(tree.WalkSubtree(nullptr, Walk::Visit, 0));
    EXPECT_FALSE(tree.WalkSubtree(b, nullptr, 0));
}

// The codes that pass are not one unbroken range: -1104 lies between delivered ones and is still
// held back, as are the values just outside, -1100 and -1111, and the mouse notifications.
TEST(TreeNotify, OnlyTheTreeCodesReachTheOwner)
{
    OptionTreeHost host(300, 200, 0);
    struct Case
    {
        int code;
        bool delivered;
    } const cases[] = {{-1100, false}, {OTN_ITEMINSERTED, true}, {OTN_ITEMDELETED, true}, {-1103, true},
                       {-1104, false}, {OTN_ITEMCOMMITTED, true}, {-1106, true},          {OTN_FOCUSCHANGED, true},
                       {OTN_ITEMEXPANDING, true}, {OTN_SPLITTERDRAG, true}, {OTN_EDITSTARTING, true},
                       {-1111, false}, {static_cast<int>(NM_CLICK), false}, {static_cast<int>(NM_DBLCLK), false}};
    for (const Case& c : cases)
    {
        host.ClearNotifications();
        // The owner is set to answer 7, so a result of 7 shows that the answer travels back, and 0
        // shows that the message was not sent.
        host.SetAnswer(c.code, 7);
        EXPECT_EQ(host.Tree().NotifyOwner(c.code, nullptr), c.delivered ? 7 : 0) << c.code;
        EXPECT_EQ(host.GetNotifications().size(), c.delivered ? 1u : 0u) << c.code;
    }
}

// The host would answer 1 if it were reached, so each 0 means that nothing was sent. The cases are
// a switch value other than TRUE, a null receiver, a CWnd without a window, and a tree that has no
// window of its own.
TEST(TreeNotify, NothingIsSentWhenSwitchedOffOrWithoutReceiver)
{
    OptionTreeHost host(300, 200, 0);
    COptionTree& tree = host.Tree();
    host.SetAnswer(OTN_ITEMEXPANDING, 1);
    tree.SetNotifyTarget(2, &host.HostWnd());  // only exactly TRUE switches on
    EXPECT_EQ(tree.NotifyOwner(OTN_ITEMEXPANDING, nullptr), 0);
    tree.SetNotifyTarget(TRUE, nullptr);
    EXPECT_EQ(tree.NotifyOwner(OTN_ITEMEXPANDING, nullptr), 0);
    CWnd gone;
    tree.SetNotifyTarget(TRUE, &gone);
    EXPECT_EQ(tree.NotifyOwner(OTN_ITEMEXPANDING, nullptr), 0);
    EXPECT_TRUE(host.GetNotifications().empty());

    COptionTree windowless;
    EXPECT_EQ(windowless.NotifyOwner(OTN_ITEMEXPANDING, nullptr), 0);
}

// Focus moves

class FocusMoves : public ::testing::Test
{
protected:
    // The rows are expanded and painted at the end, because focus moves go by the visible list and
    // would find it out of date otherwise.
    FocusMoves() : host(300, 200, 0)
    {
        top = host.Add(L"Top");
        r1 = host.Add(L"r1", top);
        r2 = host.Add(L"r2", top);
        r3 = host.Add(L"r3", top);
        top->SetExpanded(TRUE);
        host.Tree().UpdateScrollAndRepaint();
    }

    OptionTreeHost host;
    RecordingItem* top;
    RecordingItem* r1;
    RecordingItem* r2;
    RecordingItem* r3;
};

// The moves share a set of rules. Without focus, next starts at the first row and previous at the
// last. At either end the move returns null, keeps the focus and notifies nobody. On an empty list
// MoveFocusToFirst clears the focus, whereas MoveFocusToLast leaves it alone.
TEST_F(FocusMoves, MovesAtTheEndsOfTheList)
{
    using Move = COptionTreeItem* (COptionTree::*)();
    struct Case
    {
        const char* what;
        RecordingItem* focusBefore;
        Move move;
        bool emptyList;
        RecordingItem* returned;
        RecordingItem* focusAfter;
        bool notifies;
    };
    const Case cases[] = {
        {"next without focus takes the first row", nullptr, &COptionTree::MoveFocusToNext, false, top, top, true},
        {"next on the last row stays", r3, &COptionTree::MoveFocusToNext, false, nullptr, r3, false},
        {"previous without focus takes the last row", nullptr, &COptionTree::MoveFocusToPrevious, false, r3, r3,
         true},
        {"previous on the first row stays", top, &COptionTree::MoveFocusToPrevious, false, nullptr, top, false},
        {"next in the middle", r1, &COptionTree::MoveFocusToNext, false, r2, r2, true},
        {"last", r1, &COptionTree::MoveFocusToLast, false, r3, r3, true},
        {"first on an empty list clears the focus", r2, &COptionTree::MoveFocusToFirst, true, nullptr, nullptr,
         true},
        {"first on an empty list without focus", nullptr, &COptionTree::MoveFocusToFirst, true, nullptr, nullptr,
         false},
        {"last on an empty list changes nothing", r2, &COptionTree::MoveFocusToLast, true, nullptr, r2, false},
    };
    COptionTree& tree = host.Tree();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The cases share one tree, and an earlier case may have emptied the visible list; this
        // fills it again.
        host.Tree().UpdateScrollAndRepaint();
        tree.SelectSubtree(nullptr, FALSE);
        // The focus is set while the list is still complete, and before the notifications are
        // cleared, as setting it may notify too.
        tree.SetFocusItem(c.focusBefore);
        r1->Select(TRUE);  // a stray selection that a completed move takes away
        if (c.emptyList)
            tree.ClearVisibleList();
        host.ClearNotifications();

        EXPECT_EQ((tree.*c.move)(), c.returned);
        EXPECT_EQ(tree.GetFocusItem(), c.focusAfter);
        if (c.notifies)
            EXPECT_EQ(host.GetCodeItems(), (std::vector<Notification>{{OTN_FOCUSCHANGED, c.focusAfter}}));
        else
            EXPECT_TRUE(host.GetNotifications().empty());
        // The selection is also checked where the focus stays at an end of the list: the stray
        // selection of r1 must be gone there as well, and the focused row must be the one
        // selected.
        if (c.focusAfter != nullptr && !c.emptyList)
        {
            for (RecordingItem* row : {top, r1, r2, r3})
                EXPECT_EQ(row->selected, row == c.focusAfter) << std::string(row->name.begin(), row->name.end());
        }
    }
}

// Scrolling rows into view

class LongTree : public ::testing::Test
{
protected:
    // With the top row this makes 41 rows, or 861 pixels, in a window of 300, so the largest
    // offset is 561. The tests below work with these numbers.
    static constexpr int kRows = 40;
    static constexpr int kHeight = 300;

    LongTree() : host(400, kHeight, 0)
    {
        top = host.Add(L"Top");
        for (int i = 0; i < kRows; ++i)
            rows.push_back(host.Add((L"row " + std::to_wstring(i)).c_str(), top));
        top->SetExpanded(TRUE);
        // The locations of the rows come from painting, and the tests read them, so the expanded
        // tree is painted once before they start.
        host.Tree().UpdateScrollAndRepaint();
    }

    int Total() const { return (kRows + 1) * kRow; }
    // The bottom of the last row on the bottom edge of the window.
    int MaxOffset() const { return Total() - kHeight; }

    OptionTreeHost host;
    RecordingItem* top;
    std::vector<RecordingItem*> rows;
};

// Row 30 lies at 651, so the offset becomes 651 - 300 + 42 = 393 and the row appears at y 258,
// with one more row below it. For the last row, at 840, the same sum gives 582, which is cut to
// the maximum of 561.
TEST_F(LongTree, EnsureVisibleScrollsARowBelowTheWindowTwoRowsAboveTheBottom)
{
    RecordingItem* row = rows[30];  // content y 651
    host.Tree().EnsureVisible(row);
    EXPECT_EQ(host.ScrollOffset(), row->GetLocation()->y - kHeight + 2 * kRow);
    EXPECT_EQ(::GetFocus(), host.RowWindow()) << "scrolling takes the keyboard focus";

    host.Tree().EnsureVisible(rows.back());
    EXPECT_EQ(host.ScrollOffset(), MaxOffset()) << "nearer the bottom at the end of the rows";

    host.Tree().EnsureVisible(top);
    EXPECT_EQ(host.ScrollOffset(), 0) << "a row above the window comes to the top";

    const int before = host.ScrollOffset();
    // This row lies at 84 and is whole in the window at offset 0, so nothing has to move.
    host.Tree().EnsureVisible(rows[3]);
    EXPECT_EQ(host.ScrollOffset(), before) << "a shown row does not scroll";
}

// These are the limits of what counts as shown: a row may touch the top or the bottom edge and
// still be whole. Each offset is chosen so that the row touches an edge exactly, where being wrong
// by one pixel would cause a scroll.
TEST_F(LongTree, EnsureVisibleLeavesARowShownWholeWhereItIs)
{
    // Whole division gives 300 / 21 = 14, so the index is 13. That row covers 294 to 315 and is
    // cut at 300. In the second case the offset is 15 * 21 - 300 = 15, which puts its end on the
    // edge.
    constexpr int kEdgeRow = kHeight / kRow - 1;  // the first row that the bottom edge cuts when not scrolled
    struct Case
    {
        const char* what;
        int offset;
        int row;  // index into rows, -1 for the top row
    } const cases[] = {
        {"the top row at the top edge", 0, -1},
        {"a row ending on the bottom edge", (kEdgeRow + 2) * kRow - kHeight, kEdgeRow},
        {"a row starting on the top edge", 5 * kRow, 4},
        {"the last row at the end of the range", Total() - kHeight, kRows - 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        host.Scroll(SB_THUMBTRACK, static_cast<UINT>(c.offset));
        // The scroll must not have been clamped, or the row would not lie where the case says.
        ASSERT_EQ(host.ScrollOffset(), c.offset);
        COptionTreeItem* row = c.row < 0 ? static_cast<COptionTreeItem*>(top) : rows[c.row];
        const int shownTop = row->GetLocation()->y - c.offset;
        ASSERT_GE(shownTop, 0);
        ASSERT_LE(shownTop + kRow, kHeight) << "shown whole";

        host.Tree().EnsureVisible(row);

        EXPECT_EQ(host.ScrollOffset(), c.offset);
    }
    // The same row as in the second case, without the 15 pixels that made it fit.
    host.Scroll(SB_THUMBTRACK, 0);
    host.Tree().EnsureVisible(rows[kEdgeRow]);
    EXPECT_GT(host.ScrollOffset(), 0) << "a row that the bottom edge cuts scrolls";
}

// Three rows above the leaf are expanded: Top, rows[0] and Category. Each of these expansions
// tells its whole subtree, so the leaf hears three times, while Top and rows[1] hear just of Top's
// own.
TEST_F(LongTree, EnsureVisibleExpandsEveryAncestor)
{
    RecordingItem* category = host.Add(L"Category", rows[0]);
    RecordingItem* leaf = host.Add(L"Leaf", category);
    RecordingItem* other = host.Add(L"Other");
    RecordingItem* otherChild = host.Add(L"Other child", other);
    // Collapsing the top row hides the leaf behind three collapsed ancestors, so EnsureVisible has
    // to open all of them before it can look for a position.
    top->SetExpanded(FALSE);
    host.Tree().UpdateScrollAndRepaint();
    ASSERT_FALSE(host.Tree().IsInVisibleList(leaf));
    // The set-up has already changed expansions, so the counters start again here.
    for (RecordingItem* row : {top, rows[1], leaf, other, otherChild})
        row->expandChangedCalls = 0;

    host.Tree().EnsureVisible(leaf);
    EXPECT_TRUE(top->IsExpanded());
    EXPECT_TRUE(rows[0]->IsExpanded());
    EXPECT_TRUE(category->IsExpanded());
    EXPECT_TRUE(host.Tree().IsInVisibleList(leaf));
    EXPECT_EQ(leaf->expandChangedCalls, 3) << "once for each ancestor below the root";
    EXPECT_EQ(top->expandChangedCalls + rows[1]->expandChangedCalls, 2) << "once, from the top-level row";
    EXPECT_EQ(other->expandChangedCalls + otherChild->expandChangedCalls, 0)
        << "the invisible root belongs to no tree, so expanding it tells no row";
    EXPECT_FALSE(other->IsExpanded());
    // The leaf ends up fourth, at 3 * 21 = 63, well inside the window.
    EXPECT_EQ(host.ScrollOffset(), 0) << "its row is already shown after the expansion";
}

// A line is one row, 21 pixels, and a page is the window height plus one, 301. From 500 a page
// down would give 801, which is cut to 561. Dragging moves the rows at once, so the final
// SB_THUMBPOSITION has nothing left to do and its position is ignored.
TEST_F(LongTree, ScrollMessagesMoveByLinesPagesAndThumbAndClamp)
{
    // A negative offset cannot be a real result, so -1 can stand for MaxOffset() in the table.
    constexpr int kToTheEnd = -1;
    struct Case
    {
        UINT code;
        UINT position;
        int start;
        int expected;
    } const cases[] = {
        {SB_LINEDOWN, 0, 0, kRow},
        {SB_LINEUP, 0, kRow, 0},
        {SB_LINEUP, 0, 0, 0},
        {SB_PAGEDOWN, 0, 0, kHeight + 1},
        {SB_PAGEUP, 0, kHeight + 1, 0},
        {SB_PAGEDOWN, 0, 500, kToTheEnd},
        {SB_THUMBTRACK, 123, 0, 123},
        {SB_THUMBTRACK, 5000, 0, kToTheEnd},
        {SB_THUMBPOSITION, 77, 50, 50},
        {SB_ENDSCROLL, 0, 50, 50},
    };
    for (const Case& c : cases)
    {
        const int expected = c.expected == kToTheEnd ? MaxOffset() : c.expected;
        // The start offset is set directly and the focus is put on the host window, so that both
        // the new offset and the focus in the row window can be credited to the scroll message.
        host.Tree().SetScrollOffset(c.start);
        ::SetFocus(host.GetHwnd());
        host.Scroll(c.code, c.position);
        EXPECT_EQ(host.ScrollOffset(), expected) << "code " << c.code << " position " << c.position;
        EXPECT_EQ(::GetFocus(), host.RowWindow());
        // The position of the bar must follow the offset, or the next drag would start from the
        // wrong place.
        SCROLLINFO info = {sizeof(info), SIF_POS};
        ::GetScrollInfo(host.RowWindow(), SB_VERT, &info);
        EXPECT_EQ(info.nPos, expected);
    }
}

// With five more rows the content is 966 pixels high and the end lies at 666. Collapsing takes the
// maximum back to 561 but leaves the offset at 666. A line up would give 645, still too far, so
// the result is 561.
TEST_F(LongTree, CollapsingAtTheEndKeepsTheOffsetUntilTheNextScroll)
{
    for (int i = 0; i < 5; ++i)
        host.Add(L"child", rows.back());
    rows.back()->SetExpanded(TRUE);
    host.Tree().UpdateScrollAndRepaint();
    const int end = Total() + 5 * kRow - kHeight;
    host.Scroll(SB_THUMBTRACK, static_cast<UINT>(end));
    ASSERT_EQ(host.ScrollOffset(), end);

    rows.back()->SetExpanded(FALSE);
    host.Tree().UpdateScrollAndRepaint();
    EXPECT_EQ(host.ScrollOffset(), end) << "still taller than the page: the offset stays";
    host.Scroll(SB_LINEUP);
    EXPECT_EQ(host.ScrollOffset(), MaxOffset()) << "the next scroll clamps";
}

// Fitting the splitter has to measure labels that the last paint did not draw. The column ends 5
// pixels after the widest label, and the rectangle of that label must be right too, although its
// row may be far outside the window.
TEST_F(LongTree, SplitterFitMeasuresTheLabelsOfRowsOutsideTheWindowAsDrawingWould)
{
    const std::wstring widest = L"The widest of the labels";
    constexpr int kTextLeft = COptionTreeItem::kMarginWidth + COptionTreeItem::kTextIndent;
    // If the label were already too wide for its column, drawing would shorten it and the
    // comparison would be with another text.
    ASSERT_LT(kTextLeft + NormalTextWidth(widest), kSplit) << "it fits its column";
    struct Case
    {
        const char* what;
        int row;
        int scrollTo;
    } const cases[] = {{"below the window", 35, 0}, {"above the window", 1, 20 * kRow}, {"on screen", 5, 0}};
    // Row 35 lies at 756, below a window of 300 at offset 0. Row 1 lies at 42, above the window
    // when it starts at 420. Row 5 lies at 126 and is on screen.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // This takes away the wide label of the case before, leaving one row that decides the
        // result.
        for (RecordingItem* row : rows)
            row->SetLabel(L"row");
        rows[c.row]->SetLabel(widest.c_str());
        host.Tree().SetSplitterPos(kSplit);
        host.Scroll(SB_THUMBTRACK, static_cast<UINT>(c.scrollTo));
        // The click must land on the splitter line of a lower row; at this height in the window
        // there is one at both scroll offsets.
        host.DoubleClick(kSplit, kRow * 3 + 5);
        EXPECT_EQ(host.Tree().GetSplitterPos(), kTextLeft + NormalTextWidth(widest) + 5);
        EXPECT_EQ(rows[c.row]->GetLabelTextRect().right, kTextLeft + NormalTextWidth(widest));
    }
}

// Collapsed, the tree is one row of 21 pixels and fits the window. The offset is then dropped at
// once, unlike in a tree that is still taller than the page, which keeps it until the next scroll.
TEST_F(LongTree, RowsShorterThanTheWindowResetTheOffset)
{
    host.Scroll(SB_THUMBTRACK, static_cast<UINT>(MaxOffset()));
    top->SetExpanded(FALSE);
    host.Tree().UpdateScrollAndRepaint();
    EXPECT_EQ(host.ScrollOffset(), 0);
    SCROLLINFO info = {sizeof(info), SIF_ALL};
    ::GetScrollInfo(host.RowWindow(), SB_VERT, &info);
    EXPECT_EQ(info.nMax, kRow);
    EXPECT_FALSE(::GetWindowLongW(host.RowWindow(), GWL_STYLE) & WS_VSCROLL) << "the bar is hidden";
}

// Splitter and hit tests

TEST(TreeSplitter, SetSplitterPosKeepsItInsideTheTree)
{
    // The splitter stays at least 16 pixels from either side: in a width of 200 it can be from 16
    // to 184. When the tree is too narrow for both limits, the right one wins, so a width of 20
    // gives 20 - 16 = 4. Without a window there is no width to compare with, and just the left
    // limit applies.
    struct Case
    {
        int treeWidth;  // 0: no window yet
        int x;
        int expected;
    } const cases[] = {
        {0, 5, 16}, {0, 500, 500}, {200, 5, 16}, {200, 500, 184}, {200, 100, 100}, {20, 10, 4},
    };
    for (const Case& c : cases)
    {
        // One of these two owns the tree of a case, and the plain pointer below is used whichever
        // it is.
        std::unique_ptr<OptionTreeHost> host;
        std::unique_ptr<COptionTree> windowless;
        COptionTree* tree = nullptr;
        if (c.treeWidth == 0)
        {
            windowless = std::make_unique<COptionTree>();
            tree = windowless.get();
        }
        else
        {
            host = std::make_unique<OptionTreeHost>(c.treeWidth, 100, 0);
            tree = &host->Tree();
        }
        tree->SetSplitterPos(c.x);
        EXPECT_EQ(tree->GetSplitterPos(), c.expected) << "width " << c.treeWidth << " x " << c.x;
    }
}

// On lower rows the splitter takes 5 pixels on either side of its line, 11 in all. On the
// top-level row the same band belongs to the label, and the value begins at the sixth pixel. The
// box of Category starts at 21 + 5 = 26 and answers up to 33. Leaf has no children, so its margin
// counts as label.
TEST(TreeHitTest, SplitterBandBoxesLabelsAndValues)
{
    OptionTreeHost host(400, 300, 0);
    RecordingItem* top = host.Add(L"Top");
    RecordingItem* category = host.Add(L"Category", top);  // y 21
    host.Add(L"Leaf", category);                          // y 42
    top->SetExpanded(TRUE);
    category->SetExpanded(TRUE);
    host.Tree().UpdateScrollAndRepaint();

    struct Case
    {
        int x;
        int y;
        int expected;
    } const cases[] = {
        {kSplit - 6, 50, OTHT_LABEL},      {kSplit - 5, 50, OTHT_SPLITTER}, {kSplit, 50, OTHT_SPLITTER},
        {kSplit + 5, 50, OTHT_SPLITTER},   {kSplit + 6, 50, OTHT_VALUE},    {kSplit - 5, 10, OTHT_LABEL},
        {kSplit + 5, 10, OTHT_LABEL},      {kSplit + 6, 10, OTHT_VALUE},    {4, 26, OTHT_EXPANDBOX},
        {11, 33, OTHT_EXPANDBOX},          {12, 26, OTHT_LABEL},            {3, 26, OTHT_LABEL},
        {8, 10, OTHT_EXPANDBOX},           {8, 47, OTHT_LABEL},             {100, 63, OTHT_NOWHERE},
        {100, 250, OTHT_NOWHERE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(host.Tree().HitTest(POINT{c.x, c.y}), c.expected) << c.x << ", " << c.y;
}

// The offset is 3 * 21 + 4 = 67. The third category covers content 63 to 83, so it shows from y 0
// to 16, and y 17 is content 84, the first pixel of the next one. The box test adds 5 to that, so
// the box has to be found in content coordinates too.
TEST(TreeHitTest, ScrolledRowsAreFoundInContentCoordinates)
{
    OptionTreeHost host(400, 100, 0);
    RecordingItem* top = host.Add(L"Top");
    std::vector<RecordingItem*> categories;
    for (int i = 0; i < 10; ++i)
    {
        categories.push_back(host.Add(L"Category", top));
        // The leaves stay hidden, but without them the categories would have no expand box.
        host.Add(L"Leaf", categories.back());
    }
    top->SetExpanded(TRUE);
    host.Tree().UpdateScrollAndRepaint();
    host.Scroll(SB_THUMBTRACK, 3 * kRow + 4);
    EXPECT_EQ(host.Tree().ItemFromPoint(POINT{50, 0}), categories[2]);
    EXPECT_EQ(host.Tree().ItemFromPoint(POINT{50, kRow - 5}), categories[2]);
    EXPECT_EQ(host.Tree().ItemFromPoint(POINT{50, kRow - 4}), categories[3]);
    EXPECT_EQ(host.Tree().HitTest(POINT{6, kRow - 4 + COptionTreeItem::kExpandBoxTop}), OTHT_EXPANDBOX);
}

// Fonts, pane and row-window background

bool ScreenHasFontFamily(const wchar_t* family)
{
    struct Probe
    {
        static int CALLBACK Found(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM) { return 0; }
    };
    const HDC screen = ::GetDC(nullptr);
    const bool found = ::EnumFontFamiliesW(screen, family, Probe::Found, 0) == 0;
    ::ReleaseDC(nullptr, screen);
    return found;
}

// The fonts belong to the class and not to one tree. A colour change sent to one of the two trees
// replaces them for both, so a font pointer or handle must not be kept across such a message.
TEST(TreeFonts, SharedFontsComeFromTheMenuFontAndAreRebuiltForEveryTree)
{
    OptionTreeHost first(200, 100, 0);
    OptionTreeHost second(200, 100, 0);
    LOGFONT normal = {};
    LOGFONT bold = {};
    COptionTree::GetNormalFont()->GetLogFont(&normal);
    COptionTree::GetBoldFont()->GetLogFont(&bold);
    // The menu font is ANSI here: Tahoma when the system has it, otherwise the old dialog face.
    EXPECT_STREQ(normal.lfFaceName, ScreenHasFontFamily(L"Tahoma") ? L"Tahoma" : L"MS Sans Serif");
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = 500;
    // The size in the structure and the size in the call have to agree.
    ASSERT_TRUE(::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, 500, &metrics, 0));
    EXPECT_EQ(normal.lfHeight, metrics.lfMenuFont.lfHeight);
    EXPECT_EQ(bold.lfWeight, FW_BOLD);
    // The bold font differs from the normal one in weight and not in size, so both kinds of text
    // fit the same row height.
    EXPECT_EQ(bold.lfHeight, normal.lfHeight);

    // Just the handle value is kept. After the message the object behind it is gone, which
    // GetObjectType reports as 0.
    const HGDIOBJ oldNormal = COptionTree::GetNormalFont()->GetSafeHandle();
    ::SendMessageW(first.Tree().GetSafeHwnd(), WM_SYSCOLORCHANGE, 0, 0);
    const HGDIOBJ newNormal = COptionTree::GetNormalFont()->GetSafeHandle();
    EXPECT_NE(newNormal, nullptr);
    EXPECT_NE(newNormal, oldNormal);
    EXPECT_EQ(::GetObjectType(oldNormal), 0u) << "the old font is released";
    EXPECT_EQ(::GetObjectType(newNormal), static_cast<DWORD>(OBJ_FONT));
}

// The rectangle starts in screen coordinates. A RECT is laid out as two points, so MapWindowPoints
// can convert both corners in one call.
RECT RectInTree(HWND child, HWND tree)
{
    RECT rect = {};
    ::GetWindowRect(child, &rect);
    ::MapWindowPoints(nullptr, tree, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// With the pane, a height of 300 leaves 250 for the rows; without it the rows take everything and
// the pane window exists but is hidden.
TEST(TreeLayout, PaneTakesTheBottomFiftyPixels)
{
    struct Case
    {
        UINT options;
        RECT rows;
        bool paneVisible;
    } const cases[] = {{OTO_INFOPANE, {0, 0, 400, 250}, true}, {0, {0, 0, 400, 300}, false}};
    for (const Case& c : cases)
    {
        OptionTreeHost host(400, 300, c.options);
        const RECT rows = RectInTree(host.RowWindow(), host.Tree().GetSafeHwnd());
        EXPECT_TRUE(::EqualRect(&rows, &c.rows)) << rows.left << "," << rows.top << "," << rows.right << ","
                                                 << rows.bottom;
        EXPECT_EQ(::IsWindowVisible(host.InfoPane()) ? true : false, c.paneVisible);
        EXPECT_EQ(::GetDlgCtrlID(host.RowWindow()), static_cast<int>(COptionTree::kListWindowId));
    }
}

// At 200 by 120 the rows get 0 to 70 and the pane 70 to 120. The splitter stood at 350, outside
// the new width, and nothing here sets it again: the resize alone has to bring it to 184.
TEST(TreeLayout, ResizingTheTreeMovesItsChildrenAndPullsTheSplitterIn)
{
    OptionTreeHost host(400, 300, OTO_INFOPANE);
    const HWND tree = host.Tree().GetSafeHwnd();
    host.Tree().SetSplitterPos(350);
    // The position must be accepted at the old width, or its later change would prove nothing.
    ASSERT_EQ(host.Tree().GetSplitterPos(), 350);

    ::MoveWindow(tree, 0, 0, 200, 120, TRUE);
    const RECT rows = RectInTree(host.RowWindow(), tree);
    const RECT pane = RectInTree(host.InfoPane(), tree);
    const RECT expectedRows = {0, 0, 200, 70};
    const RECT expectedPane = {0, 70, 200, 120};
    EXPECT_TRUE(::EqualRect(&rows, &expectedRows));
    EXPECT_TRUE(::EqualRect(&pane, &expectedPane));
    EXPECT_EQ(host.Tree().GetSplitterPos(), 200 - 16) << "the row window's resize re-applies the limits";
}

// Title and description are searched for in two separate strips, by counting pixels in the
// expected ink. A focused row supplies the texts; without one the placeholder is shown if its
// option is set, and otherwise both strips stay empty.
TEST(TreePane, ShowsFocusedTextsOrThePlaceholder)
{
    const RECT title = {4, 4, 396, 18};
    const RECT description = {4, 20, 396, 46};
    struct Case
    {
        const char* what;
        UINT options;
        bool focused;
        BOOL enabled;
        COLORREF ink;
        bool titleShown;
        bool descriptionShown;
    } const cases[] = {
        {"placeholder", OTO_INFOPANE | OTO_INFOPLACEHOLDER, false, TRUE, kText, true, true},
        {"placeholder, disabled", OTO_INFOPANE | OTO_INFOPLACEHOLDER, false, FALSE, kGray, true, true},
        {"no placeholder: only the frame", OTO_INFOPANE | OTO_SHADEDMARGIN | OTO_SHADEDTOPLEVEL, false, TRUE, kText,
         false, false},
        {"focused row", OTO_INFOPANE, true, TRUE, kText, true, true},
        {"focused row, disabled", OTO_INFOPANE, true, FALSE, kGray, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        OptionTreeHost host(400, 300, c.options);
        RecordingItem* row = host.Add(L"Exposure");
        row->SetDescription(L"How long the sensor collects light.");
        // The focus is set while the tree is still enabled, so the disabled cases differ from the
        // others in colour alone.
        if (c.focused)
            host.Tree().SetFocusItem(row);
        host.Tree().EnableWindow(c.enabled);
        COptionTree::RepaintWindow(host.Tree());
        EXPECT_EQ(host.CountPaneColor(title, c.ink) > 0, c.titleShown);
        EXPECT_EQ(host.CountPaneColor(description, c.ink) > 0, c.descriptionShown);
        // The other ink must be missing from the whole text area, which shows that title and
        // description change colour together.
        const COLORREF other = c.ink == kText ? kGray : kText;
        EXPECT_EQ(host.CountPaneColor(RECT{4, 4, 396, 46}, other), 0);
    }
}

// The samples are taken at y 250, far below the single row, so they show the background of the
// window and nothing that a row has drawn. The shading option changes the margin alone, while
// disabling the tree turns both sides grey.
TEST(TreeRowWindow, BackgroundMarginAndFrameFollowOptionsAndEnabledState)
{
    struct Case
    {
        UINT options;
        BOOL enabled;
        COLORREF margin;
        COLORREF rows;
    } const cases[] = {
        {0, TRUE, kWindow, kWindow},
        {OTO_SHADEDMARGIN, TRUE, kFace, kWindow},
        {0, FALSE, kFace, kFace},
    };
    for (const Case& c : cases)
    {
        OptionTreeHost host(400, 300, c.options);
        host.Add(L"Top");
        host.Tree().EnableWindow(c.enabled);
        COptionTree::RepaintWindow(host.Tree());
        EXPECT_EQ(host.RowPixel(8, 250), c.margin) << "options " << c.options << " enabled " << c.enabled;
        EXPECT_EQ(host.RowPixel(100, 250), c.rows);
        EXPECT_EQ(host.RowPixel(16, 250), kShadow) << "line at x 16";
        // The window is 400 pixels wide, so 399 is the outer and 398 the inner pixel of the frame
        // on the right.
        EXPECT_EQ(host.RowPixel(0, 250), kShadow) << "sunken edge, left";
        EXPECT_EQ(host.RowPixel(399, 250), kButtonHighlight) << "sunken edge, right";
        EXPECT_EQ(host.RowPixel(398, 250), kFace) << "2-pixel frame";
    }
}

// GetIconInfo returns the hot spot and also creates bitmaps that the caller must delete. For a
// monochrome cursor there is no colour bitmap, and the two 32-pixel masks stand one above the
// other in a single bitmap 64 pixels high.
TEST(TreeResources, SplitterCursorIsThirtyTwoPixelsWithItsHotSpotBetweenTheBars)
{
    const HCURSOR cursor = ::LoadCursorW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(COptionTreeList::kSplitterCursorId));
    ASSERT_NE(cursor, nullptr);
    ICONINFO info = {};
    ASSERT_TRUE(::GetIconInfo(cursor, &info));
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(info.xHotspot, 12u);
    EXPECT_EQ(info.yHotspot, 14u);
    EXPECT_EQ(info.hbmColor, nullptr) << "monochrome";
    BITMAP mask = {};
    ::GetObjectW(info.hbmMask, sizeof(mask), &mask);
    EXPECT_EQ(mask.bmWidth, 32);
    EXPECT_EQ(mask.bmHeight, 64) << "AND and XOR masks";
    ::DeleteObject(info.hbmMask);
}

// A very long tree, built once for its suite: rows first, the window afterwards, so that the build does not
// repaint after every insertion.

class TallTree : public ::testing::Test
{
protected:
    static constexpr int kCategories = 100;
    static constexpr int kLeaves = 99;
    static constexpr int kHeight = 400;
    // This gives 1 + 100 * 100 = 10,001 rows and a height of 210,021 pixels, beyond what 16 bits
    // can hold.
    static constexpr int kTotalRows = 1 + kCategories * (1 + kLeaves);
    static constexpr int kTotalHeight = kTotalRows * kRow;

    // The rows go in by InsertItem and not by Add, which would repaint each time. The window is
    // made when the tree is complete, so its first paint lists all rows at once.
    static void SetUpTestSuite()
    {
        host = new OptionTreeHost(400, kHeight, 0, false);
        COptionTree& tree = host->Tree();
        top = tree.InsertItem(new RecordingItem(L"Device"));
        for (int c = 0; c < kCategories; ++c)
        {
            COptionTreeItem* category = tree.InsertItem(new RecordingItem(L"Category"), top);
            // This is overwritten for each leaf, so it ends as the very last row of the tree.
            for (int l = 0; l < kLeaves; ++l)
                last = tree.InsertItem(new RecordingItem(L"Feature"), category);
            category->SetExpanded(TRUE);
        }
        top->SetExpanded(TRUE);
        host->CreateTreeWindow();
    }

    // The order matters for the running time: with the window still there, deleting the rows would
    // repaint again and again.
    static void TearDownTestSuite()
    {
        host->Tree().DestroyWindow();  // without a window the rows go without a repaint after each
        delete host;
        host = nullptr;
    }

    static int ClientHeight() { return host->RowClient().bottom; }

    // These are static because the tests of the suite share one tree. The scroll offset and the
    // counters stay as the test before left them, so each test sets what it depends on.
    static OptionTreeHost* host;
    static COptionTreeItem* top;
    static COptionTreeItem* last;
};

OptionTreeHost* TallTree::host = nullptr;
COptionTreeItem* TallTree::top = nullptr;
COptionTreeItem* TallTree::last = nullptr;

// The visible list must hold each of the 10,001 rows, not just those on screen, as focus moves and
// hit tests go by it.
TEST_F(TallTree, TenThousandExpandedRowsPaintHitTestAndScroll)
{
    COptionTree& tree = host->Tree();
    int listed = 0;
    for (COptionTreeItem* row = top; row != nullptr; row = row->GetNextVisible())
        ++listed;
    EXPECT_EQ(listed, kTotalRows);
    SCROLLINFO info = {sizeof(info), SIF_ALL};
    ::GetScrollInfo(host->RowWindow(), SB_VERT, &info);
    EXPECT_EQ(info.nMax, kTotalHeight);

    tree.EnsureVisible(last);
    EXPECT_EQ(host->ScrollOffset(), kTotalHeight - ClientHeight());
    // The location is in content coordinates; taking off the offset gives the place in the window.
    const int lastTop = last->GetLocation()->y - host->ScrollOffset();
    EXPECT_EQ(tree.ItemFromPoint(POINT{50, lastTop + 5}), last);
    EXPECT_EQ(tree.HitTest(POINT{300, lastTop + 5}), OTHT_VALUE);
    EXPECT_EQ(host->RowPixel(200, lastTop - 1), kShadow) << "grid line above the last row";
    EXPECT_EQ(host->RowPixel(200, lastTop + 5), kWindow);

    host->Scroll(SB_PAGEUP);
    // A page is one pixel more than the client height, as in the shorter tree.
    EXPECT_EQ(host->ScrollOffset(), kTotalHeight - ClientHeight() - (ClientHeight() + 1));
    host->Scroll(SB_THUMBTRACK, 40000);
    EXPECT_EQ(host->ScrollOffset(), 40000);
    // Whole division finds the start of the row at the top edge: 40000 / 21 is 1904, and 1904 * 21
    // = 39984.
    EXPECT_EQ(tree.ItemFromPoint(POINT{50, 0})->GetLocation()->y, 40000 / kRow * kRow);
}

// All rows are listed, but drawing a value is the costly part, so it must happen once for a row
// inside the painted strip and not at all for the others. The same check serves for a full paint
// and for the repaint of one row.
TEST_F(TallTree, OnlyTheRowsThatAPaintShowsDrawTheirValues)
{
    const HWND rows = host->RowWindow();
    // Row 1905 starts at 40005, so at 40007 its first 2 pixels are cut off. Such a row is partly
    // shown and still has to draw.
    host->Scroll(SB_THUMBTRACK, 40000 + 7);  // cuts rows at both edges
    const int scroll = host->ScrollOffset();
    const auto resetCounts = [&] {
        for (COptionTreeItem* row = top; row != nullptr; row = row->GetNextVisible())
            static_cast<RecordingItem*>(row)->paintValueCalls = 0;
    };
    // A row counts as shown when it overlaps the strip by at least one pixel; ending at its top or
    // starting at its bottom is not enough. Top-level rows are left out because they have no value
    // to paint.
    const auto expectDrawnExactly = [&](int fromY, int toY) {
        int drawn = 0;
        for (COptionTreeItem* row = top; row != nullptr; row = row->GetNextVisible())
        {
            const int y = row->GetLocation()->y - scroll;
            const bool shown = y + row->GetRowHeight() > fromY && y < toY && !row->IsTopLevel();
            const int calls = static_cast<RecordingItem*>(row)->paintValueCalls;
            // On failure this leaves the lambda alone, which avoids thousands of messages for one
            // mistake.
            ASSERT_EQ(calls, shown ? 1 : 0) << "row at content y " << row->GetLocation()->y;
            drawn += calls;
        }
        EXPECT_GT(drawn, 0);
    };

    // Scrolling has painted as well, so the counters are cleared after it and just before the
    // paint to be measured.
    resetCounts();
    COptionTree::RepaintWindow(*host->Tree().GetListWindow());
    expectDrawnExactly(0, ClientHeight());

    // A row's own repaint draws that row alone.
    const COptionTreeItem* row = host->Tree().ItemFromPoint(POINT{50, 100});
    ASSERT_NE(row, nullptr);
    // The rectangle is already in window coordinates. It ends one pixel above the next row, so
    // invalidating it touches no neighbour.
    RECT value = ValueRectOf(*row);
    resetCounts();
    ::InvalidateRect(rows, &value, FALSE);
    ::UpdateWindow(rows);
    expectDrawnExactly(value.top, value.bottom);
}

// The scroll message has room for just 16 bits of position, so reaching the lower part of this
// tree by dragging needs the full position from another source. The limit in the check, 2 * 65535
// = 131,070, cannot be reached with a cut-off value.
TEST_F(TallTree, DraggingTheThumbReachesRowsBeyondSixteenBitPositions)
{
    const HWND rows = host->RowWindow();
    host->Scroll(SB_THUMBTRACK, 0);
    SCROLLBARINFO bar = {};
    bar.cbSize = sizeof(bar);
    ASSERT_TRUE(::GetScrollBarInfo(rows, OBJID_VSCROLL, &bar));
    const int x = (bar.rcScrollBar.left + bar.rcScrollBar.right) / 2;
    // The thumb's place is given relative to the bar and the bar's in screen coordinates, so the
    // two are added to find the middle of the thumb.
    const int thumb = bar.rcScrollBar.top + (bar.xyThumbTop + bar.xyThumbBottom) / 2;
    // The target is just above the lower arrow button. It is converted to client coordinates
    // because the mouse move and release use those, while the press on the bar uses screen
    // coordinates.
    POINT end = {x, bar.rcScrollBar.bottom - bar.dxyLineButton - 2};
    ::ScreenToClient(rows, &end);

    // The bar's own tracking loop reads the queued moves once the press has started it.
    ::PostMessageW(rows, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(end.x, end.y));
    ::PostMessageW(rows, WM_LBUTTONUP, 0, MAKELPARAM(end.x, end.y));
    ::SendMessageW(rows, WM_NCLBUTTONDOWN, HTVSCROLL, MAKELPARAM(x, thumb));

    // By now the drag is over: the posted release ended the tracking loop, and with it the call
    // that started the drag.
    const int offset = host->ScrollOffset();
    EXPECT_GT(offset, 0xFFFF * 2) << "a thumb near the bottom of a 210,000-pixel tree";
    EXPECT_LE(offset, kTotalHeight - ClientHeight());
    SCROLLINFO info = {sizeof(info), SIF_POS};
    ::GetScrollInfo(rows, SB_VERT, &info);
    EXPECT_EQ(info.nPos, offset);
    const COptionTreeItem* first = host->Tree().ItemFromPoint(POINT{50, 0});
    ASSERT_NE(first, nullptr);
    // The row at the top edge has to contain the offset, which shows that drawing and hit testing
    // use the same full position as the scroll bar.
    EXPECT_LE(first->GetLocation()->y, offset);
    EXPECT_GT(first->GetLocation()->y + kRow, offset);
}
}  // namespace
