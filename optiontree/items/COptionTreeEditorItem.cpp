/*
 * Manages the child window in which an option tree row edits its value: creating, placing, showing
 * and hiding it, and handling its focus. The window object is passed in by reference, and the
 * helpers that place, show or hide it do nothing while it has no window. Two flags steer the rest:
 * one says that the editor has the focus, the other that the focus left the tree while the editor
 * was shown. Losing the focus to another window inside the tree commits the edit; losing it to
 * anything else leaves the editor open.
 */
#include "COptionTreeEditorItem.h"

#include "COptionTree.h"
#include "CRowWatch.h"

namespace
{
const DWORD kPlacedEditorStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
}  // namespace

// Only binds the reference; the window object has to outlive this item's use of it.
COptionTreeEditorItem::COptionTreeEditorItem(CWnd& editorWnd)
    : m_editorWnd(editorWnd), m_bHasFocus(FALSE), m_bLeftOpen(FALSE)
{
}

BOOL COptionTreeEditorItem::HasEditorFocus() const
{
    return m_bHasFocus;
}

BOOL COptionTreeEditorItem::IsEditorLeftOpen() const
{
    return m_bLeftOpen;
}

void COptionTreeEditorItem::DestroyEditor()
{
    if (HasEditorWindow())
        m_editorWnd.DestroyWindow();
}

// Refuses a second window, since a CWnd can be attached to only one at a time.
BOOL COptionTreeEditorItem::CanCreateEditor() const
{
    return m_pOwnerTree != nullptr && !HasEditorWindow();
}

CWnd* COptionTreeEditorItem::GetEditorParent() const
{
    return m_pOwnerTree ? m_pOwnerTree->GetListWindow() : nullptr;
}

// WM_SETFONT does not hand the font over: the shared font has to outlive the editor window. A null
// handle selects the system font.
void COptionTreeEditorItem::ApplySharedFont()
{
    CFont* pFont = COptionTree::GetNormalFont();
    m_editorWnd.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pFont ? pFont->GetSafeHandle() : nullptr), TRUE);
}

BOOL COptionTreeEditorItem::CreatePlacedEditorWindow(LPCTSTR text)
{
    if (!CanCreateEditor())
        return FALSE;
    // Made hidden where placing it puts it, with its text: as the creation steps leave it.
    if (!m_editorWnd.Create(nullptr, text, kPlacedEditorStyle & ~WS_VISIBLE, GetPlacedRect(), GetEditorParent(),
                            GetControlId()))
        return FALSE;
    ApplySharedFont();
    return TRUE;
}

// GetSafeHwnd gives null for an object without a window, and IsWindow then answers FALSE.
BOOL COptionTreeEditorItem::HasEditorWindow() const
{
    return ::IsWindow(m_editorWnd.GetSafeHwnd());
}

// Reads the editor's own style bit, so it stays TRUE while a parent window is hidden.
BOOL COptionTreeEditorItem::IsEditorShown() const
{
    return HasEditorWindow() && (m_editorWnd.GetStyle() & WS_VISIBLE) != 0;
}

// Uses the full value rectangle, whereas PlaceEditor uses the one narrowed by GetPlacedRect.
void COptionTreeEditorItem::MoveEditor()
{
    if (HasEditorWindow() && !EditorLiesAt(m_rcValue))
        m_editorWnd.MoveWindow(&m_rcValue, TRUE);
}

// An editor left open when the focus went outside the tree stays visible too, so the unfinished
// input is still there on return.
void COptionTreeEditorItem::MoveEditorHideUnlessFocused()
{
    MoveEditor();
    if (!m_bHasFocus && !m_bLeftOpen)
        HideEditor();
}

void COptionTreeEditorItem::PlaceEditor()
{
    PlaceEditorWith(SWP_NOZORDER | SWP_NOACTIVATE);
}

void COptionTreeEditorItem::PlaceAndFocusEditor()
{
    PlaceEditor();
    FocusEditor();
}

void COptionTreeEditorItem::PlaceShowAndFocusEditor()
{
    PlaceEditorWith(SWP_NOZORDER | SWP_SHOWWINDOW);
    FocusEditor();
}

void COptionTreeEditorItem::HideEditor()
{
    // Hiding a hidden window changes nothing, and every focus move deselects every row.
    if (!IsEditorShown())
        return;
    m_bLeftOpen = FALSE;
    m_editorWnd.ShowWindow(SW_HIDE);
}

void COptionTreeEditorItem::ShowAndFocusEditor()
{
    if (!HasEditorWindow())
        return;
    // Shown first, because FocusEditor ignores a hidden editor.
    m_editorWnd.ShowWindow(SW_SHOW);
    MoveEditor();
    FocusEditor();
}

void COptionTreeEditorItem::FocusEditor()
{
    // Keys sent to a hidden window would be lost.
    if (IsEditorShown())
        m_editorWnd.SetFocus();
}

void COptionTreeEditorItem::OnEditorFocusGained()
{
    m_bHasFocus = TRUE;
    m_bLeftOpen = FALSE;
}

// Call this when the editor loses the focus. FALSE means that the commit led to the row being
// deleted, and the caller must not touch it again.
BOOL COptionTreeEditorItem::CommitIfFocusStaysInTree(CWnd* pNewWnd)
{
    m_bHasFocus = FALSE;
    // IsChild accepts descendants only, so the tree window itself counts as outside. A null
    // pNewWnd, as when another application takes the focus, does too.
    const BOOL staysInTree = m_pOwnerTree && pNewWnd &&
                             ::IsChild(m_pOwnerTree->GetSafeHwnd(), pNewWnd->GetSafeHwnd()) == TRUE;
    if (!staysInTree)
    {
        m_bLeftOpen = IsEditorShown();
        return TRUE;
    }
    const CRowWatch watch(*m_pOwnerTree, this);
    CommitEdit();
    return watch.IsAlive();
}

UINT COptionTreeEditorItem::GetRowKeysDlgCode()
{
    return COptionTreeList::kWantedKeys;
}

// TRUE tells the editor that the key is used up. The key is sent, not posted, so any focus move
// and commit it causes are finished on return.
BOOL COptionTreeEditorItem::PassRowKey(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (!m_pOwnerTree || !COptionTreeList::IsRowKey(nChar))
        return FALSE;
    // Packs the repeat count into the low word and the flags into the high word, the layout
    // WM_KEYDOWN has.
    m_pOwnerTree->GetListWindow()->SendMessage(WM_KEYDOWN, nChar, MAKELPARAM(nRepCnt, nFlags));
    return TRUE;
}

// FALSE while the editor has the focus, so a paint does not move it during input.
BOOL COptionTreeEditorItem::BeginValuePaint()
{
    if (m_bHasFocus || !m_pOwnerTree || !HasEditorWindow())
        return FALSE;
    // A hidden editor always lies over the row where it was last drawn.
    MoveEditor();
    return TRUE;
}

void COptionTreeEditorItem::DrawValueText(CDC* pDC, const RECT* pRect, const CString& text, UINT format) const
{
    if (!m_pOwnerTree)
        return;
    CFont* pFont = IsReadOnly() ? COptionTree::GetNormalFont() : COptionTree::GetBoldFont();
    COptionTreeValueText::Draw(pDC, pRect, text, *this, *m_pOwnerTree, pFont, format);
}

CRect COptionTreeEditorItem::GetPlacedRect() const
{
    CRect placed(m_rcValue);
    placed.right -= kPlaceWidthReduction;
    return placed;
}

void COptionTreeEditorItem::PlaceEditorWith(UINT flags)
{
    if (!HasEditorWindow())
        return;
    const CRect placed = GetPlacedRect();
    // The shortcut applies only to pure moves. A request to show or hide has to go through even
    // when the position is already right.
    if ((flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)) == 0 && EditorLiesAt(placed))
        return;
    m_editorWnd.SetWindowPos(nullptr, placed.left, placed.top, placed.Width(), placed.Height(), flags);
}

// Every paint places the hidden editors of the rows it draws; asking where a window is costs far less than
// moving it, even to where it already is.
BOOL COptionTreeEditorItem::EditorLiesAt(const RECT& rect) const
{
    // GetWindowRect answers in screen coordinates, while the rectangles here are relative to the
    // parent. Mapping two points converts both corners of the RECT at once.
    RECT window = {0, 0, 0, 0};
    const HWND hwnd = m_editorWnd.GetSafeHwnd();
    ::GetWindowRect(hwnd, &window);
    ::MapWindowPoints(nullptr, ::GetParent(hwnd), reinterpret_cast<POINT*>(&window), 2);
    return ::EqualRect(&window, &rect);
}
