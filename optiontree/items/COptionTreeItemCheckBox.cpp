#include "COptionTreeItemCheckBox.h"

#include "CDCStateGuard.h"
#include "COptionTreeNodeAccess.h"

namespace
{
// No CS_DBLCLKS: the second click of a double click is a press like the first, so it toggles again.
const UINT kCheckWindowClassStyle = CS_HREDRAW | CS_VREDRAW;
const DWORD kCheckWindowStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;

// The system's shared arrow cursor stays for the life of the process; asked for once, not for every row.
HCURSOR ArrowCursor()
{
    static const HCURSOR s_arrow = ::LoadCursor(nullptr, IDC_ARROW);
    return s_arrow;
}
}  // namespace

BEGIN_MESSAGE_MAP(COptionTreeItemCheckBox, COptionTreeCheckButton)
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

COptionTreeItemCheckBox::COptionTreeItemCheckBox(GenApi::CPointer<GenApi::IBoolean> pNode)
    : COptionTreeEditorItem(static_cast<CWnd&>(*this)), m_pNode(pNode), m_bReadFailed(FALSE)
{
    BindNode(m_pNode);
}

COptionTreeItemCheckBox::~COptionTreeItemCheckBox() = default;

// Operations

BOOL COptionTreeItemCheckBox::CreateItem(UINT, UINT options)
{
    if (!CanCreateEditor())
        return FALSE;
    const LPCTSTR windowClass = AfxRegisterWndClass(kCheckWindowClassStyle, ArrowCursor());
    // Made hidden over the value rectangle, as the creation steps leave it.
    if (!CWnd::Create(windowClass, _T(""), kCheckWindowStyle & ~WS_VISIBLE, m_rcValue, GetEditorParent(),
                      GetControlId()))
        return FALSE;
    ApplySharedFont();
    m_nOptions = options;
    COptionTreeCheckButton::SetOwnerTree(m_pOwnerTree);
    return TRUE;
}

// COptionTreeNodeItem

void COptionTreeItemCheckBox::RefreshFromNode()
{
    if (!m_pNode)
        return;
    const BOOL checkBefore = m_nCheck;
    const BOOL readOnlyBefore = IsReadOnly();
    ReadCheckState();
    UpdateReadOnlyFromNode(m_pNode, EAccessFault::SetReadOnly);
    // A toggle would write the opposite of a state that is not known.
    if (m_bReadFailed)
        SetReadOnly(TRUE);
    if (m_nCheck != checkBefore || IsReadOnly() != readOnlyBefore)
        RepaintRow();
}

void COptionTreeItemCheckBox::OnNodeChanged(GenApi::INode* pNode)
{
    // A node that turned unreadable keeps the state and the read-only flag it had.
    RefreshIfReadable(pNode);
}

// COptionTreeItem

void COptionTreeItemCheckBox::PaintValue(CDC* pDC, const RECT* pRect)
{
    if (!pDC || !pRect || !BeginValuePaint())
        return;
    CRect text(*pRect);
    if (HasOption(kOptionBox))
    {
        DrawRowBox(pDC, *pRect);
        text.left += kRowTextIndent;
    }
    if (HasOption(kOptionStateText))
        DrawValueText(pDC, &text, GetStateText(m_nCheck));
}

void COptionTreeItemCheckBox::ShowEditor()
{
    ShowAndFocusEditor();
}

void COptionTreeItemCheckBox::RepositionEditor()
{
    MoveEditorHideUnlessFocused();
}

void COptionTreeItemCheckBox::RepositionAfterCommit()
{
    MoveEditor();
}

void COptionTreeItemCheckBox::StoreValue()
{
    // The value was written when it was toggled.
    HideEditor();
}

void COptionTreeItemCheckBox::OnDeselected()
{
    CommitEdit();
}

void COptionTreeItemCheckBox::OnSelected()
{
    CommitEdit();
}

// COptionTreeCheckButton

void COptionTreeItemCheckBox::OnCheckToggled(BOOL checked)
{
    // The opposite of a state that could not be read is not what the user chose.
    if (m_bReadFailed)
    {
        ShowNodeValueAgain();
        return;
    }
    // The node's callback brings the state that the node took; it is read once more, in case that callback's
    // read failed.
    if (WriteOrShowNodeValue([&] {
            if (!COptionTreeNodeAccess::IsWritable(m_pNode))
                return false;
            m_pNode->SetValue(checked != FALSE, COptionTreeNodeAccess::kWriteVerify);
            return true;
        }))
        RefreshFromNode();
}

// Message handlers

void COptionTreeItemCheckBox::OnSetFocus(CWnd* pOldWnd)
{
    OnEditorFocusGained();
    COptionTreeCheckButton::OnSetFocus(pOldWnd);
}

void COptionTreeItemCheckBox::OnKillFocus(CWnd* pNewWnd)
{
    // A commit whose receiver deleted the row has destroyed the window with it.
    if (CommitIfFocusStaysInTree(pNewWnd))
        COptionTreeCheckButton::OnKillFocus(pNewWnd);
}

void COptionTreeItemCheckBox::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (!PassRowKey(nChar, nRepCnt, nFlags))
        COptionTreeCheckButton::OnKeyDown(nChar, nRepCnt, nFlags);
}

UINT COptionTreeItemCheckBox::OnGetDlgCode()
{
    return GetRowKeysDlgCode();
}

// Implementation

void COptionTreeItemCheckBox::ReadCheckState()
{
    try
    {
        m_bReadFailed = FALSE;
        if (!COptionTreeNodeAccess::IsReadable(m_pNode))
            return;
        m_nCheck = m_pNode->GetValue(COptionTreeNodeAccess::kReadVerify, COptionTreeNodeAccess::kReadIgnoreCache)
                       ? TRUE
                       : FALSE;
        if (HasEditorWindow())
            Invalidate(TRUE);
    }
    catch (const GenICam::GenericException&)
    {
        // The state and the check window stay as they were; the read-only step still runs.
        m_bReadFailed = TRUE;
    }
}

void COptionTreeItemCheckBox::DrawRowBox(CDC* pDC, const RECT& value) const
{
    const CDCStateGuard restore(pDC->GetSafeHdc());
    CRect box = BoxRect(value.left, value.top + kRowBoxTop);
    pDC->DrawFrameControl(&box, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_FLAT | (m_nCheck == TRUE ? DFCS_CHECKED : 0));
}
