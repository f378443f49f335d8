// A built tree against what the step lists give when they are followed call by call: every editor window made
// by a build, before and after the first paint, the notifications of the build and their order, the keyboard
// focus, the scroll range and the row window's picture.
#include "ConfigTestFixture.h"

#include <GenApi/FloatPtr.h>

#include <functional>
#include <map>

#include "CEditorReference.h"
#include "CEditorWindowState.h"
#include "COptionTreeItemButton.h"
#include "COptionTreeItemCheckBox.h"
#include "COptionTreeItemComboBox.h"
#include "COptionTreeItemEdit.h"
#include "COptionTreeItemFloatEdit.h"
#include "COptionTreeItemSlider.h"

using namespace GenApi;

namespace
{

using EKind = CEditorReference::EKind;
using CEntry = CEditorReference::CEntry;

constexpr int kRow = COptionTreeItem::kDefaultRowHeight;
constexpr int kFirstIdAfterClear = 2;  // the clear that starts a build restarts the numbering at 1
const RECT kNeverDrawn = {0, 0, 0, 0};

// A row with an editor window: its label, the kind of editor and what its node gives it to show.
struct CEditorRow
{
    const char* label;
    EKind kind;
    std::wstring text;
    std::vector<CEntry> entries;
    INT64 current;
};

// Root holds a feature of every kind, the read-only and write-only ones included, and the category More with
// more of them; More stays collapsed, so that its rows are never drawn.
void EveryKind(CMemoryNodeMap& map)
{
    map.AddCategory("Root").Features({"Width", "Height", "Gain", "Exposure", "Gamma", "PixelFormat", "ReverseX",
                                      "Locked", "Start", "Reset", "Model", "More"});
    map.AddCategory("More").Features({"OffsetX", "BlackLevel", "Fps", "TriggerMode", "FlipY", "Trigger"});
    map.AddInteger("Width").Min(16).Max(1280).Inc(16).Value(640);
    map.AddInteger("Height").Value(480).AccessMode(RO);
    map.AddInteger("Gain").Min(0).Max(48).Value(12).Representation(Linear);
    map.AddInteger("Exposure").Min(10).Max(100000).Value(1000).Representation(Logarithmic);
    map.AddFloat("Gamma").Min(0.25).Max(4.0).Value(1.5);
    map.AddEnumeration("PixelFormat")
        .Entry("Mono8", 1, "Mono 8")
        .Entry("Mono12", 2, "Mono 12")
        .Entry("RGB8", 3, "RGB 8")
        .Entry("BayerRG8", 4, "Bayer RG 8")
        .Value(2);
    map.SetAccessMode(CMemoryNodeMap::EnumEntryName("PixelFormat", "RGB8"), NA);
    map.AddBoolean("ReverseX").Value(true);
    map.AddBoolean("Locked").Value(false).AccessMode(RO);
    map.AddCommand("Start").DisplayName("Start Acquisition");
    map.AddCommand("Reset").DisplayName("Reset Device").AccessMode(RW);
    map.AddString("Model").Value("TC-1280");
    map.AddInteger("OffsetX").Value(8);
    map.AddInteger("BlackLevel").Min(0).Max(255).Value(4).Representation(Linear);
    map.AddFloat("Fps").Min(1.0).Max(120.0).Value(30.0);
    map.AddEnumeration("TriggerMode").Entry("Off", 0).Entry("On", 1).Value(1);
    map.AddBoolean("FlipY").Value(false);
    map.AddCommand("Trigger").DisplayName("Software Trigger");
}

std::wstring FloatText(CMemoryNodeMap& map, const char* name)
{
    return std::wstring(CString(CFloatPtr(map.GetNode(name))->ToString().c_str()));
}

// What each editor's node gives it: integer values as decimal numbers, floats in their own text form, the
// entries that are available, a caption only where the command can be read.
std::vector<CEditorRow> EditorRows(CMemoryNodeMap& map)
{
    return {
        {"Width", CEditorReference::kIntegerEdit, L"640", {}, 0},
        {"Height", CEditorReference::kIntegerEdit, L"480", {}, 0},
        {"Gain", CEditorReference::kSlider, L"", {}, 0},
        {"Exposure", CEditorReference::kSlider, L"", {}, 0},
        {"Gamma", CEditorReference::kFloatEdit, FloatText(map, "Gamma"), {}, 0},
        {"PixelFormat", CEditorReference::kDropDownList, L"", {{L"Mono 8", 1}, {L"Mono 12", 2}, {L"Bayer RG 8", 4}}, 2},
        {"ReverseX", CEditorReference::kCheckBox, L"", {}, 0},
        {"Locked", CEditorReference::kCheckBox, L"", {}, 0},
        {"Start Acquisition", CEditorReference::kButton, L"", {}, 0},
        {"Reset Device", CEditorReference::kButton, L"Reset Device", {}, 0},
        {"OffsetX", CEditorReference::kIntegerEdit, L"8", {}, 0},
        {"BlackLevel", CEditorReference::kSlider, L"", {}, 0},
        {"Fps", CEditorReference::kFloatEdit, FloatText(map, "Fps"), {}, 0},
        {"TriggerMode", CEditorReference::kDropDownList, L"", {{L"Off", 0}, {L"On", 1}}, 1},
        {"FlipY", CEditorReference::kCheckBox, L"", {}, 0},
        {"Software Trigger", CEditorReference::kButton, L"", {}, 0},
    };
}

HWND EditorWindowOf(const COptionTreeItem* row)
{
    const auto* window = dynamic_cast<const CWnd*>(row);
    return window ? window->GetSafeHwnd() : nullptr;
}

class BuildEquivalenceTest : public ConfigTest
{
protected:
    void SetUp() override
    {
        EveryKind(map);
        Attach();
    }

    void TearDown() override { control.reset(); }

    // Rows are numbered as the walk meets them, depth first.
    UINT IdOf(const COptionTreeItem* row) const
    {
        const std::vector<const COptionTreeItem*> rows = AllRows(static_cast<const COptionTree&>(control->GetTree()));
        for (size_t i = 0; i < rows.size(); ++i)
        {
            if (rows[i] == row)
                return static_cast<UINT>(kFirstIdAfterClear + i);
        }
        return 0;
    }

    // The row's value rectangle as the row window's paint lays it out: the rows from the top, the device row
    // first, each 21 pixels high, the value column from 5 pixels right of the splitter to the client's right
    // edge, 1 pixel above the row's bottom grid line.
    RECT PaintedValueRect(int visibleRow) const
    {
        RECT client = {};
        ::GetClientRect(RowWindow(), &client);
        const int top = visibleRow * kRow;
        return RECT{COptionTree::kDefaultSplitterPos + COptionTreeItem::kValueIndent, top, client.right,
                    top + kRow - 1};
    }

    // The visible position of a row below the device row after the build: its place among Root's rows.
    int VisibleRowOf(const COptionTreeItem* row) const
    {
        const COptionTreeItem* device = control->GetTree().GetRootItem()->GetFirstChild();
        int visible = 1;
        for (const COptionTreeItem* child = device->GetFirstChild(); child; child = child->GetNextSibling(), ++visible)
        {
            if (child == row)
                return visible;
        }
        return -1;
    }

    void ExpectEditorsAsReferences(const std::map<const COptionTreeItem*, HWND>& references) const
    {
        for (const auto& [row, reference] : references)
        {
            EXPECT_EQ(CEditorWindowState::Of(EditorWindowOf(row)), CEditorWindowState::Of(reference))
                << "the editor of " << Narrow(row->GetLabel());
        }
    }
};

TEST_F(BuildEquivalenceTest, EveryEditorWindowIsWhatItsCreationStepsMakeBeforeAndAfterTheFirstPaint)
{
    ASSERT_EQ(S_OK, control->SetDevice(&device));
    CEditorReference made(TreeWindow(), RowWindow());
    std::map<const COptionTreeItem*, HWND> references;
    for (const CEditorRow& expected : EditorRows(map))
    {
        const COptionTreeItem* row = FindRow(control->GetTree(), expected.label);
        ASSERT_NE(row, nullptr) << expected.label;
        ASSERT_NE(EditorWindowOf(row), nullptr) << expected.label;
        references[row] = made.Make(expected.kind, IdOf(row), kNeverDrawn, expected.text, expected.entries,
                                    expected.current);
    }
    ExpectEditorsAsReferences(references);

    UpdateWindow(TreeWindow());
    for (const CEditorRow& expected : EditorRows(map))
    {
        const COptionTreeItem* row = FindRow(control->GetTree(), expected.label);
        const int visible = VisibleRowOf(row);
        if (visible > 0)
            CEditorReference::MoveOnPaint(expected.kind, references[row], PaintedValueRect(visible));
    }
    ExpectEditorsAsReferences(references);
}

// As the walker makes it, but over a row that a paint has laid out.
TEST_F(BuildEquivalenceTest, AnEditorMadeOverADrawnRowIsWhatItsCreationStepsMake)
{
    ASSERT_EQ(S_OK, control->SetDevice(&device));
    UpdateWindow(TreeWindow());
    COptionTree& tree = control->GetTree();
    COptionTreeItem* deviceRow = tree.GetRootItem()->GetFirstChild();
    const int shownRows = VisibleRowOf(FindRow(tree, "More")) + 1;
    CEditorReference made(TreeWindow(), RowWindow());

    struct CCase
    {
        EKind kind;
        std::function<COptionTreeItem*()> make;
        std::function<void(COptionTreeItem*)> create;
        std::wstring text;
        std::vector<CEntry> entries;
        INT64 current;
    };
    const std::vector<CCase> cases = {
        {CEditorReference::kIntegerEdit,
         [&] { return new COptionTreeItemEdit(CPointer<IInteger>(map.GetNode("Width"))); },
         [](COptionTreeItem* row) { static_cast<COptionTreeItemEdit*>(row)->CreateItem(0x200, 0); }, L"640", {}, 0},
        {CEditorReference::kFloatEdit, [&] { return new COptionTreeItemFloatEdit(CFloatPtr(map.GetNode("Gamma"))); },
         [](COptionTreeItem* row) { static_cast<COptionTreeItemFloatEdit*>(row)->CreateItem(0, 0); },
         FloatText(map, "Gamma"), {}, 0},
        {CEditorReference::kDropDownList,
         [&] { return new COptionTreeItemComboBox(CPointer<IEnumeration>(map.GetNode("TriggerMode"))); },
         [](COptionTreeItem* row) { static_cast<COptionTreeItemComboBox*>(row)->CreateItem(0); }, L"",
         {{L"Off", 0}, {L"On", 1}}, 1},
        {CEditorReference::kCheckBox,
         [&] { return new COptionTreeItemCheckBox(CPointer<IBoolean>(map.GetNode("FlipY"))); },
         [](COptionTreeItem* row) { static_cast<COptionTreeItemCheckBox*>(row)->CreateItem(0, 0x40400); }, L"", {}, 0},
        {CEditorReference::kSlider,
         [&] { return new COptionTreeItemSlider(CPointer<IInteger>(map.GetNode("Gain"))); },
         [](COptionTreeItem* row) { static_cast<COptionTreeItemSlider*>(row)->CreateItem(0, 0); }, L"", {}, 0},
        {CEditorReference::kButton,
         [&] { return new COptionTreeItemButton(CPointer<ICommand>(map.GetNode("Reset"))); },
         [](COptionTreeItem* row) { static_cast<COptionTreeItemButton*>(row)->CreateItem(0, 0); }, L"Reset Device",
         {}, 0},
    };
    for (size_t i = 0; i < cases.size(); ++i)
    {
        COptionTreeItem* row = tree.InsertItem(cases[i].make(), deviceRow);
        row->SetLabel(L"Made");
        UpdateWindow(TreeWindow());
        const RECT value = PaintedValueRect(shownRows + static_cast<int>(i));
        cases[i].create(row);
        const HWND reference = made.Make(cases[i].kind, row->GetControlId(), value, cases[i].text, cases[i].entries,
                                         cases[i].current);
        EXPECT_EQ(CEditorWindowState::Of(EditorWindowOf(row)), CEditorWindowState::Of(reference)) << "case " << i;
    }
}

// The clear that starts the build tells of the deletion of every row, then each row's insertion follows in
// the order of the walk: a category's with its label set, a feature's and the device row's before it is.
TEST_F(BuildEquivalenceTest, TellsOfEachRowOnceInWalkOrderAndLeavesTheKeyboardFocusWhereItWas)
{
    const HWND hostField = ::CreateWindowExW(0, L"Edit", L"host's own", WS_CHILD | WS_VISIBLE, 0, 0, 80, 20,
                                             host.GetHwnd(), nullptr, nullptr, nullptr);
    ::SetForegroundWindow(host.GetHwnd());
    ::SetFocus(hostField);
    ASSERT_EQ(::GetFocus(), hostField);
    std::vector<std::pair<int, std::string>> told;
    host.SetObserver([&](int code, COptionTreeItem* item) {
        told.emplace_back(code, item ? Narrow(item->GetLabel()) : "(all)");
    });

    ASSERT_EQ(S_OK, control->SetDevice(&device));
    EXPECT_EQ(::GetFocus(), hostField);
    UpdateWindow(TreeWindow());
    PumpMessages();
    EXPECT_EQ(::GetFocus(), hostField);

    std::vector<std::pair<int, std::string>> expected = {{OTN_ITEMDELETED, "(all)"}};
    for (const COptionTreeItem* row : AllRows(static_cast<const COptionTree&>(control->GetTree())))
    {
        const bool category = row->GetFirstChild() != nullptr && row->GetParentItem() != control->GetTree().GetRootItem();
        expected.emplace_back(OTN_ITEMINSERTED, category ? Narrow(row->GetLabel()) : "");
    }
    EXPECT_EQ(told, expected);
    host.SetObserver(nullptr);
    ::DestroyWindow(hostField);
}

// Rows of the device row and of this many categories more than the camera has, all collapsed.
class BuildScrollAndPictureTest : public BuildEquivalenceTest, public ::testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        BuildEquivalenceTest::SetUp();
        for (int i = 0; i < GetParam(); ++i)
        {
            const std::string name = "Extra" + std::to_string(i);
            map.AddFeature("Root", name.c_str());
            map.AddCategory(name.c_str()).Feature(("Feature" + std::to_string(i)).c_str());
            map.AddInteger(("Feature" + std::to_string(i)).c_str()).Value(i);
        }
    }

    // The row window's paint step by step, into a bitmap compatible with the window as the paint's own: the
    // frame, the window colour inside it, the shaded margin, every row drawn by its own drawing, the margin's
    // line and the sunken edge.
    std::unique_ptr<CPixelCanvas> PaintedAsItsStepsSay() const
    {
        RECT client = {};
        ::GetClientRect(RowWindow(), &client);
        const HDC window = ::GetDC(RowWindow());
        CDC memory;
        memory.Attach(::CreateCompatibleDC(window));
        const HBITMAP bitmap = ::CreateCompatibleBitmap(window, client.right, client.bottom);
        const HGDIOBJ previous = ::SelectObject(memory.GetSafeHdc(), bitmap);
        PaintSteps(memory, client);
        auto canvas = std::make_unique<CPixelCanvas>(client.right, client.bottom);
        ::BitBlt(canvas->GetDC()->GetSafeHdc(), 0, 0, client.right, client.bottom, memory.GetSafeHdc(), 0, 0,
                 SRCCOPY);
        ::SelectObject(memory.GetSafeHdc(), previous);
        ::DeleteObject(bitmap);
        ::DeleteDC(memory.Detach());
        ::ReleaseDC(RowWindow(), window);
        return canvas;
    }

    void PaintSteps(CDC& dc, const RECT& client) const
    {
        const HDC hdc = dc.GetSafeHdc();
        ::FillRect(hdc, &client, ::GetSysColorBrush(COLOR_3DFACE));
        RECT inside = client;
        ::InflateRect(&inside, -2, -2);
        ::FillRect(hdc, &inside, ::GetSysColorBrush(COLOR_WINDOW));
        const RECT margin = {0, 0, COptionTreeItem::kMarginWidth, client.bottom};
        ::FillRect(hdc, &margin, ::GetSysColorBrush(COLOR_3DFACE));
        const HRGN clip = ::CreateRectRgnIndirect(&client);
        ::SelectClipRgn(hdc, clip);
        COptionTree& tree = control->GetTree();
        tree.ClearVisibleList();
        tree.ClearLabelRects();
        int y = 0;
        for (COptionTreeItem* row = tree.GetRootItem()->GetFirstChild(); row; row = row->GetNextSibling())
            y += row->DrawRow(&dc, &client, 0, y);
        ::SelectClipRgn(hdc, nullptr);
        ::DeleteObject(clip);
        COptionTreeItem::DrawVerticalLine(hdc, COptionTreeItem::kMarginWidth, 0, client.bottom);
        RECT edge = client;
        ::DrawEdge(hdc, &edge, BDR_SUNKENOUTER, BF_RECT);
    }
};

TEST_P(BuildScrollAndPictureTest, ScrollRangeAndPictureAreThoseOfTheCollapsedRows)
{
    ASSERT_EQ(S_OK, control->SetDevice(&device));
    UpdateWindow(TreeWindow());
    RECT client = {};
    ::GetClientRect(RowWindow(), &client);
    const COptionTreeItem* deviceRow = control->GetTree().GetRootItem()->GetFirstChild();
    int shownRows = 1;
    for (const COptionTreeItem* child = deviceRow->GetFirstChild(); child; child = child->GetNextSibling())
        ++shownRows;

    SCROLLINFO info = {sizeof(info), SIF_ALL};
    ASSERT_TRUE(::GetScrollInfo(RowWindow(), SB_VERT, &info));
    EXPECT_EQ(info.nMin, 0);
    EXPECT_EQ(info.nMax, shownRows * kRow);
    // Windows gives no page larger than the range.
    EXPECT_EQ(info.nPage, static_cast<UINT>(std::min<int>(client.bottom + 1, info.nMax + 1)));
    EXPECT_EQ(info.nPos, 0);
    for (const COptionTreeItem* row : AllRows(static_cast<const COptionTree&>(control->GetTree())))
    {
        const HWND editor = EditorWindowOf(row);
        EXPECT_TRUE(!editor || !::IsWindowVisible(editor)) << Narrow(row->GetLabel());
    }

    CPixelCanvas shown(client.right, client.bottom);
    shown.CopyFrom(RowWindow(), POINT{0, 0});
    const std::unique_ptr<CPixelCanvas> painted = PaintedAsItsStepsSay();
    int different = 0;
    POINT first = {-1, -1};
    for (int y = 0; y < client.bottom; ++y)
    {
        for (int x = 0; x < client.right; ++x)
        {
            if (shown.GetPixel(x, y) != painted->GetPixel(x, y) && different++ == 0)
                first = {x, y};
        }
    }
    EXPECT_EQ(different, 0) << "first at " << first.x << "," << first.y;
}

// Without a scroll bar, and with the rows taller than the window.
INSTANTIATE_TEST_SUITE_P(Rows, BuildScrollAndPictureTest, ::testing::Values(0, 30));

}  // namespace
