/*
 * Puts the shared editor operations on a bare static control. CreateItem leaves the window
 * created, placed and hidden, and the two focus handlers report focus changes to the inherited
 * editor code.
 */
#include "CProbeEditor.h"

BEGIN_MESSAGE_MAP(CProbeEditor, CWnd)
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CProbeEditor::CProbeEditor() : COptionTreeEditorItem(static_cast<CWnd&>(*this))
{
}

BOOL CProbeEditor::CreateItem()
{
    if (!CanCreateEditor())
        return FALSE;
    if (!CWnd::Create(_T("STATIC"), _T(""), WS_CHILD | WS_VISIBLE, m_rcValue, GetEditorParent(), GetControlId()))
        return FALSE;
    ApplySharedFont();
    MoveEditor();
    HideEditor();
    return TRUE;
}

void CProbeEditor::RefreshFromNode()
{
}

void CProbeEditor::OnSetFocus(CWnd* pOldWnd)
{
    OnEditorFocusGained();
    CWnd::OnSetFocus(pOldWnd);
}

void CProbeEditor::OnKillFocus(CWnd* pNewWnd)
{
    // When this returns false the handler ends without touching the object again.
    if (CommitIfFocusStaysInTree(pNewWnd))
        CWnd::OnKillFocus(pNewWnd);
}
