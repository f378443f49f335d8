#include "COptionTreeItemEditField.h"

#include <cwchar>
#include <cwctype>

namespace
{
const TCHAR kDigits[] = _T("1234567890");
}

BEGIN_MESSAGE_MAP(COptionTreeItemEditField, CEdit)
    ON_WM_GETDLGCODE()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_WM_KILLFOCUS()
    ON_WM_SETFOCUS()
END_MESSAGE_MAP()

COptionTreeItemEditField::COptionTreeItemEditField() : COptionTreeEditorItem(static_cast<CWnd&>(*this)), m_nOptions(0)
{
}

COptionTreeItemEditField::~COptionTreeItemEditField() = default;

UINT COptionTreeItemEditField::GetOptions() const
{
    return m_nOptions;
}

BOOL COptionTreeItemEditField::HasOption(UINT option) const
{
    return (m_nOptions & option) != 0;
}

BOOL COptionTreeItemEditField::CreateItem(UINT options, DWORD extraStyle)
{
    if (!CanCreateEditor())
        return FALSE;
    // Made hidden over the value rectangle, which the creation steps leave it on, and the text set last, which
    // puts the caret before the first character.
    if (!CEdit::Create(ControlStyle(options, extraStyle) & ~WS_VISIBLE, m_rcValue, GetEditorParent(),
                       GetControlId()))
        return FALSE;
    ApplySharedFont();
    // A window without area has no frame to work out again: its client edge counts from its first move, as it
    // does after the frame change.
    ModifyStyleEx(0, WS_EX_CLIENTEDGE, ::IsRectEmpty(&m_rcValue) ? 0 : SWP_FRAMECHANGED);
    m_nOptions = options;
    if (HasOption(kOptionMultiline))
        SetRowHeight(kMultilineRowHeight);
    ShowNodeValue();
    return TRUE;
}

void COptionTreeItemEditField::SetNodeText(const CString& text)
{
    m_nodeText = text;
    if (HasEditorWindow())
        SetWindowText(text);
}

void COptionTreeItemEditField::ShowNodeValueAgain()
{
    if (HasEditorWindow())
        SetWindowText(m_nodeText);
    COptionTreeEditorItem::ShowNodeValueAgain();
}

void COptionTreeItemEditField::PaintValue(CDC* pDC, const RECT* pRect)
{
    if (!BeginValuePaint())
        return;
    const UINT format = HasOption(kOptionMultiline) ? 0 : COptionTreeValueText::kDefaultFormat;
    DrawValueText(pDC, pRect, GetShownText(), format);
}

void COptionTreeItemEditField::ShowEditor()
{
    if (!HasEditorWindow())
        return;
    ShowWindow(SW_SHOW);
    PutCaretAtStart();
    MoveEditor();
    FocusEditor();
}

void COptionTreeItemEditField::RepositionEditor()
{
    MoveEditorHideUnlessFocused();
}

void COptionTreeItemEditField::RepositionAfterCommit()
{
    MoveEditor();
}

void COptionTreeItemEditField::OnDeselected()
{
    // Left open when the focus left the tree, the field was never committed: what was typed goes, and the row
    // shows the node's value.
    if (IsEditorLeftOpen())
        ShowNodeValueAgain();
    HideEditor();
}

UINT COptionTreeItemEditField::OnGetDlgCode()
{
    // A host dialog then leaves Enter, Tab and Escape to the control.
    return CEdit::OnGetDlgCode() | DLGC_WANTALLKEYS;
}

void COptionTreeItemEditField::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_RETURN && EnterCommits())
    {
        CommitEdit();
        return;
    }
    CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
}

void COptionTreeItemEditField::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // The character of a committing Enter (a carriage return, with Ctrl a line feed) would put a line break
    // into a multiline field's committed text.
    if ((nChar == _T('\r') || nChar == _T('\n')) && EnterCommits())
        return;
    CEdit::OnChar(nChar, nRepCnt, nFlags);
}

void COptionTreeItemEditField::OnKillFocus(CWnd* pNewWnd)
{
    // A commit whose receiver deleted the row has destroyed the control with it.
    if (CommitIfFocusStaysInTree(pNewWnd))
        CEdit::OnKillFocus(pNewWnd);
}

void COptionTreeItemEditField::OnSetFocus(CWnd* pOldWnd)
{
    OnEditorFocusGained();
    CEdit::OnSetFocus(pOldWnd);
}

BOOL COptionTreeItemEditField::HasDigitAndNoneOf(const CString& text, LPCTSTR refusedCharacters)
{
    const LPCTSTR characters = text;
    return std::wcspbrk(characters, kDigits) != nullptr && std::wcspbrk(characters, refusedCharacters) == nullptr;
}

int COptionTreeItemEditField::SkipLeadingSpace(const CString& text)
{
    int position = 0;
    while (position < text.GetLength() && std::iswspace(static_cast<wint_t>(text[position])))
        ++position;
    return position;
}

bool COptionTreeItemEditField::IsDecimalDigit(TCHAR character)
{
    return character >= _T('0') && character <= _T('9');
}

DWORD COptionTreeItemEditField::ControlStyle(UINT options, DWORD extraStyle)
{
    DWORD style = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | extraStyle;
    if (options & kOptionMultiline)
        style |= ES_MULTILINE;
    if (options & kOptionPassword)
        style |= ES_PASSWORD;
    if (options & kOptionDigitsOnly)
        style |= ES_NUMBER;
    return style;
}

BOOL COptionTreeItemEditField::EnterCommits() const
{
    return (GetStyle() & ES_WANTRETURN) == 0;
}

CString COptionTreeItemEditField::GetShownText() const
{
    CString text;
    GetWindowText(text);
    if (HasOption(kOptionPassword))
        return CString(kPasswordMask, text.GetLength());
    return text;
}

void COptionTreeItemEditField::PutCaretAtStart()
{
    SendMessage(EM_SETSEL, 0, 0);
    SendMessage(EM_SCROLLCARET, 0, 0);
}
