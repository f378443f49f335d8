/*
 * Painting and clicking are tied together by one rectangle: drawing the box records the area that
 * reacts to the mouse, and a left-button release is tested against it. A hit passes the opposite
 * state to OnCheckToggled, and the button then repaints from m_nCheck, which the derived class is
 * expected to have updated by then. Drawing takes its colours from the owner tree's enabled state,
 * so nothing appears until SetOwnerTree has been called.
 */
#include "COptionTreeCheckButton.h"

#include "CBufferedPaint.h"
#include "CDCStateGuard.h"
#include "COptionTree.h"

namespace
{
const TCHAR kUncheckedText[] = _T("Disabled");
const TCHAR kCheckedText[] = _T("Enabled");
const UINT kStateTextFormat = DT_SINGLELINE | DT_VCENTER;
}  // namespace

BEGIN_MESSAGE_MAP(COptionTreeCheckButton, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

COptionTreeCheckButton::COptionTreeCheckButton()
    : m_uncheckedText(kUncheckedText), m_checkedText(kCheckedText), m_nCheck(FALSE), m_pTree(nullptr), m_nOptions(0)
{
}

COptionTreeCheckButton::~COptionTreeCheckButton() = default;

// Attributes

BOOL COptionTreeCheckButton::GetCheck() const
{
    return m_nCheck;
}

CString COptionTreeCheckButton::GetCheckedText() const
{
    return m_checkedText;
}

CString COptionTreeCheckButton::GetUncheckedText() const
{
    return m_uncheckedText;
}

BOOL COptionTreeCheckButton::HasOption(UINT mask) const
{
    // True when at least one bit of the mask is set, not necessarily all of them.
    return (m_nOptions & mask) != 0;
}

void COptionTreeCheckButton::SetOwnerTree(COptionTree* tree)
{
    m_pTree = tree;
}

CRect COptionTreeCheckButton::BoxRect(int left, int top)
{
    return CRect(left, top, left + kBoxSize, top + kBoxSize);
}

// Overridables

void COptionTreeCheckButton::OnCheckToggled(BOOL)
{
}

// Message handlers

void COptionTreeCheckButton::OnPaint()
{
    if (m_pTree == nullptr)
    {
        // Nothing to draw with yet; without validating, WM_PAINT would come back at once, forever.
        ::ValidateRect(m_hWnd, nullptr);
        return;
    }
    CBufferedPaint paint(*this);
    const CDCStateGuard state(paint.GetDC().GetSafeHdc());  // the drawing selects the tree's font
    DrawButton(paint.GetDC(), paint.GetClient());
}

BOOL COptionTreeCheckButton::OnEraseBkgnd(CDC*)
{
    // DrawButton fills the whole client area in the buffer, so erasing first would only add
    // flicker.
    return FALSE;
}

void COptionTreeCheckButton::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_rcHit.PtInRect(point))
    {
        // Copied to locals because the callback may destroy this object; self is only compared
        // afterwards, not dereferenced.
        const HWND hwnd = m_hWnd;
        const CWnd* const self = this;
        OnCheckToggled(m_nCheck == 0 ? TRUE : FALSE);
        // The write may have reached code that deleted this button with its row.
        if (CWnd::FromHandlePermanent(hwnd) != self)
            return;
        // Shows the state that the derived class has set by now, before the release is over.
        Invalidate(TRUE);
        UpdateWindow();
    }
    CWnd::OnLButtonUp(nFlags, point);
}

// Implementation

CString COptionTreeCheckButton::GetStateText(BOOL checked) const
{
    return checked ? m_checkedText : m_uncheckedText;
}

// Needs a non-null m_pTree, which OnPaint checks, and leaves its font, brush and colours selected
// for the caller's guard to undo.
void COptionTreeCheckButton::DrawButton(CDC& dc, const CRect& client)
{
    const HDC hdc = dc.GetSafeHdc();
    ::SetBkMode(hdc, TRANSPARENT);
    ::SetTextColor(hdc, ::GetSysColor(COLOR_WINDOWTEXT));
    if (CFont* font = COptionTree::GetNormalFont())
        dc.SelectObject(font);
    ::SelectObject(hdc, ::GetSysColorBrush(m_pTree->IsWindowEnabled() ? COLOR_WINDOW : COLOR_BTNFACE));
    ::PatBlt(hdc, client.left, client.top, client.Width(), client.Height(), PATCOPY);

    CRect box = BoxRect(client.left + kBoxLeft, client.top + kBoxTop);
    ::DrawFrameControl(hdc, &box, DFC_BUTTON, DFCS_BUTTONCHECK | (m_nCheck == TRUE ? DFCS_CHECKED : 0));
    m_rcHit = box;
    if (HasOption(kOptionStateText))
    {
        CRect text(box.right + kTextGap, client.top, client.right, client.bottom);
        dc.DrawText(GetStateText(m_nCheck), &text, kStateTextFormat);
        // Only the right edge grows, so the text reacts just at the box's height: in a 200 by 21
        // client at the origin, the hit area goes from (1, 4, 15, 18) to (1, 4, 200, 18).
        m_rcHit.right = client.right;
    }
}
