#include "COptionTreeItem.h"

#include <vector>

#include "CDCStateGuard.h"
#include "COptionTree.h"
#include "CRowWatch.h"

namespace
{
const TCHAR kEllipsis[] = _T("...");
constexpr int kEllipsisLength = 3;

// Shortened labels are built here. It holds kFitTextBufferSize units and grows only for a label too long
// for that, so a long label is shortened correctly instead of overrunning the buffer.
std::vector<TCHAR>& FitTextBuffer(size_t needed)
{
    static std::vector<TCHAR> buffer(COptionTreeItem::kFitTextBufferSize);
    if (buffer.size() < needed)
        buffer.resize(needed);
    return buffer;
}

int TextWidth(HDC hdc, LPCTSTR text, int length)
{
    SIZE size = {0, 0};
    ::GetTextExtentPoint32(hdc, text, length, &size);
    return size.cx;
}

void FillSolid(HDC hdc, const RECT& rect, COLORREF color)
{
    CBrush brush(color);
    ::FillRect(hdc, &rect, static_cast<HBRUSH>(brush.GetSafeHandle()));
}

void FillLine(HDC hdc, const RECT& line)
{
    const COLORREF previous = ::SetBkColor(hdc, ::GetSysColor(COLOR_BTNSHADOW));
    ::ExtTextOut(hdc, 0, 0, ETO_OPAQUE, &line, nullptr, 0, nullptr);
    ::SetBkColor(hdc, previous);
}
}  // namespace

struct COptionTreeItem::RowFrame
{
    BOOL topLevel;
    int drawY;  // y - scroll offset
    RECT value;
    RECT row;   // value side of the row, background of rows below the top level
    RECT label;
};

COptionTreeItem::COptionTreeItem()
    : m_controlId(0),
      m_pParent(nullptr),
      m_pNextSibling(nullptr),
      m_pFirstChild(nullptr),
      m_pNextVisible(nullptr),
      m_rcExpandBox{0, 0, 0, 0},
      m_pOwnerTree(nullptr),
      m_location{0, 0},
      m_rcValue{0, 0, 0, 0},
      m_committed(FALSE),
      m_rowHeight(kDefaultRowHeight),
      m_rcLabelText{0, 0, 0, 0},
      m_selected(FALSE),
      m_expanded(FALSE),
      m_readOnly(FALSE),
      m_valueBkColor(::GetSysColor(COLOR_WINDOW)),
      m_valueTextColor(::GetSysColor(COLOR_BTNTEXT)),
      m_topLevelBkColor(::GetSysColor(COLOR_3DFACE)),
      m_labelTextColor(::GetSysColor(COLOR_BTNTEXT)),
      m_labelBkColor(::GetSysColor(COLOR_WINDOW))
{
}

COptionTreeItem::~COptionTreeItem() = default;

void COptionTreeItem::PaintValue(CDC*, const RECT*) {}
void COptionTreeItem::ShowEditor() {}
void COptionTreeItem::RepositionEditor() {}
void COptionTreeItem::RepositionAfterCommit() {}
void COptionTreeItem::StoreValue() {}
void COptionTreeItem::DestroyEditor() {}
void COptionTreeItem::OnDeselected() {}
void COptionTreeItem::OnSelected() {}
void COptionTreeItem::OnExpandChanged(BOOL) {}

// Attributes

CString COptionTreeItem::GetLabel() const { return m_label; }
void COptionTreeItem::SetLabel(CString label) { m_label = label; }
CString COptionTreeItem::GetDescription() const { return m_description; }
void COptionTreeItem::SetDescription(CString description) { m_description = description; }
UINT COptionTreeItem::GetControlId() const { return m_controlId; }
void COptionTreeItem::SetControlId(UINT id) { m_controlId = id; }
COptionTreeItem* COptionTreeItem::GetParentItem() const { return m_pParent; }
void COptionTreeItem::SetParentItem(COptionTreeItem* parent) { m_pParent = parent; }
COptionTreeItem* COptionTreeItem::GetNextSibling() const { return m_pNextSibling; }
void COptionTreeItem::SetNextSibling(COptionTreeItem* next) { m_pNextSibling = next; }
COptionTreeItem* COptionTreeItem::GetFirstChild() const { return m_pFirstChild; }
void COptionTreeItem::SetFirstChild(COptionTreeItem* child) { m_pFirstChild = child; }
COptionTreeItem* COptionTreeItem::GetNextVisible() const { return m_pNextVisible; }
void COptionTreeItem::SetNextVisible(COptionTreeItem* next) { m_pNextVisible = next; }
void COptionTreeItem::SetOwnerTree(COptionTree* tree) { m_pOwnerTree = tree; }
const POINT* COptionTreeItem::GetLocation() const { return &m_location; }
int COptionTreeItem::GetRowHeight() const { return m_rowHeight; }
void COptionTreeItem::SetRowHeight(int height) { m_rowHeight = height; }
RECT COptionTreeItem::GetLabelTextRect() const { return m_rcLabelText; }
void COptionTreeItem::SetLabelTextRect(const RECT* rect) { m_rcLabelText = *rect; }
BOOL COptionTreeItem::IsExpanded() const { return m_expanded; }
BOOL COptionTreeItem::IsReadOnly() const { return m_readOnly; }
void COptionTreeItem::SetReadOnly(BOOL readOnly) { m_readOnly = readOnly; }
COLORREF COptionTreeItem::GetValueBkColor() const { return m_valueBkColor; }
COLORREF COptionTreeItem::GetValueTextColor() const { return m_valueTextColor; }

// Operations

void COptionTreeItem::Select(BOOL selected)
{
    m_selected = selected;
    if (selected)
        OnSelected();
    else
        OnDeselected();
}

void COptionTreeItem::SetExpanded(BOOL expanded)
{
    if (m_pOwnerTree == nullptr)
        return;
    m_expanded = expanded;
    m_pOwnerTree->NotifyExpandChanged(this, expanded);
}

void COptionTreeItem::BeginEdit()
{
    m_committed = FALSE;
    ShowEditor();
}

void COptionTreeItem::CommitEdit()
{
    if (m_committed)
        return;
    m_committed = TRUE;
    COptionTree* const tree = m_pOwnerTree;
    if (tree == nullptr)
        return;
    // The write runs node callbacks, and the receiver of the notification runs host code; either may delete
    // this item, and then nothing of it may be touched.
    const CRowWatch watch(*tree, this);
    StoreValue();
    if (watch.IsAlive())
        tree->NotifyOwner(OTN_ITEMCOMMITTED, this);
    if (!watch.IsAlive())
    {
        tree->UpdateScrollAndRepaint();
        return;
    }
    tree->RefreshAfterCommit(this);
}

int COptionTreeItem::GetSubtreeHeight() const
{
    int height = m_rowHeight;
    if (m_expanded == TRUE)
    {
        for (const COptionTreeItem* child = m_pFirstChild; child != nullptr; child = child->m_pNextSibling)
            height += child->GetSubtreeHeight();
    }
    return height;
}

BOOL COptionTreeItem::IsTopLevel() const
{
    return m_pOwnerTree != nullptr && m_pParent == m_pOwnerTree->GetRootItem();
}

BOOL COptionTreeItem::IsLabelBlank(CString text)
{
    const LPCTSTR chars = text;
    for (int i = 0; i < text.GetLength(); ++i)
    {
        if (chars[i] != _T(' '))
            return FALSE;
    }
    return TRUE;
}

BOOL COptionTreeItem::HitTestExpandBox(POINT contentPoint) const
{
    return ::PtInRect(&m_rcExpandBox, contentPoint);
}

// Drawing

int COptionTreeItem::DrawRow(CDC* pDC, const RECT* client, int x, int y)
{
    if (m_pOwnerTree == nullptr)
        return 0;
    m_pOwnerTree->AddToVisibleList(this);
    m_location = {x, y};
    const RowFrame frame = MakeRowFrame(*client, x, y);
    m_rcValue = frame.value;
    const HDC hdc = pDC->GetSafeHdc();

    DrawBackground(hdc, frame, *client);
    DrawOwnExpandBox(hdc, frame);
    DrawLabelColumn(pDC, frame);
    DrawGridLines(hdc, frame, *client);
    if (!frame.topLevel)
        DrawValue(pDC);

    const int childX = frame.topLevel ? x : x + kLevelIndent;
    return m_rowHeight + DrawChildren(pDC, client, childX, y + m_rowHeight);
}

COptionTreeItem::RowFrame COptionTreeItem::MakeRowFrame(const RECT& client, int x, int y) const
{
    const POINT splitAndScroll = m_pOwnerTree->GetSplitterAndScroll();
    const int split = splitAndScroll.x;
    RowFrame frame;
    frame.topLevel = IsTopLevel();
    frame.drawY = y - splitAndScroll.y;
    const int bottom = frame.drawY + m_rowHeight;
    frame.value = {split + kValueIndent, frame.drawY, client.right, bottom - 1};
    frame.row = {split, frame.drawY, client.right - 2, bottom - 1};
    frame.label = {x + kMarginWidth, frame.drawY, frame.topLevel ? client.right : split, bottom};
    return frame;
}

void COptionTreeItem::DrawBackground(HDC hdc, const RowFrame& frame, const RECT& client) const
{
    if (!frame.topLevel)
    {
        FillSolid(hdc, frame.row, m_valueBkColor);
        return;
    }
    CBrush shade;
    HBRUSH brush = ::GetSysColorBrush(COLOR_WINDOW);
    if (m_pOwnerTree->ShadesTopLevel() || !m_pOwnerTree->IsWindowEnabled())
    {
        shade.CreateSolidBrush(m_topLevelBkColor);
        brush = static_cast<HBRUSH>(shade.GetSafeHandle());
    }
    const CDCStateGuard state(hdc);
    ::SelectObject(hdc, brush);
    ::PatBlt(hdc, client.left + kMarginWidth, frame.drawY, client.right - client.left + 1, m_rowHeight, PATCOPY);
}

void COptionTreeItem::DrawOwnExpandBox(HDC hdc, const RowFrame& frame)
{
    if (m_pFirstChild == nullptr)
    {
        ::SetRectEmpty(&m_rcExpandBox);
        return;
    }
    const int top = m_location.y + kExpandBoxTop;
    m_rcExpandBox = {kExpandBoxLeft, top, kExpandBoxLeft + kExpandBoxHitSize, top + kExpandBoxHitSize};
    DrawExpandBox(hdc, kExpandBoxLeft, frame.drawY + kExpandBoxTop, m_expanded, frame.topLevel ? FALSE : TRUE);
}

void COptionTreeItem::DrawLabelColumn(CDC* pDC, const RowFrame& frame)
{
    const HDC hdc = pDC->GetSafeHdc();
    CDCStateGuard state(hdc);  // takes the label clip of lower rows off again
    if (!frame.topLevel)
    {
        state.ClipTo(frame.label);
        FillSolid(hdc, frame.label, m_labelBkColor);
    }
    if (!IsLabelBlank(m_label))
        DrawLabelText(pDC, frame);
}

void COptionTreeItem::DrawLabelText(CDC* pDC, const RowFrame& frame)
{
    const HDC hdc = pDC->GetSafeHdc();
    RECT text = frame.label;
    text.left += kTextIndent;

    const CDCStateGuard state(hdc);
    pDC->SelectObject(frame.topLevel ? COptionTree::GetBoldFont() : COptionTree::GetNormalFont());
    ::SetTextColor(hdc, m_labelTextColor);
    ::SetBkMode(hdc, TRANSPARENT);
    if (m_selected == TRUE)
    {
        DrawHighlight(hdc, frame.label);
        ::SetTextColor(hdc, ::GetSysColor(COLOR_BTNHIGHLIGHT));
    }
    if (!m_pOwnerTree->IsWindowEnabled())
        ::SetTextColor(hdc, ::GetSysColor(COLOR_GRAYTEXT));

    const CString shown = FitText(pDC, m_label, text.right - text.left, 1);
    pDC->DrawText(shown, &text, DT_SINGLELINE | DT_VCENTER);
    RECT measured = text;
    pDC->DrawText(shown, &measured, DT_SINGLELINE | DT_VCENTER | DT_CALCRECT);
    m_rcLabelText = measured;
}

void COptionTreeItem::DrawHighlight(HDC hdc, const RECT& label) const
{
    // With the null pen the right and bottom edges stay unfilled.
    const CDCStateGuard state(hdc);
    ::SelectObject(hdc, ::GetStockObject(NULL_PEN));
    ::SelectObject(hdc, ::GetSysColorBrush(COLOR_HIGHLIGHT));
    ::Rectangle(hdc, kMarginWidth, label.top, label.right + kTextIndent, label.bottom);
}

void COptionTreeItem::DrawGridLines(HDC hdc, const RowFrame& frame, const RECT& client) const
{
    DrawHorizontalLine(hdc, kMarginWidth, frame.drawY + m_rowHeight - 1, client.right);
    if (frame.topLevel)
        DrawHorizontalLine(hdc, kMarginWidth, frame.drawY - 1, client.right);
    DrawVerticalLine(hdc, kMarginWidth, client.top, client.bottom);
    if (!frame.topLevel)
        DrawVerticalLine(hdc, frame.row.left, frame.drawY, m_rowHeight);
}

void COptionTreeItem::DrawValue(CDC* pDC)
{
    CDCStateGuard state(pDC->GetSafeHdc());
    state.ClipTo(m_rcValue);
    PaintValue(pDC, &m_rcValue);
}

int COptionTreeItem::DrawChildren(CDC* pDC, const RECT* client, int x, int y)
{
    if (m_pFirstChild == nullptr || m_expanded != TRUE)
        return 0;
    int height = 0;
    for (COptionTreeItem* child = m_pFirstChild; child != nullptr; child = child->m_pNextSibling)
        height += child->DrawRow(pDC, client, x, y + height);
    return height;
}

void COptionTreeItem::DrawExpandBox(HDC hdc, int left, int top, BOOL expanded, BOOL filled)
{
    constexpr int kStrokeStart = 2;
    constexpr int kStrokeEnd = 7;  // LineTo stops one pixel short: 5-pixel strokes
    constexpr int kStrokeMiddle = 4;
    CPen frame(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
    const CDCStateGuard state(hdc);
    ::SelectObject(hdc, frame.GetSafeHandle());
    ::SelectObject(hdc, filled == TRUE ? static_cast<HGDIOBJ>(::GetSysColorBrush(COLOR_WINDOW))
                                       : ::GetStockObject(HOLLOW_BRUSH));
    ::Rectangle(hdc, left, top, left + kExpandBoxDrawnSize, top + kExpandBoxDrawnSize);
    ::SelectObject(hdc, ::GetStockObject(BLACK_PEN));
    if (expanded == FALSE)
    {
        ::MoveToEx(hdc, left + kStrokeMiddle, top + kStrokeStart, nullptr);
        ::LineTo(hdc, left + kStrokeMiddle, top + kStrokeEnd);
    }
    ::MoveToEx(hdc, left + kStrokeStart, top + kStrokeMiddle, nullptr);
    ::LineTo(hdc, left + kStrokeEnd, top + kStrokeMiddle);
}

void COptionTreeItem::DrawHorizontalLine(HDC hdc, int x, int y, int length)
{
    FillLine(hdc, RECT{x, y, x + length, y + 1});
}

void COptionTreeItem::DrawVerticalLine(HDC hdc, int x, int y, int length)
{
    FillLine(hdc, RECT{x, y, x + 1, y + length});
}

LPCTSTR COptionTreeItem::FitText(CDC* pDC, LPCTSTR text, int maxWidth, int extra)
{
    const int length = ::lstrlen(text);
    if (length == 0)
        return text;
    const HDC hdc = pDC->m_hAttribDC;
    if (TextWidth(hdc, text, length) + extra <= maxWidth)
        return text;

    const int dotsWidth = TextWidth(hdc, kEllipsis, kEllipsisLength);
    int kept = length - 1;
    while (kept > 1 && TextWidth(hdc, text, kept) + dotsWidth + extra > maxWidth)
        --kept;
    if (kept < 1)
        kept = 1;  // never fewer than one character before the dots

    std::vector<TCHAR>& buffer = FitTextBuffer(static_cast<size_t>(kept) + kEllipsisLength + 1);
    ::CopyMemory(buffer.data(), text, kept * sizeof(TCHAR));
    ::CopyMemory(buffer.data() + kept, kEllipsis, sizeof(kEllipsis));
    return buffer.data();
}
