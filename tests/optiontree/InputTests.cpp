// Real mouse, wheel and keyboard messages against the row window, checked by the notifications the host
// records, focus, selection, expansion and the splitter.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "OptionTreeHost.h"

namespace
{
using namespace TestColors;

// The rows lie one row height apart, 21 pixels by the layout below, so row n covers y from 21n to
// 21n + 20. The fixed click points and the wheel and deletion tests all count on this spacing.
constexpr int kRow = COptionTreeItem::kDefaultRowHeight;
constexpr int kSplit = COptionTree::kDefaultSplitterPos;

// Device (top level, expanded)   y 0
//   Alpha (expanded)             y 21
//     a1                         y 42
//     a2                         y 63
//   Beta (collapsed)             y 84
//     b1
struct InputTree
{
    // These points are client coordinates of the row window and hold only while Alpha is expanded
    // and Beta collapsed. The five visible rows then end at 5 * 21 = 105, so y 250 is clear of
    // them, and y 93 falls in Beta's row, 84 to 104. A test that changes the expansion has to
    // restore it before using them again.
    static constexpr POINT kBelowRows = {100, 250};
    static constexpr POINT kAlphaBox = {8, 30};
    static constexpr POINT kBetaBox = {8, 93};
    static constexpr POINT kA1Label = {60, 52};
    static constexpr POINT kA1Value = {250, 52};
    static constexpr POINT kA1Splitter = {kSplit, 52};
    static constexpr POINT kA2Label = {60, 73};
    static constexpr POINT kDeviceValue = {250, 10};
    static constexpr POINT kAlphaLabel = {60, 31};

    // Rows are added parents first, because each Add needs its parent's pointer. Beta is not
    // expanded here, so b1 exists but has no place among the visible rows.
    InputTree() : host(400, 300, 0)
    {
        device = host.Add(L"Device");
        alpha = host.Add(L"Alpha", device);
        a1 = host.Add(L"a1", alpha);
        a2 = host.Add(L"a2", alpha);
        beta = host.Add(L"Beta", device);
        b1 = host.Add(L"b1", beta);
        device->SetExpanded(TRUE);
        alpha->SetExpanded(TRUE);
        // Lays the rows out for the new expansion state, so that the fixed points meet the rows
        // they are named after.
        host.Tree().UpdateScrollAndRepaint();
    }

    void Click(POINT point) { host.Click(point.x, point.y); }

    // Focuses a row by keyboard-free means and forgets the notifications so far.
    void StartWith(RecordingItem* focus)
    {
        // The focus and the selection are set separately, so both are reset: first the highlights
        // of an earlier case go, then the focus is moved and its row selected. Clearing the
        // notifications comes last, which keeps whatever these calls sent out of the lists the
        // tests compare.
        host.Tree().SelectSubtree(nullptr, FALSE);
        host.Tree().SetFocusItem(focus);
        if (focus != nullptr)
            focus->Select(TRUE);
        host.ClearNotifications();
    }

    // Passing null expects no row to be selected, since no item equals it. The hidden b1 is not
    // checked.
    void ExpectOnlySelected(RecordingItem* row)
    {
        for (RecordingItem* item : {device, alpha, a1, a2, beta})
            EXPECT_EQ(item->selected, item == row) << std::string(item->name.begin(), item->name.end());
    }

    using Notes = std::vector<Notification>;

    OptionTreeHost host;
    // Plain pointers to rows that the tree deletes. They are not reset when a row goes, so after a
    // deletion they may be compared with other pointers but not followed.
    RecordingItem* device;
    RecordingItem* alpha;
    RecordingItem* a1;
    RecordingItem* a2;
    RecordingItem* beta;
    RecordingItem* b1;
};

// Each TEST_F starts from a new tree, but the cases inside one test share it, which is why the
// loops put back expansion, answers and the read-only state themselves. The tree is a separate
// base so that tests needing a new one per case can create an InputTree directly.
class RowInput : public ::testing::Test, public InputTree
{
};

// Mouse

TEST_F(RowInput, ClickBelowLastRowClearsFocusAndSelection)
{
    // The cast gives both list elements the same type, which the deduction of the braced list
    // requires. The second round has no focus to lose and still expects the notification.
    for (RecordingItem* focus : {a1, static_cast<RecordingItem*>(nullptr)})
    {
        StartWith(focus);
        Click(kBelowRows);
        EXPECT_EQ(host.GetCodeItems(), (Notes{{OTN_FOCUSCHANGED, nullptr}})) << "sent even without a focus before";
        EXPECT_EQ(host.Tree().GetFocusItem(), nullptr);
        ExpectOnlySelected(nullptr);
        // The click also has to bring the keyboard focus to the row window, even though it met no
        // row.
        EXPECT_EQ(::GetFocus(), host.RowWindow());
    }
}

TEST_F(RowInput, ClickOnValueColumnFocusesThenAsksToOpenTheEditor)
{
    struct Case
    {
        const char* what;
        RecordingItem* focusBefore;
        LRESULT answer;
        BOOL readOnly;
        int editorsOpened;
        Notes expected;
    };
    // The focus change is reported before the editor is asked for, and only if the focus really
    // moves: the last case starts on a1 and gets OTN_EDITSTARTING alone. An answer of 1 forbids
    // the editor. A read-only row still sends the question but opens nothing, whatever the answer.
    const Case cases[] = {
        {"no veto", nullptr, 0, FALSE, 1, {{OTN_FOCUSCHANGED, a1}, {OTN_EDITSTARTING, a1}}},
        {"vetoed", nullptr, 1, FALSE, 0, {{OTN_FOCUSCHANGED, a1}, {OTN_EDITSTARTING, a1}}},
        {"read-only", nullptr, 0, TRUE, 0, {{OTN_FOCUSCHANGED, a1}, {OTN_EDITSTARTING, a1}}},
        {"already focused", a1, 0, FALSE, 1, {{OTN_EDITSTARTING, a1}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        StartWith(c.focusBefore);
        // The answer and the read-only flag outlast a round, so both are set for every case;
        // otherwise the veto of the second case would also decide the third.
        host.SetAnswer(OTN_EDITSTARTING, c.answer);
        a1->SetReadOnly(c.readOnly);
        a1->showEditorCalls = 0;
        Click(kA1Value);
        EXPECT_EQ(host.GetCodeItems(), c.expected);
        EXPECT_EQ(a1->showEditorCalls, c.editorsOpened);
        EXPECT_EQ(host.Tree().GetFocusItem(), a1);
        ExpectOnlySelected(a1);
    }
}

TEST_F(RowInput, ClickOnTheLabelOrATopLevelValueOnlyFocuses)
{
    struct Case
    {
        POINT point;
        // The two rows fail to open an editor for different reasons: x 60 is in the label column
        // of a2, while x 250 is in the value column of Device, which as a top-level row has no
        // editor to open.
        RecordingItem* row;
    } const cases[] = {{kA2Label, a2}, {kDeviceValue, device}};
    for (const Case& c : cases)
    {
        StartWith(nullptr);
        Click(c.point);
        EXPECT_EQ(host.GetCodeItems(), (Notes{{OTN_FOCUSCHANGED, c.row}}));
        EXPECT_EQ(c.row->showEditorCalls, 0);
        EXPECT_EQ(host.Tree().GetFocusItem(), c.row);
        ExpectOnlySelected(c.row);
    }
}

TEST_F(RowInput, ExpandBoxClickTogglesWithoutTouchingTheFocus)
{
    struct Case
    {
        const char* what;
        POINT point;
        RecordingItem* row;
        LRESULT answer;
        BOOL expandedAfter;
    };
    // Each case gives the state expected afterwards, not the change. Alpha starts expanded and
    // Beta collapsed, so the vetoed click on Alpha's box leaves TRUE.
    const Case cases[] = {
        {"collapse", kAlphaBox, alpha, 0, FALSE},
        {"expand", kBetaBox, beta, 0, TRUE},
        {"vetoed", kAlphaBox, alpha, 1, TRUE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Without this reset the first case would spoil the second: with Alpha collapsed, a1 and
        // a2 take no space and Beta moves up from y 84 to 42, so a click at y 93 would miss its
        // box.
        alpha->SetExpanded(TRUE);
        beta->SetExpanded(FALSE);
        host.Tree().UpdateScrollAndRepaint();
        // Device stays visible whichever of the two boxes is clicked, so a change of focus could
        // come only from the click itself and not from the focused row being hidden.
        StartWith(device);
        host.SetAnswer(OTN_ITEMEXPANDING, c.answer);
        Click(c.point);
        EXPECT_EQ(host.GetCodeItems(), (Notes{{OTN_ITEMEXPANDING, c.row}}));
        EXPECT_EQ(c.row->IsExpanded(), c.expandedAfter);
        EXPECT_EQ(host.Tree().GetFocusItem(), device);
        ExpectOnlySelected(device);
    }
}

TEST_F(RowInput, BoxPlaceOfARowWithoutChildrenIsLabel)
{
    StartWith(nullptr);
    // The same x as the expand boxes of Alpha and Beta, but in the row of a1, which has no
    // children. The click has to count as one on the label.
    Click(POINT{8, 52});
    EXPECT_EQ(host.GetCodeItems(), (Notes{{OTN_FOCUSCHANGED, a1}})) << "no expanding notification";
}

TEST_F(RowInput, CollapsingTheFocusedRowsParentClearsTheFocus)
{
    StartWith(a1);
    Click(kAlphaBox);
    // The question about collapsing comes first. Only once it is allowed and a1 is hidden does the
    // focus go, reported with a null item; it does not pass to Alpha.
    EXPECT_EQ(host.GetCodeItems(), (Notes{{OTN_ITEMEXPANDING, alpha}, {OTN_FOCUSCHANGED, nullptr}}));
    EXPECT_EQ(host.Tree().GetFocusItem(), nullptr);
    EXPECT_FALSE(a1->selected);
}

// The first press acts as a single click and moves the focus; the double-click message then
// toggles the row. Alpha starts expanded, so one toggle leaves it collapsed.
TEST_F(RowInput, DoubleClickOnALabelSelectsOnThePressAndTogglesOnce)
{
    StartWith(nullptr);
    host.DoubleClick(kAlphaLabel.x, kAlphaLabel.y);
    EXPECT_EQ(host.GetCodeItems(), (Notes{{OTN_FOCUSCHANGED, alpha}, {OTN_ITEMEXPANDING, alpha}}));
    EXPECT_FALSE(alpha->IsExpanded());
    EXPECT_EQ(host.Tree().GetFocusItem(), alpha);
}

// On the box both presses count, the plain one and the double click. Alpha goes from expanded to
// collapsed and back, so the final state alone would look as if nothing had happened; the two
// notifications show that both were handled.
TEST_F(RowInput, DoubleClickOnAnExpandBoxTogglesTwice)
{
    StartWith(nullptr);
    host.DoubleClick(kAlphaBox.x, kAlphaBox.y);
    EXPECT_EQ(host.GetCodeItems(), (Notes{{OTN_ITEMEXPANDING, alpha}, {OTN_ITEMEXPANDING, alpha}}));
    EXPECT_TRUE(alpha->IsExpanded());
}

TEST_F(RowInput, DoubleClickOnTheSplitterFitsItToTheWidestLabel)
{
    // The press of a double click starts a drag and its release ends it; vetoing the drag keeps a splitter
    // beyond the drag's own limit for the fit to pull in.
    struct Case
    {
        int splitterBefore;
        std::wstring a2Label;
        LRESULT dragAnswer;
        // True where the widest label cannot fit and the window edge decides the result. The third
        // case starts at 384, past the 375 that a drag can reach in this window, and its 300
        // letters would push the splitter far beyond the right edge.
        bool limitedByTheEdge;
    } const cases[] = {{kSplit, L"a2", 0, false}, {kSplit, L"a2 is now the widest", 0, false},
                       {384, std::wstring(300, L'W'), 1, true}};
    constexpr int kTextLeft = COptionTreeItem::kMarginWidth + COptionTreeItem::kTextIndent;  // Alpha and Beta
    constexpr int kChildTextLeft = kTextLeft + COptionTreeItem::kLevelIndent;               // a1 and a2
    for (const Case& c : cases)
    {
        host.SetAnswer(OTN_SPLITTERDRAG, c.dragAnswer);
        host.Tree().SetSplitterPos(c.splitterBefore);
        a2->SetLabel(c.a2Label.c_str());
        COptionTree::RepaintWindow(host.Tree());
        // The fit is worked out independently from the text widths. a1 and a2 start one level
        // indent further right, so a short label there can still reach further than a longer one
        // on Alpha or Beta. Device and the hidden b1 are left out of the maximum.
        const int widest = std::max({kTextLeft + NormalTextWidth(L"Alpha"), kTextLeft + NormalTextWidth(L"Beta"),
                                     kChildTextLeft + NormalTextWidth(L"a1"), kChildTextLeft + NormalTextWidth(c.a2Label)});
        // The splitter is aimed at where it stands in this case, since a press anywhere else would
        // meet a label or a value instead.
        host.DoubleClick(c.splitterBefore, 52);
        const int expected = c.limitedByTheEdge ? host.RowClient().right - 25 : widest + 5;
        EXPECT_EQ(host.Tree().GetSplitterPos(), expected) << std::string(c.a2Label.begin(), c.a2Label.end());
    }
}

TEST_F(RowInput, TwoClicksOfTheMouseMakeADoubleClick)
{
    // Only a window class that asks for double clicks turns the second press into one.
    StartWith(nullptr);
    // Both clicks land on the label. Were the second one handled as another plain press, there
    // would be no OTN_ITEMEXPANDING, because a single click on a label only focuses.
    host.InputClick(kAlphaLabel.x, kAlphaLabel.y);
    host.InputClick(kAlphaLabel.x, kAlphaLabel.y);
    EXPECT_EQ(host.GetCodeItems(), (Notes{{OTN_FOCUSCHANGED, alpha}, {OTN_ITEMEXPANDING, alpha}}));
    EXPECT_FALSE(alpha->IsExpanded()) << "the double click on the label collapsed it";
}

TEST_F(RowInput, SplitterDragFitAndResizePutEveryEditorOnItsNewValueRectangle)
{
    struct Case
    {
        const char* what;
        std::function<void(InputTree&)> act;
    };
    // Three ways to move the value column: the first two shift its left edge, the splitter, and
    // the last one its right edge by narrowing the window from 400 to 330. The drag has no move
    // message between press and release, so the release alone must set the position.
    const Case cases[] = {
        {"drag", [](InputTree& t) { t.host.Press(kA1Splitter.x, kA1Splitter.y); t.host.Release(200, 52); }},
        {"fit", [](InputTree& t) { t.host.DoubleClick(kA1Splitter.x, kA1Splitter.y); }},
        {"resize", [](InputTree& t) { ::MoveWindow(t.host.Tree().GetSafeHwnd(), 0, 0, 330, 300, TRUE); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Every case builds its own tree, since each leaves the splitter or the window changed and
        // the next one compares against the starting layout.
        InputTree tree;
        // Building and expanding the tree may already have positioned editors, so the counts
        // restart here and cover only the action.
        for (RecordingItem* row : {tree.device, tree.alpha, tree.a1, tree.a2, tree.beta, tree.b1})
            row->repositionCalls = 0;
        const int splitBefore = tree.host.Tree().GetSplitterPos();
        const int rightBefore = tree.host.RowClient().right;
        c.act(tree);
        const int split = tree.host.Tree().GetSplitterPos();
        const int right = tree.host.RowClient().right;
        // If neither edge moved, nothing would require the editors to be repositioned and the
        // checks below would prove nothing, so the case stops here.
        ASSERT_TRUE(split != splitBefore || right != rightBefore) << "the value column moved";
        for (RecordingItem* row : {tree.device, tree.alpha, tree.a1, tree.a2, tree.beta, tree.b1})
            EXPECT_GE(row->repositionCalls, 1) << "every row, " << std::string(row->name.begin(), row->name.end());
        // b1 is left out: it was told to reposition like the others, but as a hidden row its
        // rectangle is not compared.
        for (RecordingItem* row : {tree.device, tree.alpha, tree.a1, tree.a2, tree.beta})
        {
            EXPECT_EQ(row->repositionedAt.left, split + COptionTreeItem::kValueIndent);
            EXPECT_EQ(row->repositionedAt.right, right);
        }
    }
}

struct DragCase
{
    // 0 lets the drag start and 1 vetoes it, as with the other questions the host answers.
    LRESULT answer;
    int releaseX;
    int expected;
};

TEST_F(RowInput, SplitterDragIsLimitedAtBothEnds)
{
    // A release at 10 is pulled up to 41 and one at 390 down to 375, while 200 lies between the
    // limits and is taken as it is. In the last case the drag is vetoed, so the same release at 10
    // leaves the splitter at its default.
    const DragCase cases[] = {{0, 10, 41}, {0, 390, 375}, {0, 200, 200}, {1, 10, kSplit}};
    for (const DragCase& c : cases)
    {
        host.Tree().SetSplitterPos(kSplit);
        host.SetAnswer(OTN_SPLITTERDRAG, c.answer);
        host.ClearNotifications();
        host.Press(kA1Splitter.x, kA1Splitter.y);
        EXPECT_EQ(host.GetCodeItems(), (Notes{{OTN_SPLITTERDRAG, nullptr}}));
        // The mouse is captured exactly when the drag is allowed. After a veto the move and
        // release that follow belong to no drag and must not shift the splitter.
        EXPECT_EQ(::GetCapture() == host.RowWindow(), c.answer == 0);
        host.Move(c.releaseX, 52);
        host.Release(c.releaseX, 52);
        EXPECT_EQ(host.Tree().GetSplitterPos(), c.expected) << "release at " << c.releaseX;
        EXPECT_EQ(::GetCapture(), nullptr);
    }
}

TEST_F(RowInput, DragBarInvertsACheckerboardUnderThePointer)
{
    // The bar runs the full height, so it is read below the last row, where the background is
    // plain kWindow and an inverted pixel cannot be mistaken for text or a grid line.
    const int y = kBelowRows.y;
    host.Press(kA1Splitter.x, kA1Splitter.y);
    host.Move(100, 52);
    int inverted = 0;
    // With the pointer at 100 the bar covers x 98 to 101. Two rows of pixels give 4 * 2 = 8, of
    // which a checkerboard inverts half. Counting them leaves open which of the two colours of the
    // pattern comes first.
    for (int x = 98; x <= 101; ++x)
    {
        for (int dy = 0; dy < 2; ++dy)
            inverted += host.RowPixel(x, y + dy) == (kWindow ^ 0xFFFFFF) ? 1 : 0;
    }
    EXPECT_EQ(inverted, 4) << "every other pixel of the 4-pixel bar";
    EXPECT_EQ(host.RowPixel(97, y), kWindow);
    EXPECT_EQ(host.RowPixel(102, y), kWindow);
    host.Release(100, 52);
    // Of two neighbours in one pixel row the checkerboard inverts exactly one, so checking both 98
    // and 99 proves that the release took the bar away, whichever it was.
    EXPECT_EQ(host.RowPixel(98, y), kWindow);
    EXPECT_EQ(host.RowPixel(99, y), kWindow);
}

TEST_F(RowInput, SplitterBandShowsTheSplitterCursor)
{
    // WM_SETCURSOR carries no coordinates, so the handler has to find out where the pointer is.
    // The real pointer is therefore moved, which takes screen coordinates.
    POINT splitter = kA1Splitter;
    ::ClientToScreen(host.RowWindow(), &splitter);
    ::SetCursorPos(splitter.x, splitter.y);
    // As in a real WM_SETCURSOR, the low word is the hit-test code and the high word the mouse
    // message that caused it.
    const LPARAM area = MAKELPARAM(HTCLIENT, WM_MOUSEMOVE);
    EXPECT_TRUE(::SendMessageW(host.RowWindow(), WM_SETCURSOR, reinterpret_cast<WPARAM>(host.RowWindow()), area));
    ICONINFO info = {};
    ASSERT_TRUE(::GetIconInfo(::GetCursor(), &info));
    // The hot spot serves to recognise the splitter's cursor, as its handle is not known to the
    // test.
    EXPECT_EQ(info.xHotspot, 12u);
    EXPECT_EQ(info.yHotspot, 14u);
    ::DeleteObject(info.hbmMask);

    POINT label = kA1Label;
    ::ClientToScreen(host.RowWindow(), &label);
    ::SetCursorPos(label.x, label.y);
    ::SendMessageW(host.RowWindow(), WM_SETCURSOR, reinterpret_cast<WPARAM>(host.RowWindow()), area);
    // Over a label the arrow has to come back; otherwise the splitter cursor would stay after the
    // pointer leaves the band.
    EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_ARROW));
}

// Wheel

TEST_F(RowInput, WheelScrollsOneLinePerMessageOnlyWhenRowsOverflow)
{
    ::SetFocus(host.GetHwnd());
    // The focus was put on the host first, so that it can be seen whether the wheel takes it. Five
    // rows need 105 of the 300 pixels, so there is nothing to scroll.
    host.Wheel(-WHEEL_DELTA);
    EXPECT_EQ(host.ScrollOffset(), 0) << "short tree";
    EXPECT_EQ(::GetFocus(), host.GetHwnd()) << "nothing to scroll: the focus stays";

    // The 20 new rows and b1 appear once Beta is expanded, which makes 26 visible rows, or 546
    // pixels, well over the window's 300.
    for (int i = 0; i < 20; ++i)
        host.Add(L"more", beta);
    beta->SetExpanded(TRUE);
    host.Tree().UpdateScrollAndRepaint();
    // Only the sign of the delta counts: five notches in one message and a fraction of a notch
    // each move one row. The offsets therefore go through 21, 42 and 63 and return to 42 on the
    // upward turn.
    const short deltas[] = {-WHEEL_DELTA, -5 * WHEEL_DELTA, -1, WHEEL_DELTA};
    const int offsets[] = {kRow, 2 * kRow, 3 * kRow, 2 * kRow};
    for (size_t i = 0; i < std::size(deltas); ++i)
    {
        host.Wheel(deltas[i]);
        EXPECT_EQ(host.ScrollOffset(), offsets[i]) << "delta " << deltas[i];
    }
    // Now that the wheel had something to scroll, the focus has moved to the row window.
    EXPECT_EQ(::GetFocus(), host.RowWindow());
}

// Keyboard

TEST_F(RowInput, RowWindowAsksForArrowsTabAndEnter)
{
    // In a dialog, the dialog manager uses Tab, Enter and the arrows for itself unless the focused
    // control claims them in its reply to this message. Without the claim the keys tested below
    // would not reach the rows there.
    EXPECT_EQ(::SendMessageW(host.RowWindow(), WM_GETDLGCODE, 0, 0), 0x85);
}

// Sets Shift up or down in this thread's keyboard state for as long as the object lives, then
// restores the state it found. Passing false is useful too: it releases a Shift that happens to be
// held while the tests run.
class ShiftKey
{
public:
    explicit ShiftKey(bool down)
    {
        ::GetKeyboardState(m_saved);
        // A second copy is edited so that m_saved keeps the untouched state for the destructor.
        // All other keys keep their present state.
        BYTE state[256];
        ::GetKeyboardState(state);
        // The high bit of a key's byte marks it as pressed.
        state[VK_SHIFT] = down ? 0x80 : 0;
        ::SetKeyboardState(state);
    }
    ~ShiftKey() { ::SetKeyboardState(m_saved); }

private:
    BYTE m_saved[256];
};

TEST_F(RowInput, TabAndEnterOpenEditorsWithoutAsking)
{
    struct Case
    {
        const char* what;
        RecordingItem* focus;
        UINT key;
        bool shift;
        RecordingItem* focusAfter;
        RecordingItem* opened;  // null: no editor opened
        BOOL a1ReadOnly;
    };
    // Tab moves first and then opens the row it arrives at, so from Alpha the focus reaches the
    // read-only a1 although no editor opens. Beta is the last visible row and has nowhere to go,
    // so it opens again itself. On a top-level row Tab neither moves nor opens.
    const Case cases[] = {
        {"Tab moves down and opens", a1, VK_TAB, false, a2, a2, FALSE},
        {"Shift+Tab moves up and opens", a2, VK_TAB, true, a1, a1, FALSE},
        {"Tab on the last row reopens it", beta, VK_TAB, false, beta, beta, FALSE},
        {"Tab on a top-level row does nothing", device, VK_TAB, false, device, nullptr, FALSE},
        {"Tab without focus does nothing", nullptr, VK_TAB, false, nullptr, nullptr, FALSE},
        {"Tab onto a read-only row opens nothing", alpha, VK_TAB, false, a1, nullptr, TRUE},
        {"Enter opens the focused row", a1, VK_RETURN, false, a1, a1, FALSE},
        {"Enter on a read-only row opens nothing", a1, VK_RETURN, false, a1, nullptr, TRUE},
        {"Enter on a top-level row opens nothing", device, VK_RETURN, false, device, nullptr, FALSE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        a1->SetReadOnly(c.a1ReadOnly);
        StartWith(c.focus);
        for (RecordingItem* row : {device, alpha, a1, a2, beta})
            row->showEditorCalls = 0;
        {
            // The braces end the changed Shift state right after the key, before any check runs.
            const ShiftKey shift(c.shift);
            host.Key(c.key);
        }
        EXPECT_EQ(host.Tree().GetFocusItem(), c.focusAfter);
        for (RecordingItem* row : {device, alpha, a1, a2, beta})
            EXPECT_EQ(row->showEditorCalls, row == c.opened ? 1 : 0) << std::string(row->name.begin(), row->name.end());
        // A click on the value asks the host first; the keyboard route must not, so a veto has no
        // say here.
        for (const Notification& n : host.GetCodeItems())
            EXPECT_NE(n.code, OTN_EDITSTARTING);
    }
}

TEST_F(RowInput, ArrowKeysExpandCollapseAndMoveWithVetoes)
{
    struct Case
    {
        const char* what;
        RecordingItem* focus;
        UINT key;
        LRESULT answer;
        Notes expected;
        RecordingItem* focusAfter;
        BOOL alphaExpanded;
        BOOL betaExpanded;
    };
    // Left and Right ask before they act, even on a leaf or a row already in the wanted state. If
    // the row then does not change, through a veto or for want of anything to change, the focus
    // moves instead: up for Left, down for Right. So a vetoed Left on Alpha lands on Device, while
    // a vetoed Right on Beta stays, as no row follows. End means the last visible row, Beta and
    // not b1.
    const Case cases[] = {
        {"Left on a leaf moves up", a2, VK_LEFT, 0, {{OTN_ITEMEXPANDING, a2}, {OTN_FOCUSCHANGED, a1}}, a1, TRUE,
         FALSE},
        {"Left collapses", alpha, VK_LEFT, 0, {{OTN_ITEMEXPANDING, alpha}}, alpha, FALSE, FALSE},
        {"Left vetoed moves up", alpha, VK_LEFT, 1, {{OTN_ITEMEXPANDING, alpha}, {OTN_FOCUSCHANGED, device}},
         device, TRUE, FALSE},
        {"Right expands", beta, VK_RIGHT, 0, {{OTN_ITEMEXPANDING, beta}}, beta, TRUE, TRUE},
        {"Right vetoed on the last row stays", beta, VK_RIGHT, 1, {{OTN_ITEMEXPANDING, beta}}, beta, TRUE, FALSE},
        {"Right on an expanded row moves down", alpha, VK_RIGHT, 0,
         {{OTN_ITEMEXPANDING, alpha}, {OTN_FOCUSCHANGED, a1}}, a1, TRUE, FALSE},
        {"Left without focus", nullptr, VK_LEFT, 0, {}, nullptr, TRUE, FALSE},
        {"Up on the first row", device, VK_UP, 0, {}, device, TRUE, FALSE},
        {"Down on the last row", beta, VK_DOWN, 0, {}, beta, TRUE, FALSE},
        {"Down", a1, VK_DOWN, 0, {{OTN_FOCUSCHANGED, a2}}, a2, TRUE, FALSE},
        {"Home", a2, VK_HOME, 0, {{OTN_FOCUSCHANGED, device}}, device, TRUE, FALSE},
        {"End", device, VK_END, 0, {{OTN_FOCUSCHANGED, beta}}, beta, TRUE, FALSE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        alpha->SetExpanded(TRUE);
        beta->SetExpanded(FALSE);
        host.Tree().UpdateScrollAndRepaint();
        StartWith(c.focus);
        host.SetAnswer(OTN_ITEMEXPANDING, c.answer);
        host.Key(c.key);
        EXPECT_EQ(host.GetCodeItems(), c.expected);
        EXPECT_EQ(host.Tree().GetFocusItem(), c.focusAfter);
        EXPECT_EQ(alpha->IsExpanded(), c.alphaExpanded);
        EXPECT_EQ(beta->IsExpanded(), c.betaExpanded);
        // Without a focused row there is nothing to compare: the Left case without focus relies on
        // the focus and notification checks above.
        if (c.focusAfter != nullptr)
            ExpectOnlySelected(c.focusAfter);
    }
}

TEST_F(RowInput, DisabledTreeIgnoresClicksAndKeys)
{
    StartWith(a1);
    // Windows keeps only user input from a disabled window; messages that a program sends to it
    // still arrive. The handlers must check the state themselves.
    host.Tree().EnableWindow(FALSE);
    Click(kA2Label);
    Click(kAlphaBox);
    host.Key(VK_DOWN);
    // Comes last so that the capture check below shows whether a drag began. The empty
    // notification list also means that OTN_SPLITTERDRAG was not even asked.
    host.Press(kA1Splitter.x, kA1Splitter.y);
    EXPECT_TRUE(host.GetNotifications().empty());
    EXPECT_EQ(host.Tree().GetFocusItem(), a1);
    EXPECT_TRUE(alpha->IsExpanded());
    EXPECT_EQ(::GetCapture(), nullptr);
}

// A receiver that deletes the row the handler is working on

TEST(RowInputDeletion, ReceiverMayDeleteTheRowBeingHandled)
{
    using Row = RecordingItem* InputTree::*;
    // Rows are named by pointers to members because every case builds its own tree: the table
    // exists before the rows do, and tree.*c.victim finds the right one later.
    struct Case
    {
        const char* what;
        int code;
        Row victim;
        Row focus;  // null: no focus before
        std::function<void(InputTree&)> act;
    };
    // Each act must send the given code about the victim itself. With the arrow or Tab key and
    // OTN_FOCUSCHANGED that is the row gaining the focus, so a1 is focused and a2 deleted. In the
    // value click deleted on OTN_FOCUSCHANGED, a1 is gone before the editor question would be due,
    // and that question must then not be sent.
    const Case cases[] = {
        {"expanding, box click", OTN_ITEMEXPANDING, &InputTree::alpha, nullptr,
         [](InputTree& t) { t.Click(InputTree::kAlphaBox); }},
        {"expanding, double click on a label", OTN_ITEMEXPANDING, &InputTree::alpha, nullptr,
         [](InputTree& t) { t.host.DoubleClick(InputTree::kAlphaLabel.x, InputTree::kAlphaLabel.y); }},
        {"expanding, Right", OTN_ITEMEXPANDING, &InputTree::beta, &InputTree::beta,
         [](InputTree& t) { t.host.Key(VK_RIGHT); }},
        {"expanding, Left on a leaf", OTN_ITEMEXPANDING, &InputTree::a2, &InputTree::a2,
         [](InputTree& t) { t.host.Key(VK_LEFT); }},
        {"edit starting, value click", OTN_EDITSTARTING, &InputTree::a1, nullptr,
         [](InputTree& t) { t.Click(InputTree::kA1Value); }},
        {"focus changed, label click", OTN_FOCUSCHANGED, &InputTree::a2, nullptr,
         [](InputTree& t) { t.Click(InputTree::kA2Label); }},
        {"focus changed, value click", OTN_FOCUSCHANGED, &InputTree::a1, nullptr,
         [](InputTree& t) { t.Click(InputTree::kA1Value); }},
        {"focus changed, Down", OTN_FOCUSCHANGED, &InputTree::a2, &InputTree::a1,
         [](InputTree& t) { t.host.Key(VK_DOWN); }},
        {"focus changed, Tab", OTN_FOCUSCHANGED, &InputTree::a2, &InputTree::a1,
         [](InputTree& t) { t.host.Key(VK_TAB); }},
        {"committed", OTN_ITEMCOMMITTED, &InputTree::a1, nullptr, [](InputTree& t) { t.a1->CommitEdit(); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        InputTree tree;  // every case deletes rows; each starts from the full tree
        RecordingItem* victim = tree.*c.victim;
        // Runs before the observer is set, so that notifications from the preparation cannot
        // trigger the deletion early.
        tree.StartWith(c.focus != nullptr ? tree.*c.focus : nullptr);
        size_t deletedAt = 0;
        tree.host.SetObserver([&](int code, COptionTreeItem* item) {
            if (code == c.code && item == victim && deletedAt == 0)
            {
                // Doubles as the flag that the deletion has happened. That works because the host
                // records a notification before calling the observer, so the count is at least 1
                // here. It is taken before DeleteItem, so everything the deletion itself sends is
                // examined below.
                deletedAt = tree.host.GetNotifications().size();
                tree.host.Tree().DeleteItem(victim);
            }
        });
        c.act(tree);
        ASSERT_NE(deletedAt, 0u) << "the receiver was asked about the row";
        // From here on victim is only an address to compare; the row behind it is gone.
        EXPECT_FALSE(tree.host.Tree().ContainsItem(victim));
        EXPECT_NE(tree.host.Tree().GetFocusItem(), victim);
        EXPECT_TRUE(CSpoiltMemory::AllKeptUntouched()) << "a deleted row was written to";
        for (size_t i = deletedAt; i < tree.host.GetNotifications().size(); ++i)
        {
            const Notification& n = tree.host.GetCodeItems()[i];
            EXPECT_TRUE(n.item != victim || n.code == OTN_ITEMDELETED) << "told about it after its deletion: " << n;
        }

        // The observer refers to deletedAt, which is destroyed before tree, so it is removed
        // before the tree's own teardown can call it.
        tree.host.SetObserver(nullptr);
        tree.host.ClearNotifications();
        tree.Click(InputTree::kBelowRows);  // the tree goes on working
        EXPECT_EQ(tree.host.GetCodeItems(), (InputTree::Notes{{OTN_FOCUSCHANGED, nullptr}}));
    }
}

TEST_F(RowInput, ReceiverMayDeleteTheRowAgainWhileItIsBeingDeleted)
{
    bool again = false;
    host.SetObserver([&](int code, COptionTreeItem* item) {
        if (code == OTN_ITEMDELETED && item == alpha && !again)
        {
            // Set before the nested call. If that call reports the same row again, the observer
            // then does nothing, and the recursion ends after one level.
            again = true;
            host.Tree().DeleteItem(alpha);
        }
    });
    host.Tree().DeleteItem(alpha);
    EXPECT_TRUE(again);
    EXPECT_FALSE(host.Tree().ContainsItem(alpha));
    // Beta, formerly the second child, must now be the first: the nested deletion may not unlink
    // Alpha twice or take its neighbour along.
    EXPECT_EQ(device->GetFirstChild(), beta);
    EXPECT_TRUE(CSpoiltMemory::AllKeptUntouched());
}

TEST(RowInputDeletion, ReceiverMayDeleteAnAncestorWhileItsChildrenGo)
{
    // Told that a1 goes while Alpha is being deleted, the receiver deletes a row above it.
    using Row = RecordingItem* InputTree::*;
    struct Case
    {
        const char* what;
        Row deletedByReceiver;  // null: every row
        bool deviceStays;
    } const cases[] = {
        {"the parent", &InputTree::alpha, true},
        {"the grandparent", &InputTree::device, false},
        {"every row", nullptr, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        InputTree tree;
        COptionTree& optionTree = tree.host.Tree();
        bool deleted = false;
        tree.host.SetObserver([&](int code, COptionTreeItem* item) {
            // Waits for the first report about a1, which arrives while the outer DeleteItem(alpha)
            // is still at work on Alpha's children. Later reports about a1, caused by the nested
            // deletion, are ignored.
            if (code != OTN_ITEMDELETED || item != tree.a1 || deleted)
                return;
            deleted = true;
            if (c.deletedByReceiver == nullptr)
                optionTree.DeleteAllItems();
            else
                optionTree.DeleteItem(tree.*c.deletedByReceiver);
        });
        optionTree.DeleteItem(tree.alpha);
        // Without this report the nested deletion would not have run, and the checks below would
        // cover only an ordinary one.
        ASSERT_TRUE(deleted);
        EXPECT_TRUE(CSpoiltMemory::AllKeptUntouched()) << "a deleted row was used again";
        EXPECT_FALSE(optionTree.ContainsItem(tree.alpha));
        // ContainsItem gives a BOOL, which is turned into a bool so that both sides compare as the
        // same type.
        EXPECT_EQ(optionTree.ContainsItem(tree.device) ? true : false, c.deviceStays);
        // Device may be followed only if it was kept; in the other two cases its pointer leads to
        // a deleted row.
        if (c.deviceStays)
        {
            EXPECT_EQ(tree.device->GetFirstChild(), tree.beta);
        }

        tree.host.SetObserver(nullptr);
        tree.host.ClearNotifications();
        tree.Click(InputTree::kBelowRows);  // the tree goes on working
        EXPECT_EQ(tree.host.GetCodeItems(), (InputTree::Notes{{OTN_FOCUSCHANGED, nullptr}}));
    }
}
// Commits when it loses the selection, as a check box does.
class CommitOnDeselect : public RecordingItem
{
public:
    explicit CommitOnDeselect(const wchar_t* label) : RecordingItem(label) {}
    // The base class runs first, so the loss of the selection is recorded before anyone hears of
    // the commit. CommitEdit has to stay the last statement: the receiver may delete this very row
    // during the call, and no member may be used after that.
    void OnDeselected() override
    {
        RecordingItem::OnDeselected();
        CommitEdit();
    }
};

TEST(RowInputDeletion, ReceiverMayDeleteRowsWhileTheSelectionIsCleared)
{
    OptionTreeHost host(400, 300, 0);
    RecordingItem* top = host.Add(L"Top", nullptr, true);
    auto* committing = new CommitOnDeselect(L"committing");
    host.Tree().InsertItem(committing, top);
    host.Add(L"middle", top);
    RecordingItem* last = host.Add(L"last", top);
    host.SetObserver([&](int code, COptionTreeItem* item) {
        if (code == OTN_ITEMCOMMITTED && item == committing)
            host.Tree().DeleteItem(committing);
    });
    host.ClearNotifications();
    // The click is at y 3 * 21 + 10 = 73, in the row of last, which covers 63 to 83. Once the
    // first child is deleted, last moves up to 42 and y 73 lies below it, so the row has to be
    // settled before the selection is cleared.
    host.Click(60, 3 * kRow + 10);  // deselecting every row commits and deletes the first one
    EXPECT_FALSE(host.Tree().ContainsItem(committing));
    EXPECT_TRUE(CSpoiltMemory::AllKeptUntouched());
    EXPECT_EQ(host.Tree().GetFocusItem(), last);
    EXPECT_TRUE(last->selected);
}
}  // namespace

namespace
{
TEST(RowInputDeletion, DeselectingAllReachesEveryRowThatIsLeft)
{
    // Top
    //   committing     commits when it is deselected; the receiver then deletes one row
    //   middle
    //   Category
    //     c1
    //     c2
    //   last           clicked
    enum class Victim
    {
        // The row whose handler is running disappears, so its links cannot be used to go on to the
        // next one.
        TheCommittingRow,
        // middle is the next sibling of the committing row, so a pointer to it saved before the
        // call would lead to a deleted row.
        ARowNotVisitedYet,
        // Takes c1 and c2 along, so three rows that were still to be visited vanish at once.
        ACategoryNotVisitedYet
    };
    for (const Victim victim : {Victim::TheCommittingRow, Victim::ARowNotVisitedYet, Victim::ACategoryNotVisitedYet})
    {
        SCOPED_TRACE(static_cast<int>(victim));
        OptionTreeHost host(400, 300, 0);
        RecordingItem* top = host.Add(L"Top", nullptr, true);
        RecordingItem* committing = new CommitOnDeselect(L"committing");
        host.Tree().InsertItem(committing, top);
        RecordingItem* middle = host.Add(L"middle", top);
        RecordingItem* category = host.Add(L"Category", top, true);
        RecordingItem* c1 = host.Add(L"c1", category);
        RecordingItem* c2 = host.Add(L"c2", category);
        RecordingItem* last = host.Add(L"last", top);
        RecordingItem* const deleted = victim == Victim::TheCommittingRow    ? committing
                                     : victim == Victim::ARowNotVisitedYet ? middle
                                                                             : category;
        // Collects the rows that must survive, leaving out c1 and c2 when their category goes.
        // Only these are read after the click, as the other pointers no longer lead to rows.
        std::vector<RecordingItem*> left = {top, committing, middle, category, c1, c2, last};
        left.erase(std::remove_if(left.begin(), left.end(),
                                  [&](RecordingItem* row) {
                                      return row == deleted || (deleted == category && (row == c1 || row == c2));
                                  }),
                   left.end());
        for (RecordingItem* row : {top, committing, middle, category, c1, c2, last})
            row->Select(TRUE);  // stray highlights that deselecting all must take away
        host.SetObserver([&](int code, COptionTreeItem* item) {
            if (code == OTN_ITEMCOMMITTED && item == committing)
                host.Tree().DeleteItem(deleted);
        });
        // Seven rows are visible and last is the seventh, so it starts at 6 * 21 = 126 and y 136
        // is inside it.
        host.Click(60, 6 * kRow + 10);

        EXPECT_FALSE(host.Tree().ContainsItem(deleted));
        EXPECT_TRUE(CSpoiltMemory::AllKeptUntouched());
        EXPECT_EQ(host.Tree().GetFocusItem(), last);
        // Every survivor was highlighted before the click, so a walk that stopped at the deletion
        // would leave one of the later rows selected and fail here.
        for (RecordingItem* row : left)
            EXPECT_EQ(row->selected, row == last) << std::string(row->name.begin(), row->name.end());
        // host outlives the row pointers that the observer reads by reference, so the observer is
        // removed while they still exist.
        host.SetObserver(nullptr);
    }
}
}  // namespace
