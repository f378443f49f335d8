// Choosing entries of a drop-down list row by mouse and keyboard: what is written, when the row commits,
// where the list lies and when it is shown.
#include "CComboBoxItemFixture.h"
#include "CPixelCanvas.h"

#include <functional>
#include <vector>

using GenApi::ENodeOperation;

namespace
{
// The two choosing methods are made public because the lambdas in kChoices are not members of the
// fixture and call them through a reference to it.
class ComboBoxEdit : public CComboBoxItemFixture
{
public:
    using CComboBoxItemFixture::ChooseByKey;
    using CComboBoxItemFixture::ChooseByMouse;

protected:
    // Puts the node back to a writable, fault-free state with the given value, so one row can
    // serve several cases. Counts and notifications are cleared last, so the arranging itself
    // never shows up in what a test counts.
    void Restart(int64_t value)
    {
        m_map.ClearFaults();
        m_map.SetAccessMode("PixelFormat", GenApi::RW);
        m_map.SetEnumeration("PixelFormat", value);
        m_map.ResetCallCounts();
        m_host->ClearNotifications();
    }

    // Paints the value into a blank canvas instead of the window. A result of 0 means that the
    // item drew nothing, which is expected while the open list covers the value column.
    int InkOfValue(COptionTreeItemComboBox* item)
    {
        CPixelCanvas canvas(200, COptionTreeItem::kDefaultRowHeight - 1);
        const CRect rect = canvas.GetRect();
        item->PaintValue(canvas.GetDC(), &rect);
        return canvas.CountInk();
    }

    // The value rectangle of the row as the last paint placed it: where a closed list lies.
    CRect ValueRect(const COptionTreeItemComboBox* item) const
    {
        CRect rows;
        ::GetClientRect(m_host->RowWindow(), &rows);
        // The value column begins a fixed indent to the right of the splitter and runs to the
        // right edge of the row window. Reading the splitter at each call keeps this right after a
        // drag or a resize.
        const int left = m_host->Tree().GetSplitterPos() + COptionTreeItem::kValueIndent;
        const int top = ListRect(item).top;
        return CRect(left, top, rows.right, top + COptionTreeItem::kDefaultRowHeight - 1);
    }
};

// One way of choosing an entry: the node's value before it, the gesture, and the value and text
// expected afterwards.
struct ChoiceCase
{
    const char* name;
    int64_t start;
    // Takes the fixture as a parameter because the table is built before any test object exists.
    std::function<void(ComboBoxEdit& fixture, COptionTreeItemComboBox* item)> choose;
    int64_t chosen;
    const wchar_t* shown;
};

constexpr int64_t kMono8 = CComboBoxItemFixture::kMono8;
constexpr int64_t kMono12 = CComboBoxItemFixture::kMono12;
constexpr int64_t kRgb8 = CComboBoxItemFixture::kRgb8;

// The list order is Mono 8, Mono 12, RGB 8. The mouse picks index 2 directly, while the arrows go
// from 0 down to 1 and from 2 up to 1, so Mono 12 is reached from both sides.
const ChoiceCase kChoices[] = {
    {"mouse on the dropped list", kMono8,
     [](ComboBoxEdit& fixture, COptionTreeItemComboBox* item) { fixture.ChooseByMouse(item, 2); }, kRgb8, L"RGB 8"},
    {"arrow down on the closed list", kMono8,
     [](ComboBoxEdit& fixture, COptionTreeItemComboBox* item) { fixture.ChooseByKey(item, VK_DOWN); }, kMono12,
     L"Mono 12"},
    {"arrow up on the closed list", kRgb8,
     [](ComboBoxEdit& fixture, COptionTreeItemComboBox* item) { fixture.ChooseByKey(item, VK_UP); }, kMono12,
     L"Mono 12"},
};
}  // namespace

TEST_F(ComboBoxEdit, ChoosingAnEntryWritesItTwiceAndCommitsOnce)
{
    COptionTreeItemComboBox* item = AddComboBox();
    for (const ChoiceCase& choice : kChoices)
    {
        SCOPED_TRACE(choice.name);
        // Setting the node's value also moves the row's selection through the node's callback, so
        // the arrow keys start from the entry the case names.
        Restart(choice.start);

        choice.choose(*this, item);

        EXPECT_EQ(m_map.GetEnumeration("PixelFormat"), choice.chosen);
        EXPECT_EQ(EnumWrites("PixelFormat"), 2);  // at the change, and at the commit that its hide causes
        EXPECT_EQ(Commits(item), 1);
        EXPECT_FALSE(IsShown(item));
        EXPECT_FALSE(item->HasEditorFocus());
        // After the commit the focus must be back on the row window, so that the keyboard goes on
        // working in the tree.
        EXPECT_EQ(::GetFocus(), m_host->RowWindow());
        EXPECT_EQ(ShownText(item), CString(choice.shown));
        EXPECT_GT(InkOfValue(item), 0);  // the row draws the chosen entry again
    }
}

TEST_F(ComboBoxEdit, ChoiceWritesExactlyItsEntrysValueWhenAnotherEntrysValueCannotBeRead)
{
    m_map.AddEnumeration("Mode").Entry("Off", 0, "Off").Entry("On", 1, "On").Entry("Auto", 2, "Auto").Value(0);
    // "On" cannot be read and is left out of the list, so positions and values no longer agree:
    // index 0 is "Off" with 0, and index 1 is "Auto" with 2.
    m_map.InjectFault(GenApi::CMemoryNodeMap::EnumEntryName("Mode", "On"), ENodeOperation::GetValue);
    std::vector<int64_t> written;
    // Records the value the node holds at each write, so a wrong value in the first write shows
    // even if the second corrects it.
    m_map.OnWrite("Mode", [&written](GenApi::CMemoryNodeMap& map) { written.push_back(map.GetEnumeration("Mode")); });
    COptionTreeItemComboBox* item = AddComboBox("Mode");
    ASSERT_EQ(Entries(item), std::vector<CString>({_T("Off"), _T("Auto")}));

    // Index 1 must write 2. Code that took the position for the value would write 1, the value of
    // the unlisted "On".
    const struct
    {
        int index;
        int64_t value;
    } choices[] = {{1, 2}, {0, 0}};
    for (const auto& choice : choices)
    {
        SCOPED_TRACE(choice.index);
        written.clear();
        ChooseByMouse(item, choice.index);
        // Two equal values, one from the change of selection and one from the commit that follows.
        EXPECT_EQ(written, std::vector<int64_t>(2, choice.value));
    }
}

TEST_F(ComboBoxEdit, OpeningShowsTheListOverTheValueColumnReachingFurtherDown)
{
    COptionTreeItemComboBox* item = AddComboBox();
    // Measured while the list is still closed. The check below compares the two reaches, so it
    // does not depend on the height of the closed control.
    const int closedReach = DroppedRect(item).Height();

    ClickValue(item);

    EXPECT_TRUE(IsShown(item));
    EXPECT_EQ(::GetFocus(), item->GetSafeHwnd());
    EXPECT_TRUE(item->HasEditorFocus());
    const CRect value = ValueRect(item);
    EXPECT_EQ(ListRect(item).left, value.left);
    EXPECT_EQ(ListRect(item).top, value.top);
    EXPECT_EQ(ListRect(item).right, value.right);
    EXPECT_EQ(DroppedRect(item).Height() - closedReach, COptionTreeItemComboBox::kDropDownHeight);
    EXPECT_EQ(item->GetDropDownHeight(), COptionTreeItemComboBox::kDropDownHeight);
    EXPECT_EQ(InkOfValue(item), 0);  // the shown list covers the value column
}

TEST_F(ComboBoxEdit, OpeningAndClickingAnotherRowWritesTheSelectionOnce)
{
    COptionTreeItemComboBox* item = AddComboBox();
    // The node already holds Mono 12, so the single write counted below changes nothing: a commit
    // writes the selection even when it equals the node's value.
    Restart(kMono12);
    ClickValue(item);

    // The click takes the focus from the list to another row of the same tree, and that commits.
    // No entry was chosen, so the write at a change of selection is missing and the count is 1
    // instead of 2.
    m_host->ClickCategoryLabel();

    EXPECT_EQ(EnumWrites("PixelFormat"), 1);
    EXPECT_EQ(m_map.GetEnumeration("PixelFormat"), kMono12);
    EXPECT_EQ(Commits(item), 1);
    EXPECT_FALSE(IsShown(item));
    EXPECT_FALSE(item->HasEditorFocus());
}

TEST_F(ComboBoxEdit, FocusLeavingTheTreeCommitsNothingAndKeepsTheListShown)
{
    COptionTreeItemComboBox* item = AddComboBox();
    // The focus goes once to a window outside the tree and once to no window at all. Both must be
    // told apart from a move within the tree, which would commit.
    for (const HWND target : {m_host->Outside(), HWND(nullptr)})
    {
        Restart(kMono8);
        ClickValue(item);

        ::SetFocus(target);

        EXPECT_EQ(Commits(item), 0);
        EXPECT_EQ(EnumWrites("PixelFormat"), 0);
        EXPECT_TRUE(IsShown(item));
        EXPECT_FALSE(item->HasEditorFocus()) << "the flag follows the focus";
        // The open list is remembered apart from the focus flag, which has already dropped to
        // false.
        EXPECT_TRUE(item->IsEditorLeftOpen());

        ::SetFocus(item->GetSafeHwnd());
        // Once the focus is back, the list works as if it had never left: one step down from Mono
        // 8 chooses Mono 12 and commits. That also closes the list for the next round.
        PressKey(item->GetSafeHwnd(), VK_DOWN);
        EXPECT_EQ(Commits(item), 1);
        EXPECT_EQ(m_map.GetEnumeration("PixelFormat"), kMono12);
    }
}

TEST_F(ComboBoxEdit, ReadOnlyRowNeverOpens)
{
    struct Opening
    {
        const char* name;
        UINT key;  // 0: a click on the value column
    };
    const Opening openings[] = {{"click", 0}, {"Enter", VK_RETURN}, {"Tab from the row above", VK_TAB}};
    // Added before the combo box so that it becomes the row above, from which Tab moves on to the
    // read-only row.
    COptionTreeItemEdit* above = AddEdit("Offset");
    COptionTreeItemComboBox* item = AddComboBox();
    // Changed only after the row was made, so the list was filled normally and read-only access
    // alone keeps it shut.
    m_map.SetAccessMode("PixelFormat", GenApi::RO);
    for (const Opening& opening : openings)
    {
        SCOPED_TRACE(opening.name);
        m_map.ResetCallCounts();
        if (opening.key == 0)
        {
            ClickValue(item);
        }
        else
        {
            // Tab has to start one row earlier, while Enter acts on the row itself. The cast gives
            // both branches of the conditional one common pointer type.
            m_host->Tree().SetFocusItem(opening.key == VK_TAB ? static_cast<COptionTreeItem*>(above) : item);
            ::SetFocus(m_host->RowWindow());
            PressKey(m_host->RowWindow(), opening.key);
        }
        EXPECT_TRUE(item->IsReadOnly());
        EXPECT_FALSE(IsShown(item));
        EXPECT_NE(::GetFocus(), item->GetSafeHwnd());
        EXPECT_EQ(EnumWrites("PixelFormat"), 0);
    }
}

TEST_F(ComboBoxEdit, RefusedChoiceShowsTheNodesEntryAgainAtOnce)
{
    struct Refusal
    {
        const char* name;
        int64_t start;
        // A plain function pointer is enough, since none of the lambdas captures anything.
        void (*arrange)(GenApi::CMemoryNodeMap& map);  // after the list was filled and opened
        const wchar_t* shown;
    };
    // Each case makes the write of Mono 12 fail in its own way. The row must then show what the
    // node holds, which is no text at all when the node's value is 7, since no entry has that
    // value.
    const Refusal refusals[] = {
        {"the chosen entry became unavailable", kMono8,
         [](GenApi::CMemoryNodeMap& map) {
             map.SetAccessMode(GenApi::CMemoryNodeMap::EnumEntryName("PixelFormat", "Mono12"), GenApi::NA);
         },
         L"Mono 8"},
        {"the write raises", kMono8,
         [](GenApi::CMemoryNodeMap& map) { map.InjectFault("PixelFormat", ENodeOperation::SetIntValue); }, L"Mono 8"},
        {"the node turned read-only while the list was open", kMono8,
         [](GenApi::CMemoryNodeMap& map) { map.SetAccessMode("PixelFormat", GenApi::RO); }, L"Mono 8"},
        {"the node's value has no entry", 7,
         [](GenApi::CMemoryNodeMap& map) { map.InjectFault("PixelFormat", ENodeOperation::SetIntValue); }, L""},
    };
    COptionTreeItemComboBox* item = AddComboBox();
    for (const Refusal& refusal : refusals)
    {
        SCOPED_TRACE(refusal.name);
        Restart(kMono8);
        // Restart has selected Mono 8 first. A value without an entry leaves that selection alone,
        // so even with the node at 7 the arrow key goes from index 0 to Mono 12.
        m_map.SetEnumeration("PixelFormat", refusal.start);
        ClickValue(item);
        // Must follow the opening, because a row that is already read-only would not open.
        refusal.arrange(m_map);
        m_map.ResetCallCounts();
        // Cleared after the arranging, so the one commit counted below belongs to the key press.
        m_host->ClearNotifications();

        PressKey(item->GetSafeHwnd(), VK_DOWN);  // to "Mono 12"

        EXPECT_EQ(m_map.GetEnumeration("PixelFormat"), refusal.start);
        EXPECT_EQ(ShownText(item), CString(refusal.shown));  // never the refused entry
        EXPECT_EQ(Commits(item), 1);  // the commit itself completes
        EXPECT_FALSE(IsShown(item));
    }
}

TEST_F(ComboBoxEdit, WritesOnlyToAWritableNode)
{
    COptionTreeItemComboBox* item = AddComboBox();
    for (const GenApi::EAccessMode mode : {GenApi::RO, GenApi::NA, GenApi::NI})
    {
        SCOPED_TRACE(mode);
        Restart(kMono8);
        ClickValue(item);
        // The access changes only after the list was opened, since a read-only row does not open.
        m_map.SetAccessMode("PixelFormat", mode);
        m_map.ResetCallCounts();
        // SetCurSel sends no selection-change notice to the parent, so StoreValue is the only
        // thing here that could write.
        item->SetCurSel(2);
        item->StoreValue();
        EXPECT_EQ(EnumWrites("PixelFormat"), 0);
        // The list is hidden even though nothing was written.
        EXPECT_FALSE(IsShown(item));
        ::SetFocus(m_host->RowWindow());
    }
    Restart(kMono8);
    // Write-only access must count as writable. The result is read from the map itself, as the
    // node gives no read access now.
    m_map.SetAccessMode("PixelFormat", GenApi::WO);
    item->SetCurSel(2);
    item->StoreValue();
    EXPECT_EQ(m_map.GetEnumeration("PixelFormat"), kRgb8);
}

TEST_F(ComboBoxEdit, ResizeMovesAnOpenListOverTheNewValueColumnAndKeepsItOpen)
{
    COptionTreeItemComboBox* item = AddComboBox();
    // Taken before the opening, to show that an open list keeps the closed height of its own
    // window and only changes its place and width.
    const int closedHeight = ListRect(item).Height();
    ClickValue(item);
    CRect tree;
    m_host->Tree().GetWindowRect(&tree);

    // Makes the tree 40 pixels narrower. The resize is handled before the call returns, so the new
    // rectangles can be compared straight away.
    m_host->Tree().SetWindowPos(nullptr, 0, 0, tree.Width() - 40, tree.Height(), SWP_NOMOVE | SWP_NOZORDER);

    EXPECT_TRUE(IsShown(item));  // it keeps the focus
    EXPECT_EQ(::GetFocus(), item->GetSafeHwnd());
    const CRect value = ValueRect(item);
    EXPECT_EQ(ListRect(item), CRect(value.left, value.top, value.right, value.top + closedHeight));
    m_host->Tree().SetWindowPos(nullptr, 0, 0, tree.Width(), tree.Height(), SWP_NOMOVE | SWP_NOZORDER);
}

TEST_F(ComboBoxEdit, SplitterDragCommitsAnOpenListAndLeavesItHiddenOverTheNewValueColumn)
{
    COptionTreeItemComboBox* item = AddComboBox();
    Restart(kMono12);
    ClickValue(item);
    // The middle of the row's height, so that the press lands within the row and not on the border
    // to its neighbour.
    const int y = ListRect(item).top + COptionTreeItem::kDefaultRowHeight / 2;
    const int from = m_host->Tree().GetSplitterPos();
    const int to = from + 30;

    ::SendMessageW(m_host->RowWindow(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from, y));
    ::SendMessageW(m_host->RowWindow(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to, y));
    ::SendMessageW(m_host->RowWindow(), WM_LBUTTONUP, 0, MAKELPARAM(to, y));

    // Stops here if the drag was not taken, since the checks below would then say nothing about a
    // moved splitter.
    ASSERT_EQ(m_host->Tree().GetSplitterPos(), to);
    EXPECT_EQ(Commits(item), 1);
    // The node was at Mono 12 and no other entry was chosen, so only the commit writes.
    EXPECT_EQ(EnumWrites("PixelFormat"), 1);
    EXPECT_FALSE(IsShown(item));
    // The hidden list is moved too: it must already lie over the new column when it is next
    // opened.
    EXPECT_EQ(ListRect(item).left, to + COptionTreeItem::kValueIndent);
    EXPECT_EQ(ListRect(item).right, ValueRect(item).right);
    m_host->Tree().SetSplitterPos(from);
}

TEST_F(ComboBoxEdit, CreateItemMakesAHiddenDropDownListOnceAndOnlyInATree)
{
    auto* loose = new COptionTreeItemComboBox(EnumerationNode("PixelFormat"));
    // Outside a tree there is no row window to be the parent, so creation fails and leaves no
    // window behind.
    EXPECT_FALSE(loose->CreateItem(0));
    EXPECT_EQ(loose->GetSafeHwnd(), HWND(nullptr));

    m_host->Insert(loose);
    ASSERT_TRUE(loose->CreateItem(CBS_DISABLENOSCROLL));
    const HWND list = loose->GetSafeHwnd();
    // A second call must fail without touching the window. The same handle and a count of 3, not
    // 6, show that neither creation nor fill ran again.
    EXPECT_FALSE(loose->CreateItem(0));
    EXPECT_EQ(loose->GetSafeHwnd(), list);
    EXPECT_EQ(loose->GetCount(), 3);  // filled once

    wchar_t className[16] = {};
    ::GetClassNameW(list, className, 16);
    EXPECT_EQ(::lstrcmpiW(className, L"ComboBox"), 0) << className;
    EXPECT_EQ(COptionTreeItemComboBox::kListStyle, 0x50200003u);
    // WS_VISIBLE is part of the mask but not of the expected value, so the comparison also fails
    // if the list was created visible.
    const DWORD shape = WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_DISABLENOSCROLL;
    EXPECT_EQ(loose->GetStyle() & shape, static_cast<DWORD>(WS_CHILD | CBS_DROPDOWNLIST | CBS_DISABLENOSCROLL));
    COMBOBOXINFO info = {};
    // GetComboBoxInfo fails unless the size of the structure is filled in first.
    info.cbSize = sizeof(info);
    ASSERT_TRUE(::GetComboBoxInfo(list, &info));
    EXPECT_NE(::GetWindowLongW(info.hwndList, GWL_STYLE) & WS_VSCROLL, 0);  // the combo box hands it to its list
    EXPECT_EQ(::GetParent(list), m_host->RowWindow());
    EXPECT_EQ(static_cast<UINT>(::GetDlgCtrlID(list)), loose->GetControlId());
    EXPECT_EQ(reinterpret_cast<HFONT>(loose->SendMessage(WM_GETFONT)),
              static_cast<HFONT>(COptionTree::GetNormalFont()->GetSafeHandle()));
    EXPECT_FALSE(IsShown(loose));
}
