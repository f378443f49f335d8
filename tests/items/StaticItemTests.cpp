/*
 * Checks a text-only item of the option tree that shows the string node "Model" of an in-memory
 * node map. The tests put the item into the tree, change the node or the tree's state, and then
 * compare the stored text and the picture with what is expected. Pictures are compared pixel by
 * pixel with text drawn through plain GDI, either by calling the item's painting directly on a
 * canvas or by copying the row window from the screen. The item follows the node through a
 * registered callback, so a change to the map is enough to update it and no test asks for a
 * refresh. Screen checks after a change need the row window updated first.
 */
#include "CAccessFaultWatch.h"
#include "CPixelCanvas.h"
#include "CTextFloatFixture.h"
#include "NodeCalls.h"

#include <functional>
#include <string>

namespace
{
class StaticItem : public CTextFloatFixture
{
protected:
    static constexpr int kCanvasWidth = 200;
    static constexpr UINT kFormat = DT_SINGLELINE | DT_VCENTER;
    static constexpr int kFirstRow = 1;  // below the host's category

    static COLORREF Grey() { return ::GetSysColor(COLOR_GRAYTEXT); }
    static COLORREF ValueColor() { return ::GetSysColor(COLOR_BTNTEXT); }

    // The item's value drawn as the row drawing asks for it, against plain GDI in the normal font.
    static void ExpectPainted(COptionTreeItemStatic* item, const CString& text, COLORREF color, UINT format = kFormat)
    {
        // Both canvases have the same size, because DT_VCENTER places the text by the height of
        // its rectangle and a different height would shift it.
        CPixelCanvas actual(kCanvasWidth, COptionTreeItem::kDefaultRowHeight - 1);
        CPixelCanvas expected(kCanvasWidth, COptionTreeItem::kDefaultRowHeight - 1);
        const CRect rect = actual.GetRect();
        item->PaintValue(actual.GetDC(), &rect);
        expected.DrawReference(text, COptionTree::GetNormalFont(), color, format);
        // Two blank canvases would also match, so the reference must contain ink. Empty text
        // therefore cannot be checked with this helper.
        EXPECT_GT(expected.CountInk(), 0);
        EXPECT_TRUE(actual.HasSamePixels(expected));
    }

    // What the row window shows on the screen in the row's value column, left of the two pixels at its right
    // edge that the row background leaves, against plain GDI over the value background.
    void ExpectRowShows(const COptionTreeItem* item, int row, const CString& text)
    {
        const CRect value = ValueRectOfRow(row);
        CPixelCanvas screen(value.Width() - 2, value.Height());
        CPixelCanvas expected(value.Width() - 2, value.Height());
        screen.CopyFrom(m_host->RowWindow(), value.TopLeft());
        const CRect all = expected.GetRect();
        // The copied pixels include the row's background, so the reference needs the same colour
        // beneath its text.
        expected.GetDC()->FillSolidRect(&all, item->GetValueBkColor());
        expected.DrawReference(text, COptionTree::GetNormalFont(), ValueColor(), kFormat);
        EXPECT_TRUE(screen.HasSamePixels(expected));
    }

    // True only if the value cell lies wholly within the bounding rectangle of the update region;
    // a partly covered cell gives a smaller intersection and counts as not dirty. The FALSE passed
    // to GetUpdateRect keeps the query from erasing the background.
    bool RowValueIsDirty(int row)
    {
        CRect dirty, covered;
        if (!::GetUpdateRect(m_host->RowWindow(), &dirty, FALSE))
            return false;
        const CRect value = ValueRectOfRow(row);
        covered.IntersectRect(&dirty, &value);
        return covered == value;
    }

    void ClickRowWindow(POINT point) { m_host->Click(point.x, point.y); }
};
}  // namespace

TEST_F(StaticItem, TextFollowsNodeChangesAndTheRowIsPaintedAgain)
{
    COptionTreeItemStatic* item = AddStatic();
    ExpectRowShows(item, kFirstRow, CString(kModelStart));
    ::ValidateRect(m_host->RowWindow(), nullptr);

    // The update region has just been emptied, so any dirt found below comes from this change and
    // not from the first painting.
    m_map.SetString("Model", "KD-200 Color");

    EXPECT_EQ(item->GetValueText(), CString(_T("KD-200 Color")));
    // The row window covers the tree window, so it is the one that must paint the row again.
    EXPECT_TRUE(RowValueIsDirty(kFirstRow));
    ::UpdateWindow(m_host->RowWindow());
    // UpdateWindow paints before it returns, so the new text is already on the screen here.
    ExpectRowShows(item, kFirstRow, _T("KD-200 Color"));
}

TEST_F(StaticItem, UnreadableNodeKeepsTheTextLastRead)
{
    typedef std::function<void(GenApi::CMemoryNodeMap& map)> Change;
    struct Step
    {
        const char* name;
        Change change;
        const wchar_t* shown;
    };
    // The steps build on each other: access mode, injected faults and node text carry over from
    // one to the next.
    const Step steps[] = {
        {"turns readable", [](GenApi::CMemoryNodeMap& map) { map.SetAccessMode("Model", GenApi::RO); },
         L"KD-100 Mono"},
        {"changes while write-only",
         [](GenApi::CMemoryNodeMap& map) {
             // The mode changes first. With the order reversed, the item could still read "hidden"
             // and would rightly show it.
             map.SetAccessMode("Model", GenApi::WO);
             map.SetString("Model", "hidden");
         },
         L"KD-100 Mono"},
        {"turns not available", [](GenApi::CMemoryNodeMap& map) { map.SetAccessMode("Model", GenApi::NA); },
         L"KD-100 Mono"},
        {"read raises",
         [](GenApi::CMemoryNodeMap& map) {
             // The fault is in place before the node becomes readable, so the read that follows
             // the mode change raises. The node was last given "hidden", so keeping "KD-100 Mono"
             // shows that the failed read replaced nothing.
             map.InjectFault("Model", GenApi::ENodeOperation::GetValue);
             map.SetAccessMode("Model", GenApi::RW);
         },
         L"KD-100 Mono"},
        {"readable again",
         [](GenApi::CMemoryNodeMap& map) {
             // The node is still RW from the step before, so with the fault gone the new text can
             // be read.
             map.ClearFaults();
             map.SetString("Model", "KD-300");
         },
         L"KD-300"},
        {"empty text", [](GenApi::CMemoryNodeMap& map) { map.SetString("Model", ""); }, L""},
    };
    // Unavailable before the item exists, so there is no earlier text to keep and the item starts
    // out empty.
    m_map.SetAccessMode("Model", GenApi::NA);
    COptionTreeItemStatic* item = AddStatic();
    EXPECT_EQ(item->GetValueText(), CString());
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        step.change(m_map);
        EXPECT_EQ(item->GetValueText(), CString(step.shown));
        // Holds in every step: the node's access mode does not make this item report itself
        // read-only.
        EXPECT_FALSE(item->IsReadOnly());
    }
    // The last step left the text empty, so painting must leave no ink at all.
    CPixelCanvas row(kCanvasWidth, COptionTreeItem::kDefaultRowHeight);
    const CRect rect = row.GetRect();
    item->PaintValue(row.GetDC(), &rect);
    EXPECT_EQ(row.CountInk(), 0);
}

TEST_F(StaticItem, AmpersandsAreDrawnAsDrawTextPrefixes)
{
    struct PrefixCase
    {
        const char* value;
        const wchar_t* plain;  // the same picture without prefix processing, when there is one
    };
    // DrawText turns each doubled ampersand into one visible character, so "&&&&" appears as two.
    // A single one vanishes and underlines the next letter.
    const PrefixCase cases[] = {
        {"Tom && Jerry", L"Tom & Jerry"},
        {"&&&&", L"&&"},
        {"Lens&Mount", nullptr},  // the M underlined
    };
    COptionTreeItemStatic* item = AddStatic();
    for (const PrefixCase& prefix : cases)
    {
        SCOPED_TRACE(prefix.value);
        m_map.SetString("Model", prefix.value);
        const CString value(prefix.value);
        ExpectPainted(item, value, ValueColor());
        if (prefix.plain)
        {
            // The reference is the already reduced text with prefix processing off, so the match
            // does not rest on DrawText handling prefixes alike on both sides.
            ExpectPainted(item, prefix.plain, ValueColor(), kFormat | DT_NOPREFIX);
            continue;
        }
        CPixelCanvas painted(kCanvasWidth, COptionTreeItem::kDefaultRowHeight - 1);
        CPixelCanvas unprocessed(kCanvasWidth, COptionTreeItem::kDefaultRowHeight - 1);
        const CRect rect = painted.GetRect();
        item->PaintValue(painted.GetDC(), &rect);
        // Without prefix processing the ampersand itself would be drawn, so the pictures must
        // differ.
        unprocessed.DrawReference(value, COptionTree::GetNormalFont(), ValueColor(), kFormat | DT_NOPREFIX);
        EXPECT_FALSE(painted.HasSamePixels(unprocessed));
    }
}

TEST_F(StaticItem, TextOfAnyLengthIsCutAtTheColumnEdge)
{
    const std::string piece = "Sensor&&Lens & ";
    std::string value;
    // The piece has 15 characters, so the loop stops at 1334 pieces, 20010 characters.
    while (value.size() < 20000)
        value += piece;
    // Six pieces make 90 characters and the rest is "Sensor&&Le", so the cut does not split an
    // ampersand pair.
    const CString visible = CString(value.c_str()).Left(100);  // well past the column's right edge
    COptionTreeItemStatic* item = AddStatic();
    // Set up before the long text arrives, so the reading and painting of it are both watched.
    const CAccessFaultWatch faults;

    m_map.SetString("Model", value.c_str());
    ::UpdateWindow(m_host->RowWindow());

    EXPECT_EQ(faults.GetFaults(), 0);
    // Only the drawing is cut; the item keeps the whole text.
    EXPECT_EQ(item->GetValueText().GetLength(), static_cast<int>(value.size()));
    ExpectPainted(item, visible, ValueColor());
    ExpectRowShows(item, kFirstRow, visible);
}

TEST_F(StaticItem, ValueIsInTheNormalFontAndGreyOnlyInADisabledTree)
{
    struct LookCase
    {
        GenApi::EAccessMode mode;
        bool treeEnabled;
        bool grey;
    };
    // All four pairings of access and enabling: the grey column follows the tree alone.
    const LookCase looks[] = {
        {GenApi::RW, true, false},
        {GenApi::RO, true, false},  // not editable, and still not greyed
        {GenApi::RO, false, true},
        {GenApi::RW, false, true},
    };
    COptionTreeItemStatic* item = AddStatic();
    for (const LookCase& look : looks)
    {
        SCOPED_TRACE(::testing::Message() << "access " << look.mode << ", enabled " << look.treeEnabled);
        m_map.SetAccessMode("Model", look.mode);
        m_host->Tree().EnableWindow(look.treeEnabled);

        EXPECT_FALSE(item->IsReadOnly());
        ExpectPainted(item, CString(kModelStart), look.grey ? Grey() : ValueColor());
    }
    m_host->Tree().EnableWindow(TRUE);
}

TEST_F(StaticItem, ClickOrEnterOnTheRowOpensNothing)
{
    COptionTreeItemStatic* item = AddStatic();
    ::SetFocus(m_host->RowWindow());

    ClickRowWindow(ValueRectOfRow(kFirstRow).CenterPoint());
    ::SendMessageW(m_host->RowWindow(), WM_KEYDOWN, VK_RETURN, 1);
    ::SendMessageW(m_host->RowWindow(), WM_KEYDOWN, VK_TAB, 1);
    // Handles messages that the click or the keys may have posted, so an editor opened late would
    // be found too.
    PumpMessages();

    // An in-place editor would be a child of the row window.
    EXPECT_EQ(::GetWindow(m_host->RowWindow(), GW_CHILD), HWND(nullptr));
    EXPECT_EQ(::GetFocus(), m_host->RowWindow());
    EXPECT_EQ(item->GetValueText(), CString(kModelStart));
    ExpectRowShows(item, kFirstRow, CString(kModelStart));
}

TEST_F(StaticItem, CreateItemNeedsATreeAndMayBeCalledAgain)
{
    auto* item = new COptionTreeItemStatic(GenApi::CPointer<GenApi::IString>(m_map.GetNode("Model")));
    EXPECT_FALSE(item->CreateItem(0x400));
    // The refused call must not leave its options behind.
    EXPECT_EQ(item->GetOptions(), 0u);

    m_host->Insert(item);
    EXPECT_TRUE(item->CreateItem(0x400));
    EXPECT_TRUE(item->CreateItem(0x7));
    // The second call replaces the options; adding to them would give 0x407.
    EXPECT_EQ(item->GetOptions(), 0x7u);
    EXPECT_EQ(::GetWindow(m_host->RowWindow(), GW_CHILD), HWND(nullptr));
}

TEST_F(StaticItem, BindingReadsTheTextAndTheDestructorRemovesWhatWasRegistered)
{
    struct BindCase
    {
        const char* name;
        const char* node;  // null: an empty node pointer
        bool registrationFails;
        const wchar_t* text;
        int deregistrations;
    };
    const BindCase cases[] = {
        {"bound", "Model", false, L"KD-100 Mono", 1},
        {"registration raises", "Model", true, L"KD-100 Mono", 0},
        {"no node", nullptr, false, L"", 0},
    };
    for (const BindCase& bind : cases)
    {
        SCOPED_TRACE(bind.name);
        // Must come before the item is constructed and inserted, since the callback is registered
        // on the way.
        if (bind.registrationFails)
            m_map.InjectFault("Model", GenApi::ENodeOperation::RegisterCallback);
        GenApi::CPointer<GenApi::IString> node(bind.node ? m_map.GetNode(bind.node) : nullptr);
        COptionTreeItemStatic* item = m_host->Insert(new COptionTreeItemStatic(node));
        // The registration fault has done its work and must not affect what follows.
        m_map.ClearFaults();
        EXPECT_EQ(item->GetValueText(), CString(bind.text));
        // A non-zero handle stands for a registration that succeeded, and only that one has to be
        // undone.
        EXPECT_EQ(item->GetCallbackHandle() != 0, bind.deregistrations == 1);

        // Forgets the calls made while binding, so the counts below belong to the deletion alone.
        m_map.ResetCallCounts();
        m_host->Tree().DeleteItem(item);
        EXPECT_EQ(m_map.GetCallCount("Model", GenApi::ENodeOperation::DeregisterCallback), bind.deregistrations);
        if (bind.deregistrations == 0)
        {
            // With nothing registered, the destructor must not touch the node in any way.
            EXPECT_EQ(CountNodeCalls(m_map, "Model"), 0);
        }
    }
}
