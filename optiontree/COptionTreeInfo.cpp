/*
 * Paints a sunken pane with a bold title line and a word-wrapped description below it. The texts
 * are fetched from the owner tree's focused row at each paint, so nothing is cached here and a
 * focus change shows only after a repaint. The tree must be set before the first paint, since both
 * the texts and their colour are read through it.
 */
#include "COptionTreeInfo.h"

#include "CBufferedPaint.h"
#include "CDCStateGuard.h"
#include "COptionTree.h"

namespace
{
const TCHAR kPlaceholderTitle[] = _T("No Item Selected");
const TCHAR kPlaceholderText[] = _T("Select an item to see its description.");
}  // namespace

BEGIN_MESSAGE_MAP(COptionTreeInfo, CStatic)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

COptionTreeInfo::COptionTreeInfo() : m_pOwnerTree(nullptr) {}

COptionTreeInfo::~COptionTreeInfo() = default;

void COptionTreeInfo::SetOwnerTree(COptionTree* tree)
{
    m_pOwnerTree = tree;
}

// With no focused row and the placeholder turned off, both strings stay as the caller passed them;
// DrawTexts passes empty ones.
void COptionTreeInfo::GetTexts(CString& title, CString& description) const
{
    const COptionTreeItem* const focus = m_pOwnerTree->GetFocusItem();
    if (focus != nullptr)
    {
        title = focus->GetLabel();
        description = focus->GetDescription();
    }
    else if (m_pOwnerTree->ShowsInfoPlaceholder())
    {
        title = kPlaceholderTitle;
        description = kPlaceholderText;
    }
}

void COptionTreeInfo::DrawTexts(CDC& dc, const RECT& textArea) const
{
    CString title;
    CString description;
    GetTexts(title, description);

    const HDC hdc = dc.GetSafeHdc();
    const CDCStateGuard state(hdc);
    ::SetTextColor(hdc, ::GetSysColor(m_pOwnerTree->IsWindowEnabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    ::SetBkMode(hdc, TRANSPARENT);

    dc.SelectObject(COptionTree::GetBoldFont());
    RECT titleRect = textArea;
    // DT_CALCRECT draws nothing but sets the rectangle to the title's size; its bottom is then
    // where the description starts. A title 13 high in an area from 4 to 56 leaves 17 to 56 for
    // the description.
    dc.DrawText(title, &titleRect, DT_SINGLELINE | DT_CALCRECT);
    dc.DrawText(title, &titleRect, DT_SINGLELINE);

    dc.SelectObject(COptionTree::GetNormalFont());
    RECT descriptionRect = {textArea.left, titleRect.bottom, textArea.right, textArea.bottom};
    dc.DrawText(description, &descriptionRect, DT_WORDBREAK);
}

// Message handlers

void COptionTreeInfo::OnPaint()
{
    CBufferedPaint paint(*this);
    const CRect& client = paint.GetClient();
    CBrush face(::GetSysColor(COLOR_3DFACE));
    const HDC hdc = paint.GetDC().GetSafeHdc();
    const CDCStateGuard state(hdc, CDCStateGuard::kBrush);  // gives the brush back before it is deleted
    ::SelectObject(hdc, face.GetSafeHandle());

    ::PatBlt(hdc, 0, 0, client.Width(), client.Height(), PATCOPY);
    // A copy, because the client rectangle is const and the inset shrinks it: 200 by 60 becomes
    // (4, 4, 196, 56).
    RECT area = client;
    ::DrawEdge(hdc, &area, BDR_SUNKENOUTER, BF_RECT);
    ::InflateRect(&area, -kTextInset, -kTextInset);
    DrawTexts(paint.GetDC(), area);
}

BOOL COptionTreeInfo::OnEraseBkgnd(CDC*)
{
    return FALSE;
}
