#include "COptionTreeItem.h"

#include <algorithm>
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

// The longest prefix of 1 to length - 1 characters that is at most room wide, or 1 when none is. A prefix never
// gets narrower as it grows, so doubling from one character and then halving finds the same prefix as measuring
// every length from the longest down, with few measurements, all of them near the answer.
int LongestPrefixWithin(HDC hdc, LPCTSTR text, int length, int room)
{
    int fitting = 0;        // longest prefix known to fit
    int failing = length;   // shortest prefix known not to fit (the whole text lies outside the range)
    while (fitting < failing - 1)
    {
        const bool doubling = failing == length && fitting < (length - 1) / 2;
        const int probe = doubling ? std::max(1, fitting * 2) : fitting + (failing - fitting) / 2;
        if (TextWidth(hdc, text, probe) <= room)
            fitting = probe;
        else
            failing = probe;
    }
    return std::max(fitting, 1);  // never fewer than one character before the dots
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

struct COptionTreeItem::PaintPass
{
    CDC* pDC;
    RECT client;
    RECT clip;  // box of the device context's clip region
    int split;
    int scroll;
};

struct COptionTreeItem::RowFrame
{
    BOOL topLevel;
    int drawY;  // y - scroll offset
    RECT row;   // value side of the row, background of rows below the top level
    RECT label;
    RECT text;  // the label text's rectangle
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
      m_labelTextOwed(FALSE),
      m_labelTextSerial(0),
      m_visibleListSerial(0),
      m_pPrevVisible(nullptr),
      m_valueBkColor(::GetSysColor(COLOR_WINDOW)),
      m_valueTextColor(::GetSysColor(COLOR_BTNTEXT)),
      m_topLevelBkColor(::GetSysColor(COLOR_3DFACE)),
      m_labelTextColor(::GetSysColor(COLOR_BTNTEXT)),
      m_labelBkColor(::GetSysColor(COLOR_WINDOW)),
      m_serial(0),
      m_walkSerial(0)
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

UINT64 COptionTreeItem::GetSerial() const { return m_serial; }
CString COptionTreeItem::GetLabel() const { return m_label; }
void COptionTreeItem::SetLabel(CString label)
{
    SettleOwedLabelTextRect();
    m_label = label;
}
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
RECT COptionTreeItem::GetLabelTextRect() const
{
    if (!HasLabelTextRect())
        return RECT{0, 0, 0, 0};
    SettleOwedLabelTextRect();
    return m_rcLabelText;
}

void COptionTreeItem::SetLabelTextRect(const RECT* rect)
{
    m_rcLabelText = *rect;
    m_labelTextOwed = FALSE;
    if (m_pOwnerTree != nullptr)
        m_labelTextSerial = m_pOwnerTree->m_labelTextSerial;
}

BOOL COptionTreeItem::HasLabelTextRect() const
{
    return m_pOwnerTree == nullptr || m_labelTextSerial == m_pOwnerTree->m_labelTextSerial;
}

BOOL COptionTreeItem::OwesLabelTextRect() const
{
    return m_labelTextOwed && HasLabelTextRect();
}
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
        if (watch.IsTreeAlive())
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

BOOL COptionTreeItem::IsLabelBlank(const CString& text)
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
    const POINT splitAndScroll = m_pOwnerTree->GetSplitterAndScroll();
    PaintPass pass = {pDC, *client, {0, 0, 0, 0}, splitAndScroll.x, splitAndScroll.y};
    ::GetClipBox(pDC->GetSafeHdc(), &pass.clip);
    return DrawRowInPass(pass, x, y, IsTopLevel());
}

// A paint walks every row; a row outside the clip costs only what its geometry needs.
int COptionTreeItem::DrawRowInPass(const PaintPass& pass, int x, int y, BOOL topLevel)
{
    if (m_pOwnerTree == nullptr)
        return 0;
    m_pOwnerTree->AddToVisibleList(this);
    m_location = {x, y};
    const int drawY = y - pass.scroll;
    m_rcValue = {pass.split + kValueIndent, drawY, pass.client.right, drawY + m_rowHeight - 1};
    if (IsOutsideClip(pass, drawY, topLevel))
        PlaceRowOffScreen(pass, x, drawY, topLevel);
    else
        DrawRowOnScreen(pass.pDC, MakeRowFrame(pass, x, drawY, topLevel), pass.client);

    const int childX = topLevel ? x : x + kLevelIndent;
    return m_rowHeight + DrawChildren(pass, childX, y + m_rowHeight);
}

// The pixel rows that drawing the row can touch: its band, the line above a top-level row, the grid line that a
// row height below 1 puts above the row, and an expand box taller than the row.
BOOL COptionTreeItem::IsOutsideClip(const PaintPass& pass, int drawY, BOOL topLevel) const
{
    const int bottom = drawY + m_rowHeight;
    const int inkTop = std::min(drawY, bottom - 1) - (topLevel ? 1 : 0);
    const int inkBottom = std::max(bottom, drawY + kExpandBoxTop + kExpandBoxDrawnSize);
    return inkBottom <= pass.clip.top || inkTop >= pass.clip.bottom;
}

COptionTreeItem::RowFrame COptionTreeItem::MakeRowFrame(const PaintPass& pass, int x, int drawY, BOOL topLevel) const
{
    RowFrame frame;
    frame.topLevel = topLevel;
    frame.drawY = drawY;
    const int bottom = drawY + m_rowHeight;
    frame.row = {pass.split, drawY, pass.client.right - 2, bottom - 1};
    frame.label = LabelRect(pass, x, drawY, topLevel);
    frame.text = frame.label;
    frame.text.left += kTextIndent;
    return frame;
}

RECT COptionTreeItem::LabelRect(const PaintPass& pass, int x, int drawY, BOOL topLevel) const
{
    return RECT{x + kMarginWidth, drawY, topLevel ? pass.client.right : pass.split, drawY + m_rowHeight};
}

void COptionTreeItem::DrawRowOnScreen(CDC* pDC, const RowFrame& frame, const RECT& client)
{
    const HDC hdc = pDC->GetSafeHdc();
    DrawBackground(hdc, frame, client);
    DrawOwnExpandBox(hdc, frame);
    DrawLabelColumn(pDC, frame);
    DrawGridLines(hdc, frame, client);
    if (!frame.topLevel)
        DrawValue(pDC);
}

// Everything that hit testing, focus moves, editor placement and the splitter fit read of a row, without drawing
// it. Its label text is measured only if someone asks for its rectangle before the next paint.
void COptionTreeItem::PlaceRowOffScreen(const PaintPass& pass, int x, int drawY, BOOL topLevel)
{
    SetExpandBoxRect();
    RECT text = LabelRect(pass, x, drawY, topLevel);
    text.left += kTextIndent;
    SetLabelTextRect(&text);
    m_labelTextOwed = TRUE;
}

void COptionTreeItem::SetExpandBoxRect()
{
    if (m_pFirstChild == nullptr)
    {
        ::SetRectEmpty(&m_rcExpandBox);
        return;
    }
    const int top = m_location.y + kExpandBoxTop;
    m_rcExpandBox = {kExpandBoxLeft, top, kExpandBoxLeft + kExpandBoxHitSize, top + kExpandBoxHitSize};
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
    const CDCStateGuard state(hdc, CDCStateGuard::kBrush);
    ::SelectObject(hdc, brush);
    ::PatBlt(hdc, client.left + kMarginWidth, frame.drawY, client.right - client.left + 1, m_rowHeight, PATCOPY);
}

void COptionTreeItem::DrawOwnExpandBox(HDC hdc, const RowFrame& frame)
{
    SetExpandBoxRect();
    if (m_pFirstChild == nullptr)
        return;
    DrawExpandBox(hdc, kExpandBoxLeft, frame.drawY + kExpandBoxTop, m_expanded, frame.topLevel ? FALSE : TRUE);
}

void COptionTreeItem::DrawLabelColumn(CDC* pDC, const RowFrame& frame)
{
    const HDC hdc = pDC->GetSafeHdc();
    // The colour and mode; the label clip and font go with what ClipTo and Select replaced.
    CDCStateGuard state(hdc, CDCStateGuard::kColors | CDCStateGuard::kModes);
    if (!frame.topLevel)
    {
        state.ClipTo(frame.label);
        FillSolid(hdc, frame.label, m_labelBkColor);
    }
    if (!IsLabelBlank(m_label))
        DrawLabelText(pDC, frame, state);
}

void COptionTreeItem::DrawLabelText(CDC* pDC, const RowFrame& frame, CDCStateGuard& state)
{
    const HDC hdc = pDC->GetSafeHdc();
    state.Select(GetLabelFont()->GetSafeHandle());
    ::SetTextColor(hdc, m_labelTextColor);
    ::SetBkMode(hdc, TRANSPARENT);
    if (m_selected == TRUE)
    {
        DrawHighlight(hdc, frame.label);
        ::SetTextColor(hdc, ::GetSysColor(COLOR_BTNHIGHLIGHT));
    }
    if (!m_pOwnerTree->IsWindowEnabled())
        ::SetTextColor(hdc, ::GetSysColor(COLOR_GRAYTEXT));

    const CString shown = FitLabel(pDC, frame.text);
    RECT text = frame.text;
    pDC->DrawText(shown, &text, DT_SINGLELINE | DT_VCENTER);
    const RECT measured = MeasureLabel(pDC, shown, frame.text);
    SetLabelTextRect(&measured);
}

CFont* COptionTreeItem::GetLabelFont() const
{
    return IsTopLevel() ? COptionTree::GetBoldFont() : COptionTree::GetNormalFont();
}

// In the label font, which the caller has selected.
CString COptionTreeItem::FitLabel(CDC* pDC, const RECT& text) const
{
    return FitText(pDC, m_label, text.right - text.left, 1);
}

RECT COptionTreeItem::MeasureLabel(CDC* pDC, const CString& shown, const RECT& text)
{
    RECT measured = text;
    pDC->DrawText(shown, &measured, DT_SINGLELINE | DT_VCENTER | DT_CALCRECT);
    return measured;
}

void COptionTreeItem::SettleOwedLabelTextRect() const
{
    if (!OwesLabelTextRect())
        return;
    CDC measuring;
    measuring.CreateCompatibleDC(nullptr);
    SettleLabelTextRect(&measuring);
}

// The same measurement as the drawing's, in the same font: the rectangle is what drawing the row would have given.
void COptionTreeItem::SettleLabelTextRect(CDC* pDC) const
{
    if (!OwesLabelTextRect())
        return;
    m_labelTextOwed = FALSE;
    if (IsLabelBlank(m_label))
    {
        ::SetRectEmpty(&m_rcLabelText);  // no text drawn, nothing measured
        return;
    }
    CDCStateGuard state(pDC->GetSafeHdc(), CDCStateGuard::kNone);
    state.Select(GetLabelFont()->GetSafeHandle());
    m_rcLabelText = MeasureLabel(pDC, FitLabel(pDC, m_rcLabelText), m_rcLabelText);
}

void COptionTreeItem::DrawHighlight(HDC hdc, const RECT& label) const
{
    // With the null pen the right and bottom edges stay unfilled.
    const CDCStateGuard state(hdc, CDCStateGuard::kPen | CDCStateGuard::kBrush);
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
    CDCStateGuard state(pDC->GetSafeHdc(), CDCStateGuard::kNone);  // an editor restores what it changes
    state.ClipTo(m_rcValue);
    PaintValue(pDC, &m_rcValue);
}

int COptionTreeItem::DrawChildren(const PaintPass& pass, int x, int y)
{
    if (m_pFirstChild == nullptr || m_expanded != TRUE)
        return 0;
    int height = 0;
    for (COptionTreeItem* child = m_pFirstChild; child != nullptr; child = child->m_pNextSibling)
        height += child->DrawRowInPass(pass, x, y + height, FALSE);
    return height;
}

void COptionTreeItem::DrawExpandBox(HDC hdc, int left, int top, BOOL expanded, BOOL filled)
{
    constexpr int kStrokeStart = 2;
    constexpr int kStrokeEnd = 7;  // LineTo stops one pixel short: 5-pixel strokes
    constexpr int kStrokeMiddle = 4;
    CPen frame(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
    const CDCStateGuard state(hdc, CDCStateGuard::kPen | CDCStateGuard::kBrush | CDCStateGuard::kOrigins);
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
    const int kept = LongestPrefixWithin(hdc, text, length, maxWidth - dotsWidth - extra);
    std::vector<TCHAR>& buffer = FitTextBuffer(static_cast<size_t>(kept) + kEllipsisLength + 1);
    ::CopyMemory(buffer.data(), text, kept * sizeof(TCHAR));
    ::CopyMemory(buffer.data() + kept, kEllipsis, sizeof(kEllipsis));
    return buffer.data();
}
