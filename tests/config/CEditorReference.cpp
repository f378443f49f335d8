/*
 * Makes reference editor windows with plain Win32 calls, for comparison with the editors of a real
 * option tree. The constructor copies the tree window and its row window, and the editors become
 * children of the copied row window. Make picks the creation steps for a kind and leaves the
 * editor hidden; MoveOnPaint then applies the move that a paint would give it. Destroying the
 * object ends all its windows, so handles from Make are valid only while it lives.
 */
#include "CEditorReference.h"

#include <afxwin.h>

#include "COptionTree.h"

namespace
{
// The editor styles all include WS_VISIBLE; the SW_HIDE in each creation sequence clears it again.
constexpr DWORD kEditStyle = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL;
constexpr DWORD kListStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST;
constexpr DWORD kWindowStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
// SWP_FRAMECHANGED makes the window recompute its frame, without which an edge style set after
// creation would not take effect. The size and move flags make the zero coordinates passed with it
// ignored.
constexpr UINT kFrameChange = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED;
constexpr int kPlacedNarrower = 2;
const wchar_t kPlacedText[] = L"Test";

HWND Copy(HWND original, HWND parent, DWORD dropStyle)
{
    wchar_t className[256] = {};
    ::GetClassNameW(original, className, static_cast<int>(std::size(className)));
    // GetWindowRect gives screen coordinates while a child is created in its parent's client
    // coordinates, so both corners are mapped into the original's parent.
    RECT rect = {};
    ::GetWindowRect(original, &rect);
    ::MapWindowPoints(nullptr, ::GetParent(original), reinterpret_cast<POINT*>(&rect), 2);
    const DWORD style = static_cast<DWORD>(::GetWindowLongW(original, GWL_STYLE)) & ~dropStyle;
    // For a child window the menu argument carries the control id, and the class's own module is
    // passed so that a class local to that module is found.
    return ::CreateWindowExW(static_cast<DWORD>(::GetWindowLongW(original, GWL_EXSTYLE)), className, L"", style,
                             rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, parent,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(::GetDlgCtrlID(original))),
                             reinterpret_cast<HINSTANCE>(::GetClassLongPtrW(original, GCLP_HMODULE)), nullptr);
}

// The instance under which AfxRegisterWndClass registers its classes; creating a window of such a
// class with another one would fail to find it.
HINSTANCE ModuleInstance()
{
    return AfxGetStaticModuleState()->m_hCurrentInstanceHandle;
}
}  // namespace

// The tree copy drops WS_VISIBLE, which keeps it and everything inside it off the screen. The row
// copy is made inside the tree copy, so m_tree has to be initialised before m_rows.
CEditorReference::CEditorReference(HWND treeWindow, HWND rowWindow)
    : m_tree(Copy(treeWindow, ::GetParent(treeWindow), WS_VISIBLE)), m_rows(Copy(rowWindow, m_tree, 0))
{
}

// Windows destroys child windows with their parent, so this also removes the row copy and every
// editor made in it.
CEditorReference::~CEditorReference()
{
    ::DestroyWindow(m_tree);
}

HWND CEditorReference::Make(EKind kind, UINT id, const RECT& value, const std::wstring& text,
                            const std::vector<CEntry>& entries, INT64 current)
{
    switch (kind)
    {
    // Integer and float fields differ only in ES_NUMBER, which restricts typing to digits.
    case kIntegerEdit:
        return MakeEdit(id, value, ES_NUMBER, text);
    case kFloatEdit:
        return MakeEdit(id, value, 0, text);
    case kDropDownList:
        return MakeDropDownList(id, value, entries, current);
    case kCheckBox:
        return MakeCheckWindow(id, value);
    case kSlider:
        return MakePlaced(id, value, nullptr);
    default:
        return MakePlaced(id, value, &text);
    }
}

// The rectangle is in client coordinates of the editor's parent. A slider or button ends 2 pixels
// short of its right edge: a value from 100 to 300 gives a width of 198, where the other kinds get
// 200.
void CEditorReference::MoveOnPaint(EKind kind, HWND editor, const RECT& value)
{
    if (kind == kSlider || kind == kButton)
    {
        ::SetWindowPos(editor, nullptr, value.left, value.top, value.right - value.left - kPlacedNarrower,
                       value.bottom - value.top, SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    ::MoveWindow(editor, value.left, value.top, value.right - value.left, value.bottom - value.top, TRUE);
}

// The edit fields' creation: font, client edge with a frame change, caret at the start, moved, hidden, text.
HWND CEditorReference::MakeEdit(UINT id, const RECT& value, DWORD numberStyle, const std::wstring& text)
{
    const HWND edit = CreateShown(L"Edit", L"", kEditStyle | numberStyle, id, value);
    SetSharedFont(edit);
    ::SetWindowLongW(edit, GWL_EXSTYLE, ::GetWindowLongW(edit, GWL_EXSTYLE) | WS_EX_CLIENTEDGE);
    ::SetWindowPos(edit, nullptr, 0, 0, 0, 0, kFrameChange);
    ::SendMessageW(edit, EM_SETSEL, 0, 0);
    ::SendMessageW(edit, EM_SCROLLCARET, 0, 0);
    ::MoveWindow(edit, value.left, value.top, value.right - value.left, value.bottom - value.top, TRUE);
    ::ShowWindow(edit, SW_HIDE);
    ::SetWindowTextW(edit, text.c_str());
    return edit;
}

// Font, moved, hidden, then the first fill.
HWND CEditorReference::MakeDropDownList(UINT id, const RECT& value, const std::vector<CEntry>& entries,
                                        INT64 current)
{
    const HWND list = CreateShown(L"ComboBox", L"", kListStyle, id, value);
    SetSharedFont(list);
    ::MoveWindow(list, value.left, value.top, value.right - value.left, value.bottom - value.top, TRUE);
    ::ShowWindow(list, SW_HIDE);
    // With no entries the list stays empty and nothing is selected.
    if (entries.empty())
        return list;
    ::SendMessageW(list, CB_RESETCONTENT, 0, 0);
    for (const CEntry& entry : entries)
    {
        const LRESULT index = ::SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.name.c_str()));
        ::SendMessageW(list, CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(entry.value));
        // Selection goes by value, not by position: entries with values 1, 2 and 4 and a current
        // value of 4 select index 2. Without a match nothing is selected.
        if (entry.value == current)
            ::SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    }
    return list;
}

HWND CEditorReference::MakeCheckWindow(UINT id, const RECT& value)
{
    // No CS_DBLCLKS here, unlike in MakePlaced; the style is part of the class name, so the two
    // get separate classes.
    const LPCTSTR className = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursorW(nullptr, IDC_ARROW));
    const HWND check = CreateShown(className, L"", kWindowStyle, id, value);
    SetSharedFont(check);
    ::MoveWindow(check, value.left, value.top, value.right - value.left, value.bottom - value.top, TRUE);
    ::ShowWindow(check, SW_HIDE);
    return check;
}

// The slider and the button: font, placed 2 pixels narrower, hidden; the button's caption last.
HWND CEditorReference::MakePlaced(UINT id, const RECT& value, const std::wstring* caption)
{
    const LPCTSTR className =
        AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, ::LoadCursorW(nullptr, IDC_ARROW));
    const HWND window = CreateShown(className, kPlacedText, kWindowStyle, id, value);
    SetSharedFont(window);
    ::MoveWindow(window, value.left, value.top, value.right - value.left - kPlacedNarrower,
                 value.bottom - value.top, TRUE);
    ::ShowWindow(window, SW_HIDE);
    // A slider passes null and keeps the text "Test" from its creation, while a button's caption
    // replaces it even when empty.
    if (caption)
        ::SetWindowTextW(window, caption->c_str());
    return window;
}

HWND CEditorReference::CreateShown(LPCWSTR className, LPCWSTR text, DWORD style, UINT id, const RECT& value)
{
    return ::CreateWindowExW(0, className, text, style, value.left, value.top, value.right - value.left,
                             value.bottom - value.top, m_rows, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                             ModuleInstance(), nullptr);
}

void CEditorReference::SetSharedFont(HWND window)
{
    // WM_SETFONT does not hand over ownership, so the editors can share one font, which must
    // outlive its use by them. A null handle selects the system font.
    CFont* font = COptionTree::GetNormalFont();
    ::SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font ? font->GetSafeHandle() : nullptr), TRUE);
}
