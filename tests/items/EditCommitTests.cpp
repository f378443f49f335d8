/*
 * Drives the in-place editor of a tree row through real window messages and focus changes, then
 * checks the node's value, the number of writes, the notifications and the pixels on screen. The
 * usual path is a click on the value column, which opens the editor, then replaced text, then
 * Enter or a focus change, which writes to the node and notifies the host. Counters and recorded
 * notifications add up until they are cleared, so tests that count over several rounds clear them
 * before each edit. The last two tests delete the row in the middle of a commit, once from the
 * notification and once from the node's write.
 */
#include "CAccessFaultWatch.h"
#include "CEditItemFixture.h"
#include "CFunctionCallback.h"
#include "CPixelCanvas.h"
#include "TSpoiltOnDelete.h"

#include <functional>
#include <memory>
#include <vector>

namespace
{
class EditCommit : public CEditItemFixture
{
protected:
    // Counts since the last ClearNotifications, for this row alone, so commits of other rows don't
    // disturb it.
    int Commits(const COptionTreeItem* item) const { return m_host->CountOf(OTN_ITEMCOMMITTED, item); }
};

struct FocusTarget
{
    const char* name;
    bool insideTree;
};
}  // namespace

TEST_F(EditCommit, EnterCommitsOnceAndIsNotPassedOn)
{
    struct EnterCase
    {
        UINT options;
        UINT heldKey;  // Ctrl turns the key's character into a line feed
    };
    const UINT multiline = kDigitsOnly | COptionTreeItemEditField::kOptionMultiline;
    // Enter must commit in single-line and multiline editors, with and without Ctrl. The later
    // rounds start with the node already at 123 and still expect one write: an unchanged value is
    // written too.
    const EnterCase cases[] = {{kDigitsOnly, 0}, {multiline, 0}, {kDigitsOnly, VK_CONTROL}, {multiline, VK_CONTROL}};
    for (const EnterCase& enter : cases)
    {
        SCOPED_TRACE(::testing::Message() << "options " << enter.options << ", held key " << enter.heldKey);
        COptionTreeItemEdit* item = AddEdit("Width", enter.options);
        m_map.ResetCallCounts();
        m_host->ClearNotifications();
        ClickValue(item);
        item->SetWindowText(_T("123"));

        // The extra key-down sent next reaches the control after the commit has closed it, as an
        // auto-repeated Enter would, and must not commit a second time.
        PressKey(item->GetSafeHwnd(), VK_RETURN, enter.heldKey);
        ::SendMessageW(item->GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 1);

        EXPECT_EQ(Commits(item), 1);
        EXPECT_EQ(Writes("Width"), 1);
        EXPECT_EQ(ValueOf("Width"), 123);
        EXPECT_EQ(TextOf(item), CString(_T("123")));  // no line break from the key
        EXPECT_FALSE(IsShown(item));
        EXPECT_FALSE(item->HasEditorFocus());
    }
}

TEST_F(EditCommit, WantReturnStyleLeavesEnterToTheControl)
{
    COptionTreeItemEdit* item =
        AddEdit("Width", kDigitsOnly | COptionTreeItemEditField::kOptionMultiline, ES_WANTRETURN);
    ClickValue(item);
    item->SetWindowText(_T("12"));
    // Puts the caret behind the two digits, so the line break lands at the end; with the caret at
    // the start the text would become a break followed by 12.
    item->SendMessage(EM_SETSEL, 2, 2);

    PressKey(item->GetSafeHwnd(), VK_RETURN);

    EXPECT_EQ(Commits(item), 0);
    EXPECT_TRUE(IsShown(item));
    EXPECT_EQ(TextOf(item), CString(_T("12\r\n")));

    ::SetFocus(m_host->RowWindow());
    // The edit was still open, so leaving it for the row window commits it. The text is "12" plus
    // a line break by now, and the break doesn't keep 12 from being written.
    EXPECT_EQ(Commits(item), 1);
    EXPECT_EQ(ValueOf("Width"), 12);
}

TEST_F(EditCommit, FocusMovingToAnotherWindowOfTheTreeCommitsOnce)
{
    COptionTreeItemEdit* item = AddEdit();
    COptionTreeItemEdit* other = AddEdit("Offset");
    // One target is the window that the rows are painted on, the other the editor of a second row.
    // Both belong to the tree, and that alone decides that the edit is finished.
    for (const HWND target : {m_host->RowWindow(), other->GetSafeHwnd()})
    {
        m_host->ClearNotifications();
        m_map.ResetCallCounts();
        ClickValue(item);
        item->SetWindowText(_T("321"));

        ::SetFocus(target);

        EXPECT_EQ(Commits(item), 1);
        EXPECT_EQ(Writes("Width"), 1);
        EXPECT_EQ(ValueOf("Width"), 321);
        EXPECT_FALSE(IsShown(item));
        EXPECT_FALSE(item->HasEditorFocus());
    }
}

TEST_F(EditCommit, FocusLeavingTheTreeCommitsNothingAndKeepsEditorShown)
{
    COptionTreeItemEdit* item = AddEdit();
    // Focus goes once to a window outside the tree and once to no window at all, which is what
    // SetFocus with null does.
    for (const HWND target : {m_host->Outside(), HWND(nullptr)})
    {
        m_host->ClearNotifications();
        m_map.ResetCallCounts();
        ClickValue(item);
        item->SetWindowText(_T("77"));

        ::SetFocus(target);

        EXPECT_EQ(Commits(item), 0);
        EXPECT_EQ(Writes("Width"), 0);
        EXPECT_TRUE(IsShown(item));
        EXPECT_FALSE(item->HasEditorFocus()) << "the flag follows the focus";
        EXPECT_TRUE(item->IsEditorLeftOpen());

        ::SetFocus(item->GetSafeHwnd());
        // The edit resumes where it stopped: 77 is still in the control although nothing retyped
        // it, and Enter now commits it.
        PressKey(item->GetSafeHwnd(), VK_RETURN);
        EXPECT_EQ(Commits(item), 1);
        EXPECT_EQ(ValueOf("Width"), 77);
    }
}

TEST_F(EditCommit, ClickOnValueColumnShowsEditorOverItWithCaretAtStart)
{
    COptionTreeItemEdit* item = AddEdit();
    ClickValue(item);

    EXPECT_TRUE(IsShown(item));
    EXPECT_EQ(::GetFocus(), item->GetSafeHwnd());
    EXPECT_TRUE(item->HasEditorFocus());
    // Both start at 1, so reading 0 shows that the control filled them in and that nothing is
    // selected.
    DWORD start = 1, end = 1;
    item->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 0u);
    // The second row: value column from 5 pixels right of the splitter to the right edge, above the grid line.
    CRect rows, editor;
    ::GetClientRect(m_host->RowWindow(), &rows);
    // GetWindowRect answers in screen coordinates, while the expected rectangle is in those of the
    // row window, hence the mapping of both corners.
    item->GetWindowRect(&editor);
    ::MapWindowPoints(HWND_DESKTOP, m_host->RowWindow(), reinterpret_cast<POINT*>(&editor), 2);
    const int splitter = m_host->Tree().GetSplitterPos();
    const int rowHeight = COptionTreeItem::kDefaultRowHeight;
    EXPECT_EQ(editor, CRect(splitter + 5, rowHeight, rows.right, 2 * rowHeight - 1));
}

TEST_F(EditCommit, RefusedOrFailedWritesShowTheNodesValueAgainAndChangeNothingElse)
{
    struct Attempt
    {
        const char* name;
        const wchar_t* text;
        // A plain function pointer is enough because none of the lambdas in the table captures
        // anything; the map comes in as the argument.
        void (*arrange)(GenApi::CMemoryNodeMap& map);  // once the editor is open: a node change like any other
        int widthWrites;                               // tried, refused ones included
        int64_t widthAfter;
    };
    const auto asBuilt = [](GenApi::CMemoryNodeMap&) {};
    // The accepted attempt must stay first, since its notifications are the reference for the
    // rest. A count of 1 with the value unchanged means that the node was asked and refused; 0
    // means that the commit gave up before asking. For the increment case, 640 is 40 times 16,
    // while 100 leaves a remainder of 4.
    const Attempt attempts[] = {
        {"accepted, for reference", L"100", asBuilt, 1, 100},
        {"above the maximum", L"5000", asBuilt, 1, kWidthStart},
        {"off the increment", L"100", [](GenApi::CMemoryNodeMap& map) { map.SetIntegerInc("Width", 16); }, 1,
         kWidthStart},
        {"refused characters", L"-1", asBuilt, 0, kWidthStart},
        {"empty text", L"", asBuilt, 0, kWidthStart},
        {"read-only at the commit", L"100", [](GenApi::CMemoryNodeMap& map) { map.SetAccessMode("Width", GenApi::RO); },
         0, kWidthStart},
        {"write raises",
         L"100", [](GenApi::CMemoryNodeMap& map) { map.InjectFault("Width", GenApi::ENodeOperation::SetValue); }, 1,
         kWidthStart},
        // The node cannot be read back: the value last read stands.
        {"not available at the commit", L"100",
         [](GenApi::CMemoryNodeMap& map) { map.SetAccessMode("Width", GenApi::NA); }, 0, kWidthStart},
        {"write-only and refused", L"5000",
         [](GenApi::CMemoryNodeMap& map) { map.SetAccessMode("Width", GenApi::WO); }, 1, kWidthStart},
    };
    COptionTreeItemEdit* item = AddEdit();
    COptionTreeItemEdit* twin = AddEdit();  // a row of the same node, never edited: how its value looks
    std::vector<int> acceptedCodes;
    for (const Attempt& attempt : attempts)
    {
        SCOPED_TRACE(attempt.name);
        // Undoes what the previous attempt arranged before the value goes back to 640, so that no
        // fault, access mode or increment leaks into the next one.
        m_map.ClearFaults();
        m_map.SetAccessMode("Width", GenApi::RW);
        m_map.SetIntegerInc("Width", 1);
        m_map.SetInteger("Width", kWidthStart);
        m_host->ClickCategoryLabel();  // every attempt starts from the same selection
        // Cleared before the click, so the recorded codes cover the opening of the editor as well
        // as its commit.
        m_host->ClearNotifications();
        m_map.ResetCallCounts();
        ClickValue(item);
        attempt.arrange(m_map);
        item->SetWindowText(attempt.text);

        PressKey(item->GetSafeHwnd(), VK_RETURN);

        EXPECT_EQ(ValueOf("Width"), attempt.widthAfter);
        EXPECT_EQ(Writes("Width"), attempt.widthWrites);
        EXPECT_EQ(Writes("Offset") + Writes("Binning"), 0);
        EXPECT_EQ(Commits(item), 1);  // the commit itself completes
        // Only the first attempt finds this empty and fills it; it is then compared with itself,
        // and each later attempt with it.
        if (acceptedCodes.empty())
            acceptedCodes = m_host->GetCodes();
        EXPECT_EQ(m_host->GetCodes(), acceptedCodes);  // no notification more, none less
        EXPECT_FALSE(IsShown(item));
        EXPECT_EQ(TextOf(item), TextOf(twin));  // the node's value, never the typed text
        const CRect value = ValueRect(item), twinValue = ValueRect(twin);
        // Equal text could still be painted differently, for instance with a leftover selection,
        // so the two value cells are compared pixel by pixel as well.
        EXPECT_TRUE(m_host->ShownRows(&value)->HasSamePixels(*m_host->ShownRows(&twinValue)));
        const std::unique_ptr<CPixelCanvas> shown = m_host->ShownRows();
        // What is on screen must equal a fresh paint of the rows; a difference would mean that an
        // area was left stale when the editor closed.
        EXPECT_TRUE(shown->HasSamePixels(*m_host->RepaintedRows()));
    }
    EXPECT_EQ(TextOf(twin), CString(_T("640")));
}

TEST_F(EditCommit, CreateItemRefusesWithoutTreeAndASecondTime)
{
    // The edit control becomes a child of the tree's row window, so a row that is in no tree has
    // no parent to offer and CreateItem must fail without leaving a window behind.
    auto* loose = new COptionTreeItemEdit(GenApi::CIntegerPtr(m_map.GetNode("Width")));
    EXPECT_FALSE(loose->CreateItem(kDigitsOnly, 0));
    EXPECT_EQ(loose->GetSafeHwnd(), HWND(nullptr));

    m_host->Insert(loose);
    ASSERT_TRUE(loose->CreateItem(kDigitsOnly, 0));
    const HWND editor = loose->GetSafeHwnd();
    // Asks for a different option on purpose: had the second call replaced or restyled the
    // control, the handle or the password style would show it.
    EXPECT_FALSE(loose->CreateItem(COptionTreeItemEditField::kOptionPassword, 0));
    EXPECT_EQ(loose->GetSafeHwnd(), editor);
    EXPECT_EQ(loose->GetStyle() & ES_PASSWORD, 0u);

    EXPECT_EQ(::GetParent(editor), m_host->RowWindow());
    EXPECT_EQ(static_cast<UINT>(::GetDlgCtrlID(editor)), loose->GetControlId());
    EXPECT_EQ(reinterpret_cast<HFONT>(loose->SendMessage(WM_GETFONT)),
              static_cast<HFONT>(COptionTree::GetNormalFont()->GetSafeHandle()));
    EXPECT_NE(loose->GetExStyle() & WS_EX_CLIENTEDGE, 0u);
    EXPECT_FALSE(IsShown(loose));
    EXPECT_EQ(TextOf(loose), CString(_T("640")));
}

TEST_F(EditCommit, OptionBitsGiveTheirStylesAndRowHeight)
{
    struct OptionCase
    {
        UINT options;
        DWORD extraStyle;
        // The bits expected out of the optional ones below; an option must switch on its own style
        // and none of the others.
        DWORD style;
        int rowHeight;
    };
    const OptionCase cases[] = {
        {kDigitsOnly, 0, ES_NUMBER, COptionTreeItem::kDefaultRowHeight},
        {COptionTreeItemEditField::kOptionPassword, 0, ES_PASSWORD, COptionTreeItem::kDefaultRowHeight},
        {COptionTreeItemEditField::kOptionMultiline, 0, ES_MULTILINE, COptionTreeItemEditField::kMultilineRowHeight},
        {0x800, ES_UPPERCASE, ES_UPPERCASE, COptionTreeItem::kDefaultRowHeight},  // an unknown bit is only stored
    };
    const DWORD optional = ES_NUMBER | ES_PASSWORD | ES_MULTILINE | ES_UPPERCASE;
    for (const OptionCase& option : cases)
    {
        SCOPED_TRACE(option.options);
        COptionTreeItemEdit* item = AddEdit("Width", option.options, option.extraStyle);
        // ES_AUTOHSCROLL is in the mask and in the expected value, so each case must have it,
        // multiline included. Styles outside the mask, such as those of a child window, are
        // ignored.
        EXPECT_EQ(item->GetStyle() & (optional | ES_AUTOHSCROLL), option.style | ES_AUTOHSCROLL);
        EXPECT_EQ(item->GetRowHeight(), option.rowHeight);
        EXPECT_EQ(item->GetOptions(), option.options);
    }
}

TEST_F(EditCommit, GetDlgCodeAddsWantAllKeysToTheEditDefault)
{
    COptionTreeItemEdit* item = AddEdit();
    const LRESULT code = item->SendMessage(WM_GETDLGCODE);
    // With this bit a dialog's message loop hands Enter, Escape and Tab to the control instead of
    // acting on them itself.
    EXPECT_EQ(code & DLGC_WANTALLKEYS, DLGC_WANTALLKEYS);
    EXPECT_EQ(code & DLGC_HASSETSEL, DLGC_HASSETSEL);  // the edit control's own answer is kept
}

TEST_F(EditCommit, ReceiverMayDeleteTheRowWhileItsEditCommits)
{
    // Both rows are passed to each way, which uses the one it needs: the edited row for Enter, the
    // other one as a focus target.
    typedef std::function<void(COptionTreeItemEdit* item, COptionTreeItemEdit* other)> Action;
    struct Way
    {
        const char* name;
        Action commit;
    };
    const Way ways[] = {
        {"Enter", [this](COptionTreeItemEdit* item, COptionTreeItemEdit*) { PressKey(*item, VK_RETURN); }},
        {"focus to the row window",
         [this](COptionTreeItemEdit*, COptionTreeItemEdit*) { ::SetFocus(m_host->RowWindow()); }},
        {"focus to another editor", [](COptionTreeItemEdit*, COptionTreeItemEdit* other) { ::SetFocus(*other); }},
        {"click on another row's label", [this](COptionTreeItemEdit*, COptionTreeItemEdit*) { m_host->ClickCategoryLabel(); }},
    };
    for (const Way& way : ways)
    {
        SCOPED_TRACE(way.name);
        COptionTreeItemEdit* other = AddEdit("Offset");
        COptionTreeItemEdit* item = Adopt(new TSpoiltOnDelete<COptionTreeItemEdit>(GenApi::CIntegerPtr(m_map.GetNode("Width"))));
        ClickValue(item);
        item->SetWindowText(_T("321"));
        bool deleted = false;
        m_host->SetObserver([&](int code, COptionTreeItem* row) {
            if (code == OTN_ITEMCOMMITTED && row == item && !deleted)
            {
                // Set before the deletion, so that a commit reported while the row is being
                // deleted can't delete it twice.
                deleted = true;
                m_host->Tree().DeleteItem(item);
            }
        });

        const CAccessFaultWatch faults;
        way.commit(item, other);
        // Removed before the other row commits below, and before the locals that it refers to go
        // out of scope.
        m_host->SetObserver(nullptr);

        ASSERT_TRUE(deleted);
        EXPECT_EQ(faults.GetFaults(), 0) << "the deleted row was used";
        EXPECT_FALSE(m_host->Tree().ContainsItem(item));
        EXPECT_EQ(ValueOf("Width"), 321);
        Commit(other, L"12");  // the tree goes on working
        EXPECT_EQ(ValueOf("Offset"), 12);
        // The edited row is gone already; removing the second one lets each round start without
        // rows of the round before.
        m_host->Tree().DeleteItem(other);
    }
}

TEST_F(EditCommit, CameraMayDeleteTheRowFromACallbackOfTheCommitsWrite)
{
    COptionTreeItemEdit* other = AddEdit("Offset");
    COptionTreeItemEdit* item = Adopt(new TSpoiltOnDelete<COptionTreeItemEdit>(GenApi::CIntegerPtr(m_map.GetNode("Width"))));
    bool deleted = false;
    GenApi::INode* width = m_map.GetNode("Width");
    // Runs inside the write of 321, before the commit has notified the host. The row is deleted at
    // an earlier point than in the test above, and the rest of the commit has to manage without
    // it.
    width->RegisterCallback(new CFunctionCallback(width, [&] {
        if (!deleted)
        {
            deleted = true;
            m_host->Tree().DeleteItem(item);
        }
    }));
    m_host->ClearNotifications();
    ClickValue(item);
    item->SetWindowText(_T("321"));

    const CAccessFaultWatch faults;
    PressKey(item->GetSafeHwnd(), VK_RETURN);

    ASSERT_TRUE(deleted);
    EXPECT_EQ(faults.GetFaults(), 0) << "the deleted row was used";
    EXPECT_EQ(ValueOf("Width"), 321);
    // The write succeeded, yet no commit is reported: a receiver would be handed a pointer to a
    // row that no longer exists.
    EXPECT_EQ(m_host->CountOf(OTN_ITEMCOMMITTED, item), 0);  // no notification names a deleted row
    Commit(other, L"12");  // the tree goes on working
    EXPECT_EQ(ValueOf("Offset"), 12);
}
