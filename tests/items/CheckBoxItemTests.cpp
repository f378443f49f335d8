// The check-box row: how it draws its node's state, how a click opens and toggles it, what a toggle writes,
// how node changes come back, and the commits that selection changes send.
#include "CAccessFaultWatch.h"
#include "CCheckBoxFixture.h"
#include "TSpoiltOnDelete.h"

#include <chrono>
#include <cstring>
#include <functional>
#include <future>

namespace
{
using CSpoiltOnDeleteCheckBox = TSpoiltOnDelete<COptionTreeItemCheckBox>;

// Checks drawing by comparing two canvases of equal size, one painted by the row or taken from the
// screen, the other drawn here from the expected look. The node map, the host and the click
// helpers come from the base fixture.
class CheckBoxItem : public CCheckBoxFixture
{
protected:
    static constexpr int kCanvasWidth = 140;
    // One less than the row height, which is also the height the resize test expects of a value
    // rectangle.
    static constexpr int kCanvasHeight = COptionTreeItem::kDefaultRowHeight - 1;

    GenApi::CBooleanPtr Node(const char* name) const { return GenApi::CBooleanPtr(m_map.GetNode(name)); }

    // The row's value as the design draws it: the flat box at (0, 3) and the text from 19 pixels on, or the
    // text alone from the left edge.
    static void DrawExpectedRow(CPixelCanvas& canvas, bool checked, UINT options, CFont* pFont, COLORREF color)
    {
        CDC* dc = canvas.GetDC();
        CRect text = canvas.GetRect();
        if (options & COptionTreeItemCheckBox::kOptionBox)
        {
            DrawBox(dc, 0, 3, DFCS_BUTTONCHECK | DFCS_FLAT | (checked ? DFCS_CHECKED : 0));
            text.left = 19;
        }
        if (options & COptionTreeCheckButton::kOptionStateText)
            DrawReferenceText(dc, text, StateText(checked), pFont, color, kStateTextFormat);
    }
    // Calls PaintValue directly on an off-screen canvas, so the result does not depend on what the
    // row window has painted so far.
    void ExpectRowDrawnAs(COptionTreeItemCheckBox* item, bool checked, UINT options, CFont* pFont, COLORREF color)
    {
        CPixelCanvas actual(kCanvasWidth, kCanvasHeight);
        CPixelCanvas expected(kCanvasWidth, kCanvasHeight);
        const CRect rect = actual.GetRect();
        item->PaintValue(actual.GetDC(), &rect);
        DrawExpectedRow(expected, checked, options, pFont, color);
        EXPECT_TRUE(actual.HasSamePixels(expected));
    }
    // The check window as the design draws it for a writable row of an enabled tree.
    void ExpectWindowShows(COptionTreeItemCheckBox* item, bool checked)
    {
        const CRect value = ValueRect(item);
        CPixelCanvas painted(value.Width(), value.Height());
        CPixelCanvas expected(value.Width(), value.Height());
        // This reads the screen, so the check window has to be open and painted by now.
        painted.CopyFrom(*item, POINT{0, 0});
        const CRect client = expected.GetRect();
        ::FillRect(expected.GetDC()->GetSafeHdc(), &client, ::GetSysColorBrush(COLOR_WINDOW));
        // The window's box lies one pixel right of and below the box that the closed row draws at
        // (0, 3), and its text starts at 20 instead of 19.
        DrawBox(expected.GetDC(), 1, 4, DFCS_BUTTONCHECK | (checked ? DFCS_CHECKED : 0));
        DrawReferenceText(expected.GetDC(), CRect(20, 0, client.right, client.bottom), StateText(checked),
                          COptionTree::GetNormalFont(), ::GetSysColor(COLOR_WINDOWTEXT), kStateTextFormat);
        EXPECT_TRUE(painted.HasSamePixels(expected));
    }
    // True when the row window's pending update rectangle contains the whole value rectangle. A
    // partial overlap makes the intersection smaller than the value rectangle and gives false.
    bool RowIsDirty(const COptionTreeItemCheckBox* item) const
    {
        CRect dirty;
        // FALSE keeps the query from sending an erase message, so asking does not change what is
        // being measured.
        if (!::GetUpdateRect(m_host->RowWindow(), &dirty, FALSE))
            return false;
        const CRect value = ValueRect(item);
        CRect covered;
        covered.IntersectRect(&dirty, &value);
        return covered == value;
    }
    // Writes from a thread of its own and waits for it without pumping this thread's messages; a writer
    // that cannot finish alone is let go by pumping, so that the test fails rather than hangs.
    bool WriteFromOtherThread(const char* name, bool value)
    {
        GenApi::CBooleanPtr node = Node(name);
        // The launch policy is needed: a deferred task would not start by itself, and wait_for
        // would never report it ready.
        auto writer = std::async(std::launch::async, [node, value] { node->SetValue(value); });
        // This wait dispatches no messages, so a writer that sends a message to a window of this
        // thread stays blocked until the ten seconds are over.
        const bool finishedAlone = writer.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
        // A future from std::async waits for its task when it is destroyed, so a blocked writer
        // has to be let go before this function returns.
        while (writer.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
            PumpMessages();
        return finishedAlone;
    }

    static CFont* Bold() { return COptionTree::GetBoldFont(); }
    static CFont* Normal() { return COptionTree::GetNormalFont(); }
    static COLORREF Grey() { return ::GetSysColor(COLOR_GRAYTEXT); }
    static COLORREF ValueColor() { return ::GetSysColor(COLOR_BTNTEXT); }

    void TearDown() override
    {
        // Enables the tree again even if a test ended while it was disabled.
        m_host->Tree().EnableWindow(TRUE);
        CCheckBoxFixture::TearDown();
    }
};

// One case of the drawing test: the node, access mode, tree state and options to set up, then the
// state, font weight and colour to expect.
struct RowLook
{
    const char* name;
    const char* node;  // ReverseX is false, ReverseY true
    GenApi::EAccessMode mode;
    bool treeEnabled;
    UINT options;
    bool checked;
    bool bold;
    bool grey;
};

constexpr UINT kBox = COptionTreeItemCheckBox::kOptionBox;
constexpr UINT kText = COptionTreeCheckButton::kOptionStateText;

// Bold follows writability alone, while grey also comes from a disabled tree. A writable row in a
// disabled tree is therefore bold and grey, and a read-only row normal and grey.
const RowLook kRowLooks[] = {
    {"true, writable", "ReverseY", GenApi::RW, true, kBox | kText, true, true, false},
    {"false, writable", "ReverseX", GenApi::RW, true, kBox | kText, false, true, false},
    {"true, tree disabled", "ReverseY", GenApi::RW, false, kBox | kText, true, true, true},
    {"false, tree disabled", "ReverseX", GenApi::RW, false, kBox | kText, false, true, true},
    {"true, read-only", "ReverseY", GenApi::RO, true, kBox | kText, true, false, true},
    {"false, read-only", "ReverseX", GenApi::RO, true, kBox | kText, false, false, true},
    {"box alone", "ReverseY", GenApi::RW, true, kBox, true, true, false},
    {"text alone from the left edge", "ReverseY", GenApi::RW, true, kText, true, true, false},
    // Never read: state 0, and not writable, so read-only.
    {"not available", "ReverseY", GenApi::NA, true, kBox | kText, false, false, true},
    // Never read either, but writable.
    {"write-only", "ReverseY", GenApi::WO, true, kBox | kText, false, true, false},
};

// Press and release are separate points, so a case can open the row in one place and let go in
// another.
struct ClickCase
{
    const char* name;
    CPoint press;    // from the value rectangle's top left corner
    CPoint release;  // likewise
    bool toggles;
};

// The cases mark the edges of the hit rectangle: a release at y 4 or y 17 toggles and one at y 3
// or y 18 does not, and column 1 toggles while column 0 does not.
const ClickCase kClicks[] = {
    {"middle of the box", CPoint(8, 10), CPoint(8, 10), true},
    {"box's top left pixel", CPoint(1, 4), CPoint(1, 4), true},
    {"on the text", CPoint(50, 10), CPoint(50, 10), true},
    {"last row of the box", CPoint(8, 17), CPoint(8, 17), true},
    {"top four rows", CPoint(8, 3), CPoint(8, 3), false},
    {"rows from 18 down", CPoint(8, 18), CPoint(8, 18), false},
    // A press there would start a splitter drag: the splitter's band reaches into the value column.
    {"release on the leftmost column", CPoint(8, 10), CPoint(0, 10), false},
};
}  // namespace

TEST_F(CheckBoxItem, RowDrawsTheNodesStateByAccessModeTreeStateAndOptions)
{
    for (const RowLook& look : kRowLooks)
    {
        SCOPED_TRACE(look.name);
        // Set before the row exists, so that its first refresh already meets this mode. Changing
        // an existing row to not available would leave its earlier state in place.
        m_map.SetAccessMode(look.node, look.mode);
        COptionTreeItemCheckBox* item = AddCheckBox(look.node, look.options);
        m_host->Tree().EnableWindow(look.treeEnabled);

        EXPECT_EQ(item->GetCheck(), look.checked ? TRUE : FALSE);
        ExpectRowDrawnAs(item, look.checked, look.options, look.bold ? Bold() : Normal(),
                         look.grey ? Grey() : ValueColor());

        // The cases share one host and one node map, so each undoes its tree state, row and access
        // mode before the next begins.
        m_host->Tree().EnableWindow(TRUE);
        m_host->Tree().DeleteItem(item);
        m_map.SetAccessMode(look.node, GenApi::RW);
    }
}

TEST_F(CheckBoxItem, CreateItemMakesOneHiddenCheckWindowInTheRowWindow)
{
    // This item is never inserted in a tree, so the test keeps ownership and deletes it itself.
    auto* orphan = new COptionTreeItemCheckBox(Node("ReverseX"));
    EXPECT_FALSE(orphan->CreateItem(0, kBoxAndText));  // no owner tree
    delete orphan;

    COptionTreeItemCheckBox* item = AddCheckBox("ReverseX");
    const HWND window = *item;
    EXPECT_EQ(::GetParent(window), m_host->RowWindow());
    EXPECT_EQ(static_cast<UINT>(::GetDlgCtrlID(window)), item->GetControlId());
    EXPECT_FALSE(IsOpen(item));
    // A second creation is refused and must leave the first window in place, which the handle
    // comparison confirms.
    EXPECT_FALSE(item->CreateItem(0, kBoxAndText));
    EXPECT_EQ(static_cast<HWND>(*item), window);
}

TEST_F(CheckBoxItem, PressOnTheValueColumnOpensAndItsReleaseTogglesInsideTheHitRectangle)
{
    COptionTreeItemCheckBox* item = AddCheckBox("ReverseX");
    for (const ClickCase& click : kClicks)
    {
        SCOPED_TRACE(click.name);
        m_host->ClickCategoryLabel();  // closes the row
        m_map.SetBoolean("ReverseX", false);
        // Cleared last, so that the calls made while preparing the case are not counted.
        m_map.ResetCallCounts();

        PressValue(item, click.press);
        ReleaseValue(item, click.release);

        // The row is open in every case, also where the release falls outside the hit rectangle:
        // opening belongs to the press, toggling to the release.
        EXPECT_TRUE(IsOpen(item));
        EXPECT_EQ(::GetFocus(), static_cast<HWND>(*item));
        EXPECT_EQ(Writes("ReverseX"), click.toggles ? 1 : 0);
        EXPECT_EQ(m_map.GetBoolean("ReverseX"), click.toggles);
        EXPECT_EQ(item->GetCheck(), click.toggles ? TRUE : FALSE);
    }
}

TEST_F(CheckBoxItem, ReleaseBeforeTheCheckWindowsFirstPaintOpensItWithoutToggling)
{
    COptionTreeItemCheckBox* item = AddCheckBox("ReverseX");
    // Clicks at x 40, level with the row, so that Enter finds it selected.
    m_host->Click(40, ValueRect(item).CenterPoint().y);
    const CPoint box(8, 10);

    // Enter opens the window without painting anything, unlike a press, after which the rows repaint.
    ::SendMessageW(m_host->RowWindow(), WM_KEYDOWN, VK_RETURN, 1);
    ReleaseValue(item, box);

    EXPECT_TRUE(IsOpen(item));
    EXPECT_EQ(Writes("ReverseX"), 0);
    // The first paint comes with the pumped messages. Until then the open window has let a release
    // pass without a write.
    PumpMessages();
    ReleaseValue(item, box);  // painted now: the next release toggles
    EXPECT_TRUE(m_map.GetBoolean("ReverseX"));
}

TEST_F(CheckBoxItem, DoubleClickOnTheRowTogglesTwice)
{
    COptionTreeItemCheckBox* item = AddCheckBox("ReverseX");
    const CPoint box(8, 10);
    PressValue(item, box);
    ReleaseValue(item, box);

    // The second press of the double click lands on the open check window, whose class asks for no double
    // clicks: the system delivers it as a plain press.
    EXPECT_EQ(::GetClassLongPtrW(*item, GCL_STYLE) & CS_DBLCLKS, 0u);
    // The same spot for the release, now counted from the value rectangle's corner, while the
    // press below uses the check window's own coordinates.
    const CPoint point = ValueRect(item).TopLeft() + box;
    ::SendMessageW(*item, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(box.x, box.y));
    ReleaseAt(point);

    // The two writes are true and then false, so the node ends where it began. The count is what
    // tells this from no toggle at all.
    EXPECT_EQ(Writes("ReverseX"), 2);
    EXPECT_FALSE(m_map.GetBoolean("ReverseX"));
    EXPECT_EQ(item->GetCheck(), FALSE);
    EXPECT_TRUE(IsOpen(item));
}

TEST_F(CheckBoxItem, ToggleOnlyWritesAndTheShownStateComesBackFromTheNode)
{
    // A camera that keeps TestPattern off whatever is written.
    m_map.OnWrite("TestPattern", [](GenApi::CMemoryNodeMap& map) { map.SetBoolean("TestPattern", false); });
    // ReverseX keeps what is written and TestPattern is forced back to false. A row that showed
    // the value it had sent, not the node's answer, would pass with the first and fail with the
    // second.
    for (const char* name : {"ReverseX", "TestPattern"})
    {
        SCOPED_TRACE(name);
        COptionTreeItemCheckBox* item = AddCheckBox(name);
        m_host->ClickCategoryLabel();  // the never-opened row's commit comes with this first selection change
        m_map.ResetCallCounts();
        m_host->ClearNotifications();

        ClickBox(item);

        // Compares the characters, since == on these pointers would compare addresses.
        const bool taken = std::strcmp(name, "ReverseX") == 0;
        EXPECT_EQ(Writes(name), 1);
        EXPECT_EQ(m_map.GetBoolean(name), taken);
        EXPECT_EQ(item->GetCheck(), taken ? TRUE : FALSE);
        ExpectWindowShows(item, taken);  // before any further message: the release painted it
        EXPECT_EQ(Commits(item), 0);     // the toggle is no commit
        m_host->Tree().DeleteItem(item);
    }
}

TEST_F(CheckBoxItem, RefusedWriteLeavesNodeAndShownStateAsTheyWere)
{
    COptionTreeItemCheckBox* item = AddCheckBox("ReverseY");
    m_host->ClickCategoryLabel();
    // ReverseY starts as true, so a row that changed its shown state before the write succeeded
    // would be caught showing false.
    m_map.InjectFault("ReverseY", GenApi::ENodeOperation::SetValue);
    m_host->ClearNotifications();

    ClickBox(item);

    EXPECT_TRUE(m_map.GetBoolean("ReverseY"));
    EXPECT_EQ(item->GetCheck(), TRUE);
    ExpectWindowShows(item, true);
    EXPECT_EQ(Commits(item), 0);
}

TEST_F(CheckBoxItem, ToggleShowsTheNodesNewStateWhenTheReadInItsOwnWritesCallbackFails)
{
    const GenApi::ENodeOperation reads[] = {GenApi::ENodeOperation::GetValue,
                                            GenApi::ENodeOperation::GetAccessMode};
    // The write callback holds this by reference, so assigning it in the loop below selects which
    // read fails next.
    GenApi::ENodeOperation failing = reads[0];
    // Armed by the camera once the write has taken: the next read, that of the write's callback, fails.
    m_map.OnWrite("ReverseX", [&failing](GenApi::CMemoryNodeMap& map) { map.InjectFault("ReverseX", failing, 1); });
    COptionTreeItemCheckBox* item = AddCheckBox("ReverseX");
    // Carried over both kinds of failing read, as the row and the node are: the four toggles give
    // true, false, true, false.
    bool state = false;
    for (const GenApi::ENodeOperation read : reads)
    {
        SCOPED_TRACE(static_cast<int>(read));
        failing = read;
        // Two toggles cover both directions for each failing read.
        for (int toggle = 0; toggle < 2; ++toggle)
        {
            ClickBox(item);
            state = !state;

            // Stops the test if the write itself was lost, because the comparisons after it would
            // then say nothing about the failed read.
            ASSERT_EQ(m_map.GetBoolean("ReverseX"), state);
            EXPECT_EQ(item->GetCheck(), state ? TRUE : FALSE);
            // A failing access mode read can make a row read-only. Here the fault is armed with a
            // count of 1, and the row must not be left with that flag.
            EXPECT_FALSE(item->IsReadOnly());
            ExpectWindowShows(item, state);
            m_host->ClickCategoryLabel();  // closed: the row draws the state
            m_host->Repaint();
            ExpectRowDrawnAs(item, state, kBoxAndText, Bold(), ValueColor());
        }
    }
}

// Runs the same expectations for a row that could never read its state and for one that loses the
// ability while open. In both, a toggle would have to start from a state the row does not know, so
// nothing may be written.
TEST_F(CheckBoxItem, RowWhoseStateCannotBeReadIsNotEditableAndWritesNothing)
{
    struct Failure
    {
        const char* name;
        bool openBefore;  // the reads start failing while the check window is open
    };
    const Failure failures[] = {{"from the start", false}, {"while open", true}};
    const CPoint box(8, 10);
    for (const Failure& failure : failures)
    {
        SCOPED_TRACE(failure.name);
        m_map.SetBoolean("ReverseY", true);
        if (!failure.openBefore)
            m_map.InjectFault("ReverseY", GenApi::ENodeOperation::GetValue);
        COptionTreeItemCheckBox* item = AddCheckBox("ReverseY");
        if (failure.openBefore)
        {
            ClickBox(item);  // writes false
            // The fault is armed before the value changes, so the refresh that the change causes
            // already fails.
            m_map.InjectFault("ReverseY", GenApi::ENodeOperation::GetValue);
            m_map.SetBoolean("ReverseY", true);  // a change the row cannot read
        }
        // Leaves out the write that opened the row in the second case.
        m_map.ResetCallCounts();

        // A click on the row, or a release on the check window that is open already.
        if (!failure.openBefore)
            PressValue(item, box);
        ReleaseValue(item, box);

        EXPECT_EQ(Writes("ReverseY"), 0);
        EXPECT_TRUE(m_map.GetBoolean("ReverseY"));
        EXPECT_TRUE(item->IsReadOnly());
        m_host->ClickCategoryLabel();
        m_host->Repaint();
        EXPECT_FALSE(IsOpen(item));
        // The state is taken from the row itself, because the check is about the normal font and
        // the grey colour of a row that cannot be edited.
        ExpectRowDrawnAs(item, item->GetCheck() == TRUE, kBoxAndText, Normal(), Grey());

        m_map.ClearFaults();
        m_map.SetBoolean("ReverseY", false);  // readable again: the row takes the state and can be toggled
        EXPECT_FALSE(item->IsReadOnly());
        ClickBox(item);
        // The row has just read false again, so a working toggle has to write true.
        EXPECT_TRUE(m_map.GetBoolean("ReverseY"));
        EXPECT_EQ(item->GetCheck(), TRUE);
        m_host->Tree().DeleteItem(item);
    }
}

// The refusal comes before the check window opens, so the release finds nothing to toggle and no
// write is tried.
TEST_F(CheckBoxItem, ReadOnlyRowNeverOpensSoItCannotBeToggled)
{
    m_map.SetAccessMode("ReverseX", GenApi::RO);
    COptionTreeItemCheckBox* item = AddCheckBox("ReverseX");
    m_host->ClearNotifications();

    ClickBox(item);

    EXPECT_TRUE(item->IsReadOnly());
    EXPECT_FALSE(IsOpen(item));
    EXPECT_EQ(Writes("ReverseX"), 0);
    EXPECT_EQ(m_host->CountOf(OTN_EDITSTARTING, item), 1);  // asked, then refused by the row window
}

TEST_F(CheckBoxItem, WriteOnlyRowNeverReadsAndEveryToggleWritesTrue)
{
    m_map.SetAccessMode("ReverseX", GenApi::WO);
    COptionTreeItemCheckBox* item = AddCheckBox("ReverseX");
    for (int click = 0; click < 2; ++click)
    {
        // Put back by the test, or the second click would find true already there and prove
        // nothing. The row cannot read the node and keeps its own state at false, so each toggle
        // writes the opposite, true.
        m_map.SetBoolean("ReverseX", false);
        ClickBox(item);
        EXPECT_TRUE(m_map.GetBoolean("ReverseX"));
    }
    EXPECT_EQ(Writes("ReverseX"), 2);
    EXPECT_EQ(m_map.GetCallCount("ReverseX", GenApi::ENodeOperation::GetValue), 0);
    EXPECT_EQ(item->GetCheck(), FALSE);
    EXPECT_FALSE(item->IsReadOnly());
}

TEST_F(CheckBoxItem, NodeTurningNotAvailableKeepsItsLastStateAndReadOnlyFlag)
{
    COptionTreeItemCheckBox* item = AddCheckBox("ReverseY");
    m_map.ResetCallCounts();

    // The mode changes first, so the value change after it meets a row that may no longer read.
    // The row keeps TRUE and stays writable in its own view, though the node holds false.
    m_map.SetAccessMode("ReverseY", GenApi::NA);
    m_map.SetBoolean("ReverseY", false);

    EXPECT_EQ(item->GetCheck(), TRUE);
    EXPECT_FALSE(item->IsReadOnly());
    // Zero reads show that the row looks at the access mode before it reads, instead of trying the
    // read and dropping the failure.
    EXPECT_EQ(m_map.GetCallCount("ReverseY", GenApi::ENodeOperation::GetValue), 0);

    m_map.SetAccessMode("ReverseY", GenApi::RO);  // readable again: the refresh takes both
    EXPECT_EQ(item->GetCheck(), FALSE);
    EXPECT_TRUE(item->IsReadOnly());
}

TEST_F(CheckBoxItem, ChangeWhileOpenRepaintsTheCheckWindow)
{
    COptionTreeItemCheckBox* item = AddCheckBox("ReverseX");
    ClickBox(item);
    ExpectWindowShows(item, true);

    m_map.SetBoolean("ReverseX", false);
    // Lets a pending paint message through before the screen is read.
    PumpMessages();

    ExpectWindowShows(item, false);
}

TEST_F(CheckBoxItem, CameraCodeRunByTheWriteMayDeleteTheRow)
{
    // Deleting this row overwrites its memory, so code that still used it after the write would
    // fault or read the pattern instead of passing by luck.
    auto* item = Adopt(new CSpoiltOnDeleteCheckBox(Node("ReverseX")));
    bool deleted = false;
    m_map.OnWrite("ReverseX", [&](GenApi::CMemoryNodeMap&) {
        // The item pointer is dead after the first run, so a further write to the node must not
        // delete it again.
        if (!deleted)
        {
            deleted = true;
            m_host->Tree().DeleteItem(item);
        }
    });

    // Started after the set-up and before the click, so it covers the whole press, write, deletion
    // and return.
    const CAccessFaultWatch faults;
    ClickBox(item);

    // If the callback never deleted the row, the fault count below would be zero for the wrong
    // reason.
    ASSERT_TRUE(deleted);
    EXPECT_EQ(faults.GetFaults(), 0) << "the deleted row was used";
    EXPECT_TRUE(m_map.GetBoolean("ReverseX"));
    COptionTreeItemCheckBox* other = AddCheckBox("ReverseY");
    ClickBox(other);  // the tree goes on working
    EXPECT_FALSE(m_map.GetBoolean("ReverseY"));
}

TEST_F(CheckBoxItem, RowWhoseAccessModeCannotBeReadIsReadOnly)
{
    m_map.InjectFault("ReverseY", GenApi::ENodeOperation::GetAccessMode);
    COptionTreeItemCheckBox* item = AddCheckBox("ReverseY");
    // The fault is lifted after the row has made its first refresh. Lifting it brings no new
    // refresh, so the row still shows the outcome of the failed read.
    m_map.ClearFaults();

    EXPECT_TRUE(item->IsReadOnly());
    EXPECT_EQ(item->GetCheck(), FALSE);  // not read either
    ExpectRowDrawnAs(item, false, kBoxAndText, Normal(), Grey());
}

TEST_F(CheckBoxItem, NodeChangeRepaintsTheRowInTheRowWindow)
{
    COptionTreeItemCheckBox* item = AddCheckBox("ReverseX");
    struct Change
    {
        const char* name;
        std::function<void()> make;
        bool checked;
        bool readOnly;
    };
    // Both changes act on the same row in this order, so the access case still expects the checked
    // state that the value case left.
    const Change changes[] = {
        {"value", [this] { m_map.SetBoolean("ReverseX", true); }, true, false},
        {"access", [this] { m_map.SetAccessMode("ReverseX", GenApi::RO); }, true, true},
    };
    for (const Change& change : changes)
    {
        SCOPED_TRACE(change.name);
        ::ValidateRect(m_host->RowWindow(), nullptr);

        // The row window was validated just before, so a dirty area found below comes from this
        // change.
        change.make();

        EXPECT_TRUE(RowIsDirty(item));
        m_host->Repaint();
        ExpectRowDrawnAs(item, change.checked, kBoxAndText, change.readOnly ? Normal() : Bold(),
                         change.readOnly ? Grey() : ValueColor());
    }
}

TEST_F(CheckBoxItem, ChangeOnAnotherThreadReachesTheRowOnItsOwnThread)
{
    COptionTreeItemCheckBox* item = AddCheckBox("ReverseX");
    ::ValidateRect(m_host->RowWindow(), nullptr);

    // This has to stop the test: if the writer did wait, the helper has pumped messages already,
    // and the FALSE expected next would no longer mean that the row was left alone.
    ASSERT_TRUE(WriteFromOtherThread("ReverseX", true)) << "the writer waited for the window's thread";

    EXPECT_EQ(item->GetCheck(), FALSE);  // nothing of the row was touched from the writer's thread
    // The change waits for this thread's message loop, so the state moves from FALSE to TRUE
    // across this call.
    PumpMessages();
    EXPECT_EQ(item->GetCheck(), TRUE);
    m_host->Repaint();
    ExpectRowDrawnAs(item, true, kBoxAndText, Bold(), ValueColor());
}

// Follows the commit count of three rows through selection changes. A row that was never opened
// owes one commit, which the first selection change collects. After that a row commits again once
// it has been opened and left.
TEST_F(CheckBoxItem, FirstSelectionChangeCommitsEveryNeverOpenedRowOnce)
{
    COptionTreeItemCheckBox* rows[] = {AddCheckBox("ReverseX"), AddCheckBox("ReverseY"),
                                       AddCheckBox("TestPattern")};
    m_host->ClearNotifications();

    m_host->ClickCategoryLabel();

    for (COptionTreeItemCheckBox* row : rows)
        EXPECT_EQ(Commits(row), 1);
    m_host->ClickCategoryLabel();
    for (COptionTreeItemCheckBox* row : rows)
        EXPECT_EQ(Commits(row), 1);  // committed since, and never opened again

    ClickBox(rows[1]);
    // Opening and toggling add nothing: the 1 is still the commit from the first selection change.
    EXPECT_EQ(Commits(rows[1]), 1);
    m_host->ClickCategoryLabel();  // the open row loses the focus inside the tree: its commit, once
    EXPECT_EQ(Commits(rows[0]), 1);
    // One from the first selection change and one from leaving the open row, while the two rows
    // that stayed closed remain at 1.
    EXPECT_EQ(Commits(rows[1]), 2);
    EXPECT_EQ(Commits(rows[2]), 1);
    EXPECT_FALSE(IsOpen(rows[1]));
    EXPECT_FALSE(m_map.GetBoolean("ReverseY"));

    // Selecting a row commits it as well, without any deselection before.
    COptionTreeItemCheckBox* fresh = AddCheckBox("ReverseX");
    // This row shares its node with rows[0] but is new, so it still owes its first commit: the
    // count belongs to the row, not to the node.
    m_host->Tree().SelectSubtree(fresh, TRUE);
    EXPECT_EQ(Commits(fresh), 1);
}

TEST_F(CheckBoxItem, FocusLeavingTheTreeCommitsNothingAndKeepsTheWindowOpenUntilTheRowIsLeft)
{
    // Covers both ways for the focus to leave: to a window outside the tree, and to no window at
    // all, where the message carries a null handle.
    for (const HWND target : {m_host->Outside(), HWND(nullptr)})
    {
        COptionTreeItemCheckBox* item = AddCheckBox("ReverseX");
        ClickBox(item);
        m_host->ClearNotifications();

        ::SetFocus(target);

        EXPECT_EQ(Commits(item), 0);
        EXPECT_TRUE(IsOpen(item));
        EXPECT_FALSE(item->HasEditorFocus()) << "the flag follows the focus";
        // Open without the focus is a state of its own. The row is remembered as left open, so
        // that the later deselection can close and commit it.
        EXPECT_TRUE(item->IsEditorLeftOpen());

        // ClickBox made the node true, so this release returns it to false, which also gives the
        // second pass the same start as the first.
        ReleaseValue(item, CPoint(8, 10));  // still open, still toggles
        EXPECT_FALSE(m_map.GetBoolean("ReverseX"));
        m_host->ClickCategoryLabel();  // the deselection closes it
        EXPECT_EQ(Commits(item), 1);
        EXPECT_FALSE(IsOpen(item));
        ExpectRowDrawnAs(item, false, kBoxAndText, Bold(), ValueColor());  // the row shows its value again
        m_host->Tree().DeleteItem(item);
    }
}

TEST_F(CheckBoxItem, ResizedRowsTakeTheCheckWindowAlongOpenOnlyWhileItHasTheFocus)
{
    // Neither row has the focus when the tree is resized. The first was opened and then left by
    // focus going outside, the second was merely made visible and moved to a wrong place, and the
    // resize has to tell them apart.
    COptionTreeItemCheckBox* open = AddCheckBox("ReverseX");
    COptionTreeItemCheckBox* closed = AddCheckBox("ReverseY");
    ClickBox(open);
    ::SetFocus(m_host->Outside());
    ::MoveWindow(closed->GetSafeHwnd(), 0, 0, 5, 5, FALSE);
    ::ShowWindow(*closed, SW_SHOWNA);  // shown without ever having had the focus

    CRect tree;
    ::GetWindowRect(m_host->Tree(), &tree);
    ::SetWindowPos(m_host->Tree(), nullptr, 0, 0, tree.Width() - 60, tree.Height(), SWP_NOMOVE | SWP_NOZORDER);

    CRect rows;
    ::GetClientRect(m_host->RowWindow(), &rows);
    // Both value rectangles must run from the splitter's indent to the new right edge of the row
    // window, which is narrower now that the tree has lost 60 pixels.
    for (COptionTreeItemCheckBox* item : {open, closed})
    {
        const CRect value = ValueRect(item);
        EXPECT_EQ(value.left, m_host->Tree().GetSplitterPos() + COptionTreeItem::kValueIndent);
        EXPECT_EQ(value.right, rows.right);
        EXPECT_EQ(value.Height(), COptionTreeItem::kDefaultRowHeight - 1);
    }
    // The row that was opened by a click stays open across the resize, while the one shown without
    // the focus is hidden again.
    EXPECT_TRUE(IsOpen(open));
    EXPECT_FALSE(IsOpen(closed));
}

// Deletes rows from inside the commit notification, while the tree is still handling a selection
// change. Three ways to change the selection are combined with three choices of victim, nine
// passes in all, and each must finish without a fault.
TEST_F(CheckBoxItem, ReceiverMayDeleteRowsFromTheCommitOfASelectionChange)
{
    // Which rows the receiver deletes, seen from the row whose commit it is handling: that row
    // itself, the one added after it, or all of them.
    enum class EVictim
    {
        CommittingRow,
        LaterRow,
        AllRows
    };
    struct Way
    {
        const char* name;
        std::function<void()> change;
    };
    const Way ways[] = {
        {"click on the category", [this] { m_host->ClickCategoryLabel(); }},
        {"click below the last row",
         [this] { m_host->Click(40, 200); }},
        {"key down", [this] { m_host->Key(VK_DOWN); }},
    };
    for (const Way& way : ways)
    {
        for (const EVictim victim : {EVictim::CommittingRow, EVictim::LaterRow, EVictim::AllRows})
        {
            SCOPED_TRACE(way.name);
            SCOPED_TRACE(static_cast<int>(victim));
            m_host.reset();  // one host at a time receives the shared window's notifications
            // Made after the reset, because a plain assignment would construct the new host while
            // the old one was still alive.
            m_host = std::make_unique<CItemTestHost>();
            COptionTree& tree = m_host->Tree();
            // None of the three rows is ever opened before the change, so each still owes its
            // first commit, and the commit of the first row is where the receiver steps in.
            auto* first = Adopt(new CSpoiltOnDeleteCheckBox(Node("ReverseX")));
            auto* second = Adopt(new CSpoiltOnDeleteCheckBox(Node("ReverseY")));
            auto* third = Adopt(new CSpoiltOnDeleteCheckBox(Node("TestPattern")));
            bool deleted = false;
            m_host->SetObserver([&](int code, COptionTreeItem* row) {
                // The flag limits the deletion to one run. Afterwards first is compared as an
                // address but not followed, and the address cannot come back for another row
                // because deleted rows keep their memory.
                if (code != OTN_ITEMCOMMITTED || row != first || deleted)
                    return;
                deleted = true;
                if (victim == EVictim::AllRows)
                    tree.DeleteAllItems();
                else
                    tree.DeleteItem(victim == EVictim::CommittingRow ? first : second);
            });

            const CAccessFaultWatch faults;
            way.change();
            // The observer refers to locals of this pass, so it is taken off before they go out of
            // scope.
            m_host->SetObserver(nullptr);

            ASSERT_TRUE(deleted);
            EXPECT_EQ(faults.GetFaults(), 0) << "a deleted row was used";
            // An upper limit, since the third row may have been deleted before its turn came. What
            // must not happen is a second commit.
            EXPECT_LE(m_host->CountOf(OTN_ITEMCOMMITTED, third), 1);
            if (victim == EVictim::AllRows)
            {
                EXPECT_EQ(tree.GetRootItem()->GetFirstChild(), nullptr);
                continue;
            }
            EXPECT_FALSE(tree.ContainsItem(victim == EVictim::CommittingRow ? first : second));
            // The node map outlives the hosts, and the click below leaves TestPattern true, so
            // each pass sets it back to false for the toggle to have a known start.
            m_map.SetBoolean("TestPattern", false);
            m_host->Repaint();
            ClickBox(third);  // the tree goes on working
            EXPECT_TRUE(m_map.GetBoolean("TestPattern"));
        }
    }
}
