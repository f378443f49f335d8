/*
 * Fixes the system colours and font smoothing before the tests run, and gives the tests a row that
 * counts or logs the calls made on it. Rows are added through the host, which hands them to the
 * tree and repaints, so the counters also contain those paints and tests reset them before
 * measuring. DrawAllRows clears the tree's lists and draws into a canvas, letting pixel tests work
 * apart from the row window. The log is shared by all rows and outlives them, so a test clears it
 * before use.
 */
#include "OptionTreeHost.h"

#include "CrashReport.h"

#include <gtest/gtest.h>

namespace
{

class TestEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        ExitOnCrash();
        // The two arrays are matched by position, so an entry added to one needs its partner in
        // the other.
        const INT elements[] = {COLOR_WINDOW, COLOR_3DFACE, COLOR_BTNSHADOW, COLOR_BTNTEXT,
                                COLOR_GRAYTEXT, COLOR_HIGHLIGHT, COLOR_BTNHIGHLIGHT, COLOR_WINDOWTEXT};
        const COLORREF colors[] = {TestColors::kWindow, TestColors::kFace, TestColors::kShadow,
                                   TestColors::kText, TestColors::kGray, TestColors::kHighlight,
                                   TestColors::kButtonHighlight, TestColors::kText};
        ::SetSysColors(static_cast<int>(std::size(elements)), elements, colors);
        // Unsmoothed text keeps glyph pixels in the exact text colour.
        ::SystemParametersInfoW(SPI_SETFONTSMOOTHING, FALSE, nullptr, 0);
    }
};

// The registration happens while globals are initialised, before the tests run; the framework
// takes ownership of the object.
[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new TestEnvironment);

}  // namespace

// RecordingItem

RecordingItem::RecordingItem(const wchar_t* label) : name(label)
{
    SetLabel(label);
}

RecordingItem::~RecordingItem()
{
    Log().push_back(L"delete " + name);
}

void RecordingItem::PaintValue(CDC*, const RECT*) { ++paintValueCalls; }
void RecordingItem::ShowEditor() { ++showEditorCalls; }
void RecordingItem::StoreValue() { ++storeValueCalls; }
void RecordingItem::DestroyEditor() { Log().push_back(L"DestroyEditor " + name); }
void RecordingItem::OnSelected()
{
    selected = true;
    ++selectedCalls;
}
void RecordingItem::OnDeselected() { selected = false; }
void RecordingItem::OnExpandChanged(BOOL expanded)
{
    ++expandChangedCalls;
    lastExpandChanged = expanded;
}
void RecordingItem::RepositionEditor()
{
    ++repositionCalls;
    // A copy, because the next paint may move the rectangle.
    repositionedAt = m_rcValue;
}

std::vector<std::wstring>& RecordingItem::Log()
{
    static std::vector<std::wstring> log;
    return log;
}

// OptionTreeHost

RecordingItem* OptionTreeHost::Add(const wchar_t* label, COptionTreeItem* parent, bool expanded)
{
    auto* item = new RecordingItem(label);
    Tree().InsertItem(item, parent);
    // Expanding comes before the repaint, so one paint shows the row in its final state.
    if (expanded)
        item->SetExpanded(TRUE);
    Repaint();
    return item;
}

void DrawAllRows(COptionTree& tree, CPixelCanvas& canvas, const RECT& client)
{
    // The lists are emptied first, since drawing the rows fills them again.
    tree.ClearVisibleList();
    tree.ClearLabelRects();
    int y = 0;
    // DrawRow returns the height used by the row and its shown descendants, which is where the
    // next top-level row starts.
    for (COptionTreeItem* row = tree.GetRootItem()->GetFirstChild(); row != nullptr; row = row->GetNextSibling())
        y += row->DrawRow(canvas.GetDC(), &client, 0, y);
}

namespace
{
// Reads a protected member through a pointer to it, formed where access is granted.
struct ValueRectReader : COptionTreeItem
{
    static RECT Read(const COptionTreeItem& item) { return item.*(&ValueRectReader::m_rcValue); }
};
}  // namespace

RECT ValueRectOf(const COptionTreeItem& item)
{
    return ValueRectReader::Read(item);
}

int NormalTextWidth(const std::wstring& text)
{
    const HDC dc = ::CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = ::SelectObject(dc, COptionTree::GetNormalFont()->GetSafeHandle());
    SIZE size = {0, 0};
    ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    ::SelectObject(dc, previous);
    ::DeleteDC(dc);
    return size.cx;
}

