#include "COptionTreeItemButton.h"

#include "CBufferedPaint.h"
#include "CDCStateGuard.h"
#include "COptionTree.h"
#include "COptionTreeNodeAccess.h"

#include <algorithm>

namespace
{
const TCHAR kDefaultCaption[] = _T("Execute");
const UINT kCaptionFormat = 0;  // top left, clipped to its rectangle
const UINT kRaisedEdge = BDR_RAISEDOUTER | BDR_RAISEDINNER | BDR_SUNKENINNER;
const int kFaceInset = 1;  // the caption keeps clear of the outer edge
}  // namespace

IMPLEMENT_DYNAMIC(COptionTreeItemButton, CWnd)

BEGIN_MESSAGE_MAP(COptionTreeItemButton, CWnd)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

COptionTreeItemButton::COptionTreeItemButton(GenApi::CPointer<GenApi::ICommand> pNode)
    : COptionTreeEditorItem(static_cast<CWnd&>(*this)),
      m_rcDrawn{0, 0, 0, 0},
      m_bPressed(FALSE),
      m_rcCaption{0, 0, 0, 0},
      m_pNode(pNode),
      m_pDeletedDuringExecute(nullptr)
{
    BindNode(m_pNode);
}

COptionTreeItemButton::~COptionTreeItemButton()
{
    if (m_pDeletedDuringExecute)
        *m_pDeletedDuringExecute = true;
}

CString COptionTreeItemButton::GetCaption() const
{
    return m_caption;
}

BOOL COptionTreeItemButton::CreateItem(UINT /*unused1*/, UINT /*unused2*/)
{
    // The caption read before is the window text from the start.
    return CreatePlacedEditorWindow(m_caption);
}

void COptionTreeItemButton::DrawButton(CDC* pDC, const RECT* pRect)
{
    if (!pDC || !pRect)
        return;
    const CDCStateGuard state(pDC->GetSafeHdc());
    if (CFont* pFont = COptionTree::GetNormalFont())
        pDC->SelectObject(pFont);
    m_rcDrawn = *pRect;
    CRect inner(m_rcDrawn);
    // Also the caption's background colour: the caption is drawn in the context's background mode.
    pDC->FillSolidRect(&inner, ::GetSysColor(COLOR_3DFACE));
    inner.DeflateRect(kFaceInset, kFaceInset);
    DrawCaption(pDC, inner);
    DrawEdges(pDC, m_rcDrawn);
}

void COptionTreeItemButton::RefreshFromNode()
{
    if (!m_pNode)
        return;
    try
    {
        GenApi::INode* pNode = m_pNode->GetNode();
        if (!COptionTreeNodeAccess::IsReadable(pNode))
            return;
        m_caption = CString(pNode->GetDisplayName().c_str());
    }
    catch (const GenICam::GenericException&)
    {
        return;  // the caption stays as it was
    }
    RepaintFace();
}

void COptionTreeItemButton::PaintValue(CDC* pDC, const RECT* pRect)
{
    PlaceEditor();
    if (!pRect)
        return;
    CRect face(*pRect);
    face.right -= kPlaceWidthReduction;
    DrawButton(pDC, &face);
}

void COptionTreeItemButton::RepositionEditor()
{
    PlaceEditor();
}

void COptionTreeItemButton::OnDeselected()
{
    HideEditor();
}

void COptionTreeItemButton::OnSelected()
{
    PlaceShowAndFocusEditor();
}

void COptionTreeItemButton::OnLButtonDown(UINT /*nFlags*/, CPoint /*point*/)
{
    m_bPressed = TRUE;
    SetCapture();
    RepaintFace();
}

// Every release that reaches the window executes: one outside the button after a press (the capture brings
// it here) and one without a press on the button (a click that selected the row showed the window under it).
void COptionTreeItemButton::OnLButtonUp(UINT /*nFlags*/, CPoint /*point*/)
{
    m_bPressed = FALSE;
    ::ReleaseCapture();
    if (!m_pOwnerTree)
        return;
    RepaintFace();
    if (m_pNode)
        ExecuteCommand();
    // Nothing of the item may be touched from here on: a callback of the command may have deleted it.
}

void COptionTreeItemButton::OnPaint()
{
    CBufferedPaint paint(*this);
    DrawButton(&paint.GetDC(), &paint.GetClient());
}

BOOL COptionTreeItemButton::OnEraseBkgnd(CDC* /*pDC*/)
{
    return FALSE;  // the paint covers the whole client area
}

void COptionTreeItemButton::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (!PassRowKey(nChar, nRepCnt, nFlags))
        CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

UINT COptionTreeItemButton::OnGetDlgCode()
{
    return GetRowKeysDlgCode();
}

// Centred where the text fits, else from the inner top left edge and cut at the inner edges. A face smaller
// than its edges leaves no room at all.
CRect COptionTreeItemButton::CaptionRect(const CRect& inner, const CSize& text)
{
    const int width = std::max(0, inner.Width());
    const int height = std::max(0, inner.Height());
    const int textWidth = text.cx;
    const int textHeight = text.cy;
    const int left = inner.left + std::max(0, (width - textWidth) / 2);
    const int top = inner.top + std::max(0, (height - textHeight) / 2);
    return CRect(left, top, left + std::min(textWidth, width), top + std::min(textHeight, height));
}

BOOL COptionTreeItemButton::IsExecutable() const
{
    try
    {
        return COptionTreeNodeAccess::IsWritable(m_pNode) ? TRUE : FALSE;
    }
    catch (const GenICam::GenericException&)
    {
        return FALSE;  // drawn grey
    }
}

CString COptionTreeItemButton::GetShownCaption() const
{
    return m_caption.IsEmpty() ? CString(kDefaultCaption) : m_caption;
}

void COptionTreeItemButton::DrawCaption(CDC* pDC, const CRect& inner)
{
    const CString text = GetShownCaption();
    CRect measured(0, 0, 0, 0);
    pDC->DrawText(text, &measured, kCaptionFormat | DT_CALCRECT);
    const CRect caption = CaptionRect(inner, measured.Size());
    m_rcCaption = caption;
    pDC->SetTextColor(::GetSysColor(IsExecutable() ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    CRect target(caption);
    pDC->DrawText(text, &target, kCaptionFormat);
}

void COptionTreeItemButton::DrawEdges(CDC* pDC, CRect face) const
{
    if (m_bPressed)
    {
        pDC->DrawEdge(&face, EDGE_SUNKEN, BF_RECT);
        return;
    }
    pDC->DrawEdge(&face, kRaisedEdge, BF_RECT);
    // A highlight line over the left and top edge; LineTo leaves out the end point of each segment.
    pDC->SelectStockObject(DC_PEN);
    ::SetDCPenColor(pDC->GetSafeHdc(), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    pDC->MoveTo(face.left, face.bottom);
    pDC->LineTo(face.left, face.top);
    pDC->LineTo(face.right, face.top);
}

// The row window covers the tree window, so the row is repainted there; the button window paints itself.
void COptionTreeItemButton::RepaintFace()
{
    if (!m_pOwnerTree)
        return;
    RepaintRow();
    if (HasEditorWindow())
        Invalidate(TRUE);
}

// A host's callback of the command may delete this row, or the whole tree, before Execute returns; a refusal
// raised after that must not reach the deleted item, so the destructor tells this handler that it went.
void COptionTreeItemButton::ExecuteCommand()
{
    bool deleted = false;
    m_pDeletedDuringExecute = &deleted;
    WriteOrShowNodeValue([this, &deleted] {
        try
        {
            m_pNode->Execute(COptionTreeNodeAccess::kWriteVerify);
        }
        catch (const GenICam::GenericException&)
        {
            if (deleted)
                return true;  // nothing is left to show the refusal on
            throw;
        }
        return true;
    });
    if (!deleted)
        m_pDeletedDuringExecute = nullptr;
}
