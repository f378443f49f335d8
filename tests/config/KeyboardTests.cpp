// The keyboard in a tree of every kind of row, used as a user does: real keys and clicks through the system's
// input queue into the shown host window, which is the foreground window. Checked by the focused row, the
// window that holds the keyboard focus, the host's own edit control and what the rows show on the screen.
#include "ConfigTestFixture.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

using namespace GenApi;

namespace
{

constexpr int kRow = COptionTreeItem::kDefaultRowHeight;
constexpr int kLabelX = 60;
constexpr int kValueX = COptionTree::kDefaultSplitterPos + 40;

// A row of each kind under the device row, in the walker's order, and the category last (collapsed).
struct RowKind
{
    const char* label;
    // The editors that take typing keep the keys once a click on the value column opens them, until this key
    // ends the edit; 0 for the others.
    UINT endingKey;
};
const RowKind kRowKinds[] = {
    {"Width", VK_RETURN},     // integer edit field
    {"Gain", VK_RETURN},      // floating-point edit field
    {"Binning", 0},           // slider
    {"Exposure", 0},          // logarithmic slider
    {"PixelFormat", VK_DOWN}, // drop-down list: the next entry
    {"Reverse", 0},           // check box
    {"Start", 0},             // command button
    {"Vendor", 0},            // read-only text
    {"Image", 0},             // category
};

void AddRowsOfEveryKind(CMemoryNodeMap& map)
{
    map.AddCategory("Root").Features(
        {"Width", "Gain", "Binning", "Exposure", "PixelFormat", "Reverse", "Start", "Vendor", "Image"});
    map.AddInteger("Width").Min(16).Max(1280).Inc(16).Value(640);
    map.AddFloat("Gain").Min(0.0).Max(24.0).Value(6.0);
    map.AddInteger("Binning").Min(1).Max(4).Inc(1).Value(1).Representation(Linear);
    map.AddInteger("Exposure").Min(10).Max(100000).Inc(1).Value(1000).Representation(Logarithmic);
    map.AddEnumeration("PixelFormat").Entry("Mono8", 1).Entry("Mono12", 2).Value(1);
    map.AddBoolean("Reverse").Value(false);
    map.AddCommand("Start");
    map.AddString("Vendor").Value("Tesmar");
    map.AddCategory("Image").Feature("Height");
    map.AddInteger("Height").Value(480);
}

class Keyboard : public ConfigTest
{
protected:
    static constexpr int kTreeWidth = 320;
    static constexpr int kShortTreeHeight = 200;  // room for fewer rows than a tree of every kind has
    static constexpr RECT kHostEdit = {kTreeWidth + 10, 10, kTreeWidth + 90, 34};
    static constexpr POINT kInsideHostEdit = {10, 10};
    static constexpr int kScrollBarRoom = 20;     // kept clear at the right of the value column

    void SetUp() override { ::SetForegroundWindow(host.GetHwnd()); }

    void TearDown() override
    {
        if (m_edit)
            ::DestroyWindow(m_edit);
    }

    COptionTree& Tree() { return control->GetTree(); }

    // The rows as the last paint listed them, from the device row down.
    std::vector<COptionTreeItem*> ShownRows()
    {
        UpdateWindow(TreeWindow());
        std::vector<COptionTreeItem*> rows;
        for (COptionTreeItem* row = Tree().GetRootItem()->GetFirstChild(); row; row = row->GetNextVisible())
            rows.push_back(row);
        return rows;
    }

    COptionTreeItem* Row(const char* label) { return FindRow(Tree(), label); }

    static HWND EditorOf(COptionTreeItem* row)
    {
        const CWnd* editor = dynamic_cast<CWnd*>(row);
        return editor ? editor->GetSafeHwnd() : nullptr;
    }

    POINT PointOf(const COptionTreeItem* row, int x)
    {
        const int top = row->GetLocation()->y - Tree().GetSplitterAndScroll().y;
        return POINT{x, top + kRow / 2};
    }

    void RealClick(const COptionTreeItem* row, int x) { RealClickAt(RowWindow(), PointOf(row, x)); }

    // Where the keys go: the row window, or the shown editor over the focused row.
    bool KeysReachTheRows()
    {
        const HWND focus = ::GetFocus();
        if (focus == RowWindow())
            return true;
        return focus && focus == EditorOf(Tree().GetFocusItem()) && ::IsWindowVisible(focus);
    }

    // The host's own edit control, right of the tree.
    HWND AddHostEdit()
    {
        control->SetWindowSize(kTreeWidth, CTestHostWindow::kDefaultHeight);
        m_edit = ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_BORDER, kHostEdit.left, kHostEdit.top,
                                   kHostEdit.right - kHostEdit.left, kHostEdit.bottom - kHostEdit.top,
                                   host.GetHwnd(), nullptr, nullptr, nullptr);
        return m_edit;
    }

    void ClickHostEdit() { RealClickAt(m_edit, kInsideHostEdit); }

    std::wstring HostEditText() const
    {
        wchar_t text[64] = {};
        ::GetWindowTextW(m_edit, text, 64);
        return text;
    }

    // Pixels of the row's value column that differ from the window colour, grid lines left out.
    int InkOfValue(const COptionTreeItem* row)
    {
        UpdateWindow(TreeWindow());
        const POINT at = PointOf(row, COptionTree::kDefaultSplitterPos + 5);
        CPixelCanvas shown(kTreeWidth - at.x - kScrollBarRoom, kRow - 2);
        shown.CopyFrom(RowWindow(), POINT{at.x, at.y - kRow / 2});
        return shown.GetRect().Width() * shown.GetRect().Height() - shown.CountColor(::GetSysColor(COLOR_WINDOW));
    }

    HWND m_edit = nullptr;
};

}  // namespace

TEST_F(Keyboard, DownWalksEveryRowRightAfterABuild)
{
    AddRowsOfEveryKind(map);
    Attach();
    control->SetWindowSize(kTreeWidth, kShortTreeHeight);  // the rows scroll on the way down
    ::SetFocus(TreeWindow());                 // a host gives the control the keyboard
    ASSERT_EQ(::GetFocus(), RowWindow());
    ASSERT_EQ(S_OK, control->SetDevice(&device));

    const std::vector<COptionTreeItem*> rows = ShownRows();
    ASSERT_EQ(rows.size(), 1 + std::size(kRowKinds));
    for (COptionTreeItem* row : rows)
    {
        SCOPED_TRACE(Narrow(row->GetLabel()));
        RealKeyPress(VK_DOWN);
        EXPECT_EQ(Tree().GetFocusItem(), row);
        EXPECT_TRUE(KeysReachTheRows());
    }
    RealKeyPress(VK_UP);
    EXPECT_EQ(Tree().GetFocusItem(), rows[rows.size() - 2]) << "and back up";
}

TEST_F(Keyboard, AfterAClickOnAnyRowTheKeysReachTheRows)
{
    AddRowsOfEveryKind(map);
    AttachAndShow(&device);
    AddHostEdit();
    for (size_t i = 0; i < std::size(kRowKinds); ++i)
    {
        const RowKind& kind = kRowKinds[i];
        SCOPED_TRACE(kind.label);
        COptionTreeItem* row = Row(kind.label);
        ASSERT_NE(row, nullptr);
        const std::vector<COptionTreeItem*> rows = ShownRows();
        const auto at = std::find(rows.begin(), rows.end(), row);
        COptionTreeItem* next = at + 1 == rows.end() ? row : *(at + 1);

        RealClick(row, kLabelX);
        EXPECT_TRUE(KeysReachTheRows()) << "label";
        RealKeyPress(VK_DOWN);
        EXPECT_EQ(Tree().GetFocusItem(), next) << "Down after a click on the label";

        RealClick(row, kValueX);
        if (kind.endingKey != 0)
        {
            EXPECT_EQ(::GetFocus(), EditorOf(row)) << "the opened editor takes the typing";
            EXPECT_TRUE(::IsWindowVisible(EditorOf(row)));
            RealKeyPress(kind.endingKey);
            EXPECT_FALSE(::IsWindowVisible(EditorOf(row))) << "the edit ended";
            EXPECT_EQ(Tree().GetFocusItem(), row);
        }
        EXPECT_TRUE(KeysReachTheRows()) << "value";
        RealKeyPress(VK_DOWN);
        EXPECT_EQ(Tree().GetFocusItem(), next) << "Down after a click on the value column";
    }
}

TEST_F(Keyboard, HostEditKeepsTheFocusAndWhatIsTypedThroughRebuildsAndClears)
{
    AddRowsOfEveryKind(map);  // slider and button windows are made at every build
    AttachAndShow(&device);
    const HWND edit = AddHostEdit();
    ClickHostEdit();
    ASSERT_EQ(::GetFocus(), edit);
    RealKeyPress('A');

    struct Operation
    {
        const char* name;
        std::function<void()> run;
        UINT key;
    } const operations[] = {
        {"SetVisibility", [this] { control->SetVisibility(Expert); }, 'B'},
        {"SetDevice", [this] { control->SetDevice(&device); }, 'C'},
        {"SetDevice with none", [this] { control->SetDevice(nullptr); }, 'D'},
        {"SetVisibility from the remembered device", [this] { control->SetVisibility(Beginner); }, 'E'},
    };
    for (const Operation& operation : operations)
    {
        SCOPED_TRACE(operation.name);
        operation.run();
        PumpMessages();
        EXPECT_EQ(::GetFocus(), edit);
        RealKeyPress(operation.key);
    }
    EXPECT_EQ(HostEditText(), L"abcde");
    EXPECT_GT(ShownRows().size(), 1u) << "the last operation built the tree again";
}

TEST_F(Keyboard, RebuildWhileARowEditorHasTheKeyboardLeavesItInTheRowWindow)
{
    AddRowsOfEveryKind(map);
    AttachAndShow(&device);
    RealClick(Row("Width"), kValueX);
    ASSERT_EQ(::GetFocus(), EditorOf(Row("Width")));

    control->SetVisibility(Expert);

    EXPECT_EQ(::GetFocus(), RowWindow());
    RealKeyPress(VK_DOWN);  // queued before the rebuilt tree's first paint
    EXPECT_EQ(Tree().GetFocusItem(), Tree().GetRootItem()->GetFirstChild()) << "Down starts at the first row";
}

TEST_F(Keyboard, CheckBoxRowShowsItsValueAfterTheFocusLeftTheTreeWithItsWindowOpen)
{
    AddRowsOfEveryKind(map);
    AttachAndShow(&device);
    AddHostEdit();
    COptionTreeItem* const row = Row("Reverse");
    int closedInk[2] = {};  // what the closed row shows for each state: a box and its text
    for (const bool state : {true, false})
    {
        map.SetBoolean("Reverse", state);
        closedInk[state] = InkOfValue(row);
        ASSERT_GT(closedInk[state], 0);
    }

    RealClick(row, kValueX);  // opens the check window; its release may toggle
    const HWND checkWindow = EditorOf(row);
    ASSERT_EQ(::GetFocus(), checkWindow);
    ClickHostEdit();  // the focus leaves the tree; the window stays open
    ASSERT_TRUE(::IsWindowVisible(checkWindow));
    RealClick(Row("Width"), kLabelX);  // leaving the row closes it

    EXPECT_FALSE(::IsWindowVisible(checkWindow));
    EXPECT_EQ(InkOfValue(row), closedInk[map.GetBoolean("Reverse")]);
}

TEST_F(Keyboard, LastRowOfAScrolledTreeOpensByAClickAndStaysOpen)
{
    constexpr int kFillers = 20;
    struct LastRow
    {
        const char* kind;
        std::function<void(CMemoryNodeMap&)> add;
    } const lastRows[] = {
        {"edit field", [](CMemoryNodeMap& m) { m.AddInteger("Last").Value(7); }},
        {"drop-down list", [](CMemoryNodeMap& m) { m.AddEnumeration("Last").Entry("A", 1).Entry("B", 2).Value(1); }},
        {"check box", [](CMemoryNodeMap& m) { m.AddBoolean("Last").Value(true); }},
    };
    Attach();
    for (const LastRow& last : lastRows)
    {
        SCOPED_TRACE(last.kind);
        CMemoryNodeMap tall;
        tall.AddCategory("Root");
        for (int i = 0; i < kFillers; ++i)
        {
            const std::string name = "Filler" + std::to_string(i);
            tall.AddFeature("Root", name.c_str());
            tall.AddInteger(name.c_str());
        }
        tall.AddFeature("Root", "Last");
        last.add(tall);
        Tesmar::CSimpleCameraDevice camera(&tall, kCameraName);
        // The rows go before the node map of the case, also when a check stops the case.
        const struct CClearAtEnd
        {
            CKdGenICamConfig& control;
            ~CClearAtEnd() { control.SetDevice(nullptr); }
        } clearAtEnd{*control};
        ASSERT_EQ(S_OK, control->SetDevice(&camera));
        ::SetFocus(TreeWindow());
        RealKeyPress(VK_END);
        COptionTreeItem* const row = Row("Last");
        ASSERT_EQ(Tree().GetFocusItem(), row);
        const int offset = Tree().GetSplitterAndScroll().y;
        ASSERT_GT(offset, 0) << "scrolled to the end";
        // A second click at the same place as the last case's would make a double click.
        PumpMessagesFor(::GetDoubleClickTime() + 50);
        host.ClearNotifications();

        RealClick(row, kValueX);

        EXPECT_EQ(Tree().GetSplitterAndScroll().y, offset) << "the row was shown whole: no scroll";
        EXPECT_TRUE(::IsWindowVisible(EditorOf(row)));
        EXPECT_EQ(::GetFocus(), EditorOf(row));
        EXPECT_EQ(host.CountCode(OTN_ITEMCOMMITTED), 0) << "nothing closed it";
    }
    control->SetDevice(&device);  // the device of a case goes; the control forgets it
}

TEST_F(Keyboard, EditorsWithoutKeysOfTheirOwnAskADialogForTheRowWindowsKeys)
{
    AddRowsOfEveryKind(map);
    AttachAndShow(&device);
    const LRESULT rowKeys = ::SendMessageW(RowWindow(), WM_GETDLGCODE, 0, 0);
    for (const char* label : {"Binning", "Reverse", "Start"})
    {
        SCOPED_TRACE(label);
        EXPECT_EQ(::SendMessageW(EditorOf(Row(label)), WM_GETDLGCODE, 0, 0), rowKeys);
    }
}
