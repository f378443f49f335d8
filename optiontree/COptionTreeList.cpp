/*
 * Drives the window that shows an option tree's rows. Mouse and key handlers pass their input to
 * Handle functions, which first let a pending paint run, then change focus, expansion or splitter
 * on the owner tree and repaint. Painting clears and rebuilds the row records that hit tests and
 * focus moves rely on, so input and paint depend on each other's order. Notifications to the owner
 * can veto a step or delete rows, so a row pointer kept across one is guarded by a CRowWatch. The
 * owner tree must be set before the window gets its first message.
 */
#include "COptionTreeList.h"

#include "CBufferedPaint.h"
#include "CDCStateGuard.h"
#include "COptionTree.h"
#include "CRowWatch.h"

namespace
{
constexpr int kFrameWidth = 2;  // sunken edge around the rows
const WORD kDragBarPattern[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};  // one WORD per row

void PatFill(HDC hdc, const RECT& rect, HBRUSH brush)
{
    const CDCStateGuard state(hdc, CDCStateGuard::kBrush);
    ::SelectObject(hdc, brush);
    ::PatBlt(hdc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, PATCOPY);
}
}  // namespace

BEGIN_MESSAGE_MAP(COptionTreeList, CWnd)
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSEWHEEL()
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
    ON_WM_ERASEBKGND()
    ON_WM_KILLFOCUS()
    ON_WM_SIZING()
    ON_WM_VSCROLL()
    ON_WM_SETFOCUS()
END_MESSAGE_MAP()

COptionTreeList::COptionTreeList()
    : m_pOwnerTree(nullptr), m_dragging(FALSE), m_hSplitterCursor(nullptr), m_dragBarX(-1)
{
}

COptionTreeList::~COptionTreeList()
{
    if (m_hSplitterCursor != nullptr)
        ::DestroyCursor(m_hSplitterCursor);
}

// Attributes

BOOL COptionTreeList::IsRowKey(UINT key)
{
    // Editors ask this before forwarding a key here, and HandleKey acts on the same keys. A key
    // added to one list belongs in the other too.
    switch (key)
    {
    case VK_TAB:
    case VK_RETURN:
    case VK_HOME:
    case VK_END:
    case VK_UP:
    case VK_DOWN:
    case VK_LEFT:
    case VK_RIGHT:
        return TRUE;
    default:
        return FALSE;
    }
}

// Operations

void COptionTreeList::SetOwnerTree(COptionTree* tree)
{
    // Kept as a plain pointer and used by the handlers without a null check, so it has to be set
    // before Create, which can already send WM_SIZE.
    m_pOwnerTree = tree;
}

BOOL COptionTreeList::Create(DWORD style, const RECT& rect, CWnd* pParentWnd, UINT id)
{
    // A private copy (no LR_SHARED), so that the destructor may destroy it.
    if (m_hSplitterCursor == nullptr)
        m_hSplitterCursor = static_cast<HCURSOR>(
            ::LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(kSplitterCursorId), IMAGE_CURSOR, 0, 0, 0));
    // CS_DBLCLKS is what makes Windows send WM_LBUTTONDBLCLK at all. The class has no background
    // brush because OnPaint fills the whole client area.
    const LPCTSTR windowClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW,
                                                    ::LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);
    return CWnd::Create(windowClass, _T(""), style | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rect, pParentWnd, id);
}

// Sums the heights of the top-level subtrees and makes that the scroll range. The page is one more
// than the client height because the range 0 to total holds total + 1 positions: with 500 of rows
// in a client 200 high, the page is 201 and the last position is 500 - 201 + 1 = 300, which is 500
// - 200.
void COptionTreeList::UpdateScrollRange()
{
    CRect client(0, 0, 0, 0);
    GetClientRect(&client);
    const int page = client.Height() + 1;
    int total = 0;
    for (const COptionTreeItem* row = m_pOwnerTree->GetRootItem()->GetFirstChild(); row != nullptr;
         row = row->GetNextSibling())
        total += row->GetSubtreeHeight();
    // True once the rows fit completely, as with a total of 200 in a client 200 high (page 201).
    // An offset left over from a taller tree would otherwise keep the first rows out of view.
    if (page > total)
        m_pOwnerTree->SetScrollOffset(0);

    SCROLLINFO info = {};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE;
    info.nMin = 0;
    info.nMax = total;
    info.nPage = static_cast<UINT>(page);
    SetScrollInfo(SB_VERT, &info, TRUE);
    m_pOwnerTree->SetSplitterPos(m_pOwnerTree->GetSplitterPos());  // a narrowed tree pulls the splitter in
}

// Drops a focus whose row is no longer in the visible list, for example after its parent was
// collapsed. The list is the one the last paint built, so call this after a repaint. The focus
// item is cleared before the owner is told.
void COptionTreeList::CheckFocusVisible()
{
    COptionTreeItem* const focus = m_pOwnerTree->GetFocusItem();
    if (focus == nullptr || m_pOwnerTree->IsInVisibleList(focus))
        return;
    focus->Select(FALSE);
    m_pOwnerTree->SetFocusItem(nullptr);
    m_pOwnerTree->NotifyOwner(OTN_FOCUSCHANGED, nullptr);
    Repaint();
}

// PATINVERT combines the pattern with the pixels already there, so the bar has to be drawn after
// the rows. The brush origin is set to the bar's corner so that the pattern travels with the bar
// instead of shifting inside it.
void COptionTreeList::DrawDragBar(CDC* pDC, int x, int y, int width, int height)
{
    CBitmap pattern;
    pattern.CreateBitmap(8, 8, 1, 1, kDragBarPattern);
    // Declared before the guard, so it is destroyed after it. A GDI brush must not be deleted
    // while it is still selected into a device context.
    CBrush brush;
    brush.CreatePatternBrush(&pattern);
    const HDC hdc = pDC->GetSafeHdc();
    const CDCStateGuard state(hdc, CDCStateGuard::kBrush | CDCStateGuard::kOrigins);
    ::SetBrushOrgEx(hdc, x, y, nullptr);
    ::SelectObject(hdc, brush.GetSafeHandle());
    ::PatBlt(hdc, x, y, width, height, PATINVERT);
}

// Implementation

BOOL COptionTreeList::IsTreeEnabled() const
{
    // Asks the tree window, not this one. Button presses and keys are ignored while it is
    // disabled, and PaintRows then fills the background with the face colour.
    return m_pOwnerTree->IsWindowEnabled();
}

// The rows that hit tests and focus moves walk are those of the last paint. A key or click queued before the
// paint of a rebuilt or newly shown tree would find them gone or stale: that paint comes first.
void COptionTreeList::LayOutPendingRows()
{
    UpdateWindow();
}

void COptionTreeList::Repaint()
{
    COptionTree::RepaintWindow(*this);
}

// The range comes first because it can reset the scroll offset and move the splitter, and the
// editors are then placed to match.
void COptionTreeList::RefreshForSize()
{
    UpdateScrollRange();
    m_pOwnerTree->RepositionEditors();
    Repaint();
}

// For changes to the set of rows. The focus check is last because it reads the visible list, which
// the repaint renews.
void COptionTreeList::RefreshRows()
{
    UpdateScrollRange();
    Repaint();
    CheckFocusVisible();
}

// Accepts null, so callers can pass the tree's focus item straight in.
BOOL COptionTreeList::IsEditable(const COptionTreeItem* row) const
{
    return row != nullptr && !row->IsTopLevel() && !row->IsReadOnly();
}

// Asks the owner first; a nonzero answer leaves the row as it was. If the receiver deleted the
// row, the toggle is skipped but the refresh still runs, because the set of rows has changed.
void COptionTreeList::ToggleRow(COptionTreeItem* row)
{
    const CRowWatch watch(*m_pOwnerTree, row);
    if (m_pOwnerTree->NotifyOwner(OTN_ITEMEXPANDING, row) != 0)
        return;
    if (watch.IsAlive())
        row->SetExpanded(!row->IsExpanded());
    RefreshRows();
}

void COptionTreeList::ClearFocusFromClick()
{
    m_pOwnerTree->SelectSubtree(nullptr, FALSE);
    m_pOwnerTree->SetFocusItem(nullptr);
    m_pOwnerTree->NotifyOwner(OTN_FOCUSCHANGED, nullptr);
}

// Moves selection and focus to a clicked row and opens its editor if the value was hit.
// SetFocusItem comes last, behind the final watch check, so that a row deleted on the way is not
// made the focus.
void COptionTreeList::FocusRow(COptionTreeItem* row, int hit)
{
    // Each call out may let a receiver delete the row; from then on it is left alone.
    const CRowWatch watch(*m_pOwnerTree, row);
    // Read before the deselection and used only for comparing addresses, so it does no harm if
    // that row is deleted meanwhile.
    COptionTreeItem* const focusBefore = m_pOwnerTree->GetFocusItem();
    m_pOwnerTree->SelectSubtree(nullptr, FALSE);
    if (!watch.IsAlive() || !SelectAndAnnounce(row, focusBefore, watch))
        return;
    if (hit == OTHT_VALUE && !row->IsTopLevel())
    {
        const LRESULT veto = m_pOwnerTree->NotifyOwner(OTN_EDITSTARTING, row);
        if (!watch.IsAlive())
            return;
        // The owner is asked even for a read-only row. The read-only state is tested after the
        // call, so a change made by the receiver counts.
        if (veto == 0 && !row->IsReadOnly())
            row->BeginEdit();
        if (!watch.IsAlive())
            return;
    }
    m_pOwnerTree->SetFocusItem(row);
}

BOOL COptionTreeList::SelectAndAnnounce(COptionTreeItem* row, const COptionTreeItem* focusBefore,
                                        const CRowWatch& watch)
{
    row->Select(TRUE);
    if (!watch.IsAlive())
        return FALSE;
    // Clicking the row that already had the focus selects it again without a second notification.
    if (row != focusBefore)
        m_pOwnerTree->NotifyOwner(OTN_FOCUSCHANGED, row);
    return watch.IsAlive();
}

// A nonzero answer from the owner prevents the drag. The mouse is captured so that moves and the
// release still arrive when the pointer leaves the window. Until the release only the bar moves;
// the splitter itself stays.
void COptionTreeList::StartSplitterDrag()
{
    if (m_pOwnerTree->NotifyOwner(OTN_SPLITTERDRAG, nullptr) != 0)
        return;
    m_dragging = TRUE;
    SetCapture();
    m_dragBarX = m_pOwnerTree->GetSplitterPos();
    Repaint();
}

// Puts the splitter just right of the widest label recorded by the last paint. In a client 300
// wide, a label ending at 120 gives 125, while one ending at 290 gives 295 and is cut to 300 - 25
// = 275.
void COptionTreeList::FitSplitter()
{
    CRect client(0, 0, 0, 0);
    GetClientRect(&client);
    int x = m_pOwnerTree->GetWidestLabelRect().right + kFitMargin;
    if (x > client.right - kRightEdgeReserve)
        x = client.right - kRightEdgeReserve;
    m_pOwnerTree->SetSplitterPos(x);
    m_pOwnerTree->RepositionEditors();
    Repaint();
}

// Returns the wanted offset without limiting it; OnVScroll does that. From 10, a line up gives 10
// - 21 = -11, which becomes 0 there. Codes not listed, such as the end of a scroll, keep the
// current offset.
int COptionTreeList::ScrollTarget(UINT code, UINT position, int page) const
{
    const int y = m_pOwnerTree->GetSplitterAndScroll().y;
    switch (code)
    {
    case SB_LINEUP:
        return y - kLineStep;
    case SB_LINEDOWN:
        return y + kLineStep;
    case SB_PAGEUP:
        return y - page;
    case SB_PAGEDOWN:
        return y + page;
    case SB_THUMBTRACK:
        return static_cast<int>(position);
    default:
        return y;
    }
}

// Paints from back to front: background, margin, rows, margin line, sunken edge and, during a
// drag, the bar. The later parts overlie the rows, so the order matters.
void COptionTreeList::PaintRows(CDC& dc, const CRect& client, const RECT& paintArea)
{
    const HDC hdc = dc.GetSafeHdc();
    const BOOL enabled = IsTreeEnabled();
    const HBRUSH face = ::GetSysColorBrush(COLOR_3DFACE);
    const HBRUSH window = ::GetSysColorBrush(COLOR_WINDOW);

    PatFill(hdc, client, face);
    CRect inner = client;
    inner.DeflateRect(kFrameWidth, kFrameWidth);
    PatFill(hdc, inner, enabled ? window : face);
    const RECT margin = {0, 0, COptionTreeItem::kMarginWidth, client.Height()};
    PatFill(hdc, margin, (m_pOwnerTree->ShadesMargin() || !enabled) ? face : window);
    {
        // Only what the paint shows is drawn; every row still takes its place. The bitmap outside the paint's
        // area never reaches the window.
        CDCStateGuard state(hdc, CDCStateGuard::kNone);
        RECT shown = {0, 0, 0, 0};
        ::IntersectRect(&shown, &client, &paintArea);
        state.ClipTo(shown);
        state.Select(COptionTree::GetNormalFont()->GetSafeHandle());  // most labels need no font change then
        int y = 0;
        // Each row returns the height it took with its subtree, which gives the next one its top.
        // The loop runs on past the clipped area because rows out of view still have to report
        // their height.
        for (COptionTreeItem* row = m_pOwnerTree->GetRootItem()->GetFirstChild(); row != nullptr;
             row = row->GetNextSibling())
            y += row->DrawRow(&dc, &client, 0, y);
    }
    COptionTreeItem::DrawVerticalLine(hdc, COptionTreeItem::kMarginWidth, 0, client.Height());
    RECT edge = client;
    ::DrawEdge(hdc, &edge, BDR_SUNKENOUTER, BF_RECT);
    if (m_dragging)
        DrawDragBar(&dc, m_dragBarX - kDragBarHalf, 0, kDragBarWidth, client.Height());
}

// Leaves a focused row by Tab, or by Shift+Tab backwards, and opens the editor of the row reached
// if it can be edited. Without a focus, or on a top-level row, Tab does nothing.
void COptionTreeList::HandleTab()
{
    const COptionTreeItem* const focus = m_pOwnerTree->GetFocusItem();
    if (focus == nullptr || focus->IsTopLevel())
        return;
    if (::GetKeyState(VK_SHIFT) < 0)
        m_pOwnerTree->MoveFocusToPrevious();
    else
        m_pOwnerTree->MoveFocusToNext();
    // Read again from the tree because the move changes the focus item.
    COptionTreeItem* const now = m_pOwnerTree->GetFocusItem();
    if (IsEditable(now))
        now->BeginEdit();
    Repaint();
}

void COptionTreeList::HandleReturn()
{
    COptionTreeItem* const focus = m_pOwnerTree->GetFocusItem();
    if (IsEditable(focus))
        focus->BeginEdit();
}

// Takes the tree's move as a member pointer, so one body serves several keys. A null result means
// no move, and nothing is repainted.
void COptionTreeList::HandleFocusKey(COptionTreeItem* (COptionTree::*move)())
{
    if ((m_pOwnerTree->*move)() != nullptr)
        Repaint();
}

// Left and Right change the expansion only if the row has children and is not yet in the wanted
// state. Otherwise, and also after a veto, they act like Up and Down: Right on an expanded row
// goes to the next row, Left on a collapsed one to the previous.
void COptionTreeList::HandleExpandKey(BOOL expand)
{
    COptionTreeItem* const focus = m_pOwnerTree->GetFocusItem();
    if (focus == nullptr)
        return;
    const CRowWatch watch(*m_pOwnerTree, focus);
    const LRESULT veto = m_pOwnerTree->NotifyOwner(OTN_ITEMEXPANDING, focus);
    if (!watch.IsAlive())
    {
        RefreshRows();
        return;
    }
    // Brought to exactly TRUE or FALSE, since it is compared with the expand argument below.
    const BOOL expanded = focus->IsExpanded() ? TRUE : FALSE;
    if (veto == 0 && focus->GetFirstChild() != nullptr && expanded != expand)
    {
        focus->SetExpanded(expand);
        RefreshRows();
        return;
    }
    HandleFocusKey(expand ? &COptionTree::MoveFocusToNext : &COptionTree::MoveFocusToPrevious);
}

void COptionTreeList::HandlePress(POINT point)
{
    LayOutPendingRows();
    // Taking the focus can make an open editor commit, and that may run callbacks that delete
    // rows. The row is therefore looked up only afterwards.
    SetFocus();
    const int hit = m_pOwnerTree->HitTest(point);
    COptionTreeItem* const row = m_pOwnerTree->ItemFromPoint(point);
    if (hit == OTHT_SPLITTER)
    {
        StartSplitterDrag();
        return;
    }
    if (hit == OTHT_EXPANDBOX)
    {
        if (row != nullptr && row->GetFirstChild() != nullptr)
            ToggleRow(row);
        return;
    }
    if (row == nullptr)
        ClearFocusFromClick();
    else
        FocusRow(row, hit);
    Repaint();
}

// Only here does the dragged position reach the tree. In a client 300 wide, 10 becomes 41 and 290
// becomes 300 - 25 = 275; with the mouse captured, x can also be negative or beyond the right
// edge.
void COptionTreeList::EndSplitterDrag(int x)
{
    m_dragging = FALSE;
    ::ReleaseCapture();
    CRect client(0, 0, 0, 0);
    GetClientRect(&client);
    if (x < kDragMinimum)
        x = kDragMinimum;
    else if (x > client.right - kRightEdgeReserve)
        x = client.right - kRightEdgeReserve;
    m_pOwnerTree->SetSplitterPos(x);
    m_pOwnerTree->RepositionEditors();
    Repaint();
}

// The second press of a double click arrives here instead of in OnLButtonDown; the first has
// already gone through HandlePress. Two quick clicks on an expand box thus toggle it twice. A
// double click on the value of a row below the top level does nothing more, leaving the editor
// opened by the first press alone.
void COptionTreeList::HandleDoubleClick(POINT point)
{
    LayOutPendingRows();
    COptionTreeItem* const row = m_pOwnerTree->ItemFromPoint(point);
    const int hit = m_pOwnerTree->HitTest(point);
    if (row == nullptr || row->GetFirstChild() == nullptr)
    {
        if (hit == OTHT_SPLITTER)
            FitSplitter();
        return;
    }
    if (hit == OTHT_SPLITTER)
        FitSplitter();
    else if (hit == OTHT_EXPANDBOX)
        ToggleRow(row);
    else if (hit != OTHT_VALUE || row->IsTopLevel())
        FocusAndToggle(row);
}

void COptionTreeList::HandleKey(UINT key)
{
    LayOutPendingRows();
    switch (key)
    {
    case VK_TAB:
        HandleTab();
        break;
    case VK_RETURN:
        HandleReturn();
        break;
    case VK_HOME:
        HandleFocusKey(&COptionTree::MoveFocusToFirst);
        break;
    case VK_END:
        HandleFocusKey(&COptionTree::MoveFocusToLast);
        break;
    case VK_UP:
        HandleFocusKey(&COptionTree::MoveFocusToPrevious);
        break;
    case VK_DOWN:
        HandleFocusKey(&COptionTree::MoveFocusToNext);
        break;
    case VK_LEFT:
        HandleExpandKey(FALSE);
        break;
    case VK_RIGHT:
        HandleExpandKey(TRUE);
        break;
    default:
        break;
    }
}

// Here the row becomes the focus item before the owner is told and before it is toggled. Each step
// may delete the row, so the watch is asked again before the next one.
void COptionTreeList::FocusAndToggle(COptionTreeItem* row)
{
    const CRowWatch watch(*m_pOwnerTree, row);
    COptionTreeItem* const focusBefore = m_pOwnerTree->GetFocusItem();
    m_pOwnerTree->SelectSubtree(nullptr, FALSE);
    if (!watch.IsAlive())
        return;
    m_pOwnerTree->SetFocusItem(row);
    if (!watch.IsAlive() || !SelectAndAnnounce(row, focusBefore, watch))
        return;
    ToggleRow(row);
}

UINT COptionTreeList::FullThumbPosition(UINT code, UINT position) const
{
    // A scroll message carries only the low 16 bits of the thumb position, too few for a tall tree.
    // While the bar is dragged its tracking position is the full value of the same position.
    const MSG* message = GetCurrentMessage();
    if (code != SB_THUMBTRACK || message == nullptr || message->message != WM_VSCROLL || message->hwnd != m_hWnd)
        return position;  // called directly: the position is complete
    SCROLLINFO info = {};
    info.cbSize = sizeof(info);
    GetScrollInfo(SB_VERT, &info, SIF_TRACKPOS);
    // Example: a thumb at 70000 arrives as 70000 - 65536 = 4464. The tracking position 70000 has
    // the same low word, so it is used; if the low words differ, the value from the message
    // stands.
    return LOWORD(info.nTrackPos) == LOWORD(position) ? static_cast<UINT>(info.nTrackPos) : position;
}

// Message handlers

void COptionTreeList::OnSize(UINT nType, int cx, int cy)
{
    RefreshForSize();
    CWnd::OnSize(nType, cx, cy);
}

void COptionTreeList::OnSizing(UINT fwSide, LPRECT pRect)
{
    RefreshForSize();
    CWnd::OnSizing(fwSide, pRect);
}

void COptionTreeList::OnPaint()
{
    CBufferedPaint paint(*this);
    // Both records are emptied before the rows are drawn, or entries of rows since removed or
    // collapsed would stay in them.
    m_pOwnerTree->ClearVisibleList();
    m_pOwnerTree->ClearLabelRects();
    PaintRows(paint.GetDC(), paint.GetClient(), paint.GetUpdateRect());
}

BOOL COptionTreeList::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (nHitTest == HTCLIENT)
    {
        // WM_SETCURSOR carries no mouse position, so it is fetched in screen coordinates and
        // converted.
        POINT cursor = {0, 0};
        ::GetCursorPos(&cursor);
        ScreenToClient(&cursor);
        if (m_pOwnerTree->HitTest(cursor) == OTHT_SPLITTER)
        {
            ::SetCursor(m_hSplitterCursor);
            // Ends the handling here; the base class would put the arrow of the window class back.
            return TRUE;
        }
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void COptionTreeList::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (IsTreeEnabled())
        HandlePress(point);
    CWnd::OnLButtonDown(nFlags, point);
}

void COptionTreeList::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (IsTreeEnabled() && m_dragging)
        EndSplitterDrag(point.x);
    CWnd::OnLButtonUp(nFlags, point);
}

void COptionTreeList::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (IsTreeEnabled())
        HandleDoubleClick(point);
    CWnd::OnLButtonDblClk(nFlags, point);
}

void COptionTreeList::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_dragging)
    {
        m_dragBarX = point.x;
        Repaint();
    }
    CWnd::OnMouseMove(nFlags, point);
}

// Each wheel message scrolls one line step of 21 whatever the size of zDelta, whose sign gives the
// direction: -120 scrolls down, 120 up. It reports the message as handled even when the rows are
// too short to scroll.
BOOL COptionTreeList::OnMouseWheel(UINT, short zDelta, CPoint)
{
    SCROLLINFO info = {};
    info.cbSize = sizeof(info);
    GetScrollInfo(SB_VERT, &info, SIF_ALL);
    CRect client(0, 0, 0, 0);
    GetClientRect(&client);
    if (info.nMax - info.nMin >= client.Height())
    {
        SetFocus();
        OnVScroll(zDelta < 0 ? SB_LINEDOWN : SB_LINEUP, 0, nullptr);
    }
    return TRUE;
}

void COptionTreeList::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (IsTreeEnabled())
        HandleKey(nChar);
    CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

UINT COptionTreeList::OnGetDlgCode()
{
    return kWantedKeys;
}

BOOL COptionTreeList::OnEraseBkgnd(CDC*)
{
    return FALSE;  // the paint covers everything; erasing would flicker
}

void COptionTreeList::OnKillFocus(CWnd* pNewWnd)
{
    CWnd::OnKillFocus(pNewWnd);
}

void COptionTreeList::OnSetFocus(CWnd* pOldWnd)
{
    Repaint();
    CWnd::OnSetFocus(pOldWnd);
}

// Limits the target to the bar's range, then gives the same value to the tree and the bar so that
// rows and thumb agree. The wheel handler calls it directly with position 0, which line steps
// ignore.
void COptionTreeList::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    // Done before SetFocus, while the bar still holds the tracking position that belongs to this
    // message.
    nPos = FullThumbPosition(nSBCode, nPos);
    CRect client(0, 0, 0, 0);
    GetClientRect(&client);
    const int page = client.Height() + 1;
    SetFocus();  // an open editor commits here and may change the range read below

    SCROLLINFO info = {};
    info.cbSize = sizeof(info);
    GetScrollInfo(SB_VERT, &info, SIF_ALL);
    int y = ScrollTarget(nSBCode, nPos, page);
    if (y < info.nMin)
        y = info.nMin;
    // The bar's own last position, where the bottom of the rows meets the bottom of the window; rows shorter
    // than the page leave y below 0.
    const int last = info.nMax - page + 1;
    if (y > last)
        y = last;

    m_pOwnerTree->SetScrollOffset(y);
    info.fMask = SIF_POS;
    info.nPos = y;
    SetScrollInfo(SB_VERT, &info, TRUE);
    Repaint();
}
