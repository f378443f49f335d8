// A paint draws only what its clip shows. A scrolled tall tree of integer edit rows must still look, and lie,
// exactly as painting every row makes it: the same pixels, visible list, locations, value rectangles, expand
// boxes and label rectangles, with every editor on its row's value rectangle whenever it is shown.
#include <gtest/gtest.h>

#include <GenApi/MemoryNodeMap.h>

#include <memory>
#include <string>
#include <vector>

#include "COptionTreeItemEdit.h"
#include "OptionTreeHost.h"

namespace
{
using namespace TestColors;

constexpr int kRow = COptionTreeItem::kDefaultRowHeight;

std::string LabelOf(const COptionTreeItem& row)
{
    const CString label = row.GetLabel();
    return std::string(static_cast<LPCTSTR>(label), static_cast<LPCTSTR>(label) + label.GetLength());
}

// What one paint left of a row.
struct RowGeometry
{
    COptionTreeItem* row;
    POINT location;
    RECT value;
    RECT labelText;
    bool boxAtItsPlace;

    bool operator==(const RowGeometry& other) const
    {
        return row == other.row && location.x == other.location.x && location.y == other.location.y &&
               ::EqualRect(&value, &other.value) && ::EqualRect(&labelText, &other.labelText) &&
               boxAtItsPlace == other.boxAtItsPlace;
    }
};

std::ostream& operator<<(std::ostream& out, const RowGeometry& g)
{
    return out << "{" << LabelOf(*g.row) << " at " << g.location.x << "," << g.location.y
               << " value " << g.value.left << "," << g.value.top << "," << g.value.right << "," << g.value.bottom
               << " text " << g.labelText.left << "," << g.labelText.top << "," << g.labelText.right << ","
               << g.labelText.bottom << (g.boxAtItsPlace ? " box" : "") << "}";
}

// Device
//   Category 0 ... Category 11, each with 20 integer edit rows; Category 4 collapsed
class ScrolledTallTree : public ::testing::Test
{
protected:
    static constexpr int kCategories = 12;
    static constexpr int kFeatures = 20;
    static constexpr int kCollapsed = 4;
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;
    static constexpr int kScroll = 1234;  // no multiple of the row height: rows are cut at both edges

    ScrolledTallTree() : host(kWidth, kHeight, 0)
    {
        GenApi::CCategoryBuilder root = map.AddCategory("Root");
        device = host.Add(L"Device", nullptr, true);
        for (int c = 0; c < kCategories; ++c)
        {
            RecordingItem* category = host.Add((L"Category " + std::to_wstring(c)).c_str(), device, c != kCollapsed);
            for (int f = 0; f < kFeatures; ++f)
                AddFeature(category, c * kFeatures + f);
        }
        host.Tree().UpdateScrollAndRepaint();
    }

    // Every seventh label is too long for its column, every eleventh node read-only, one label blank.
    void AddFeature(COptionTreeItem* category, int index)
    {
        const std::string name = "F" + std::to_string(index);
        map.AddInteger(name.c_str()).Value(index * 37);
        if (index % 11 == 3)
            map.SetAccessMode(name.c_str(), GenApi::RO);
        auto* edit = new COptionTreeItemEdit(GenApi::CIntegerPtr(map.GetNode(name.c_str())));
        host.Tree().InsertItem(edit, category);
        std::wstring label = L"Feature " + std::to_wstring(index);
        if (index % 7 == 2)
            label += L" with a label far too long for its column";
        edit->SetLabel(index == 57 ? L"  " : label.c_str());
        edit->CreateItem(0, 0);
        edits.push_back(edit);
    }

    // The row-window rectangles moved down by shift.
    std::vector<RowGeometry> Geometry(int shift = 0) const
    {
        std::vector<RowGeometry> rows;
        for (COptionTreeItem* row = device; row != nullptr; row = row->GetNextVisible())
        {
            const POINT location = *row->GetLocation();
            const POINT box = {COptionTreeItem::kExpandBoxLeft, location.y + COptionTreeItem::kExpandBoxTop};
            RECT value = ValueRectOf(*row);
            RECT text = row->GetLabelTextRect();
            ::OffsetRect(&value, 0, shift);
            if (!::IsRectEmpty(&text))
                ::OffsetRect(&text, 0, shift);
            rows.push_back({row, location, value, text, row->HitTestExpandBox(box) != FALSE});
        }
        return rows;
    }

    RECT RowClient() const { return host.RowClient(); }

    static RECT EditorRect(const COptionTreeItemEdit& edit)
    {
        RECT rect = {};
        ::GetWindowRect(edit.GetSafeHwnd(), &rect);
        ::MapWindowPoints(nullptr, ::GetParent(edit.GetSafeHwnd()), reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }

    bool IsOnScreen(const COptionTreeItem& row) const
    {
        const int y = row.GetLocation()->y - host.ScrollOffset();
        return y + row.GetRowHeight() > 0 && y < RowClient().bottom;
    }

    GenApi::CMemoryNodeMap map;
    OptionTreeHost host;
    RecordingItem* device = nullptr;
    std::vector<COptionTreeItemEdit*> edits;
};

TEST_F(ScrolledTallTree, LooksAndLiesAsPaintingEveryRowMakesIt)
{
    host.Scroll(SB_THUMBTRACK, kScroll);
    ASSERT_EQ(host.ScrollOffset(), kScroll);
    edits[56]->Select(TRUE);  // highlighted, and on screen at this offset
    COptionTree::RepaintWindow(host.Tree());

    const RECT client = RowClient();
    const std::unique_ptr<CPixelCanvas> shown = host.ShownRows();
    const std::vector<RowGeometry> geometry = Geometry();
    int editorsOnScreen = 0;
    for (const COptionTreeItemEdit* edit : edits)
    {
        if (!host.Tree().IsInVisibleList(edit) || !IsOnScreen(*edit))
            continue;
        const RECT value = ValueRectOf(*edit);
        const RECT placed = EditorRect(*edit);
        EXPECT_TRUE(::EqualRect(&placed, &value)) << "the hidden editor of " << LabelOf(*edit);
        ++editorsOnScreen;
    }
    EXPECT_GE(editorsOnScreen, client.bottom / kRow - 1);

    // Every row drawn, unscrolled, into a canvas as tall as the content: canvas row y shows content row y.
    const int contentHeight = host.Tree().GetRootItem()->GetFirstChild()->GetSubtreeHeight();
    CPixelCanvas everything(client.right, contentHeight, kWindow);
    host.Tree().SetScrollOffset(0);
    DrawAllRows(host.Tree(), everything, RECT{0, 0, client.right, contentHeight});
    host.Tree().SetScrollOffset(kScroll);

    EXPECT_EQ(Geometry(-kScroll), geometry);
    int different = 0;
    POINT first = {-1, -1};
    for (int y = 2; y < client.bottom - 2; ++y)  // inside the row window's frame
    {
        for (int x = 2; x < client.right - 2; ++x)
        {
            if (shown->GetPixel(x, y) == everything.GetPixel(x, y + kScroll))
                continue;
            if (different++ == 0)
                first = {x, y};
        }
    }
    EXPECT_EQ(different, 0) << "first at " << first.x << "," << first.y;
}

TEST_F(ScrolledTallTree, AnEditorShownOnARowNoPaintDrewSitsOnItsValueRectangle)
{
    host.Scroll(SB_THUMBTRACK, kScroll);
    COptionTree::RepaintWindow(host.Tree());
    COptionTreeItemEdit* offScreen = edits.back();  // never on screen since it was made
    ASSERT_TRUE(host.Tree().IsInVisibleList(offScreen));
    ASSERT_FALSE(IsOnScreen(*offScreen));
    const RECT value = ValueRectOf(*offScreen);

    offScreen->BeginEdit();
    EXPECT_TRUE(offScreen->IsWindowVisible());
    const RECT placed = EditorRect(*offScreen);
    EXPECT_TRUE(::EqualRect(&placed, &value));
    ::SetFocus(host.RowWindow());  // commits and hides it
    EXPECT_FALSE(offScreen->IsWindowVisible());
}
}  // namespace
