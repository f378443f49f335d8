/*
 * Snapshots a finished build and replays it with plain CreateWindowExW calls. The constructor
 * reads the tree window, the row window and the row window's children into state records, so later
 * steps need nothing from those windows except their host. A run then goes Prepare, Create,
 * Destroy: Prepare makes the fonts and the two container windows, Create puts the editors into
 * them, and Destroy clears the way for the next run. The records refer to fonts by index into
 * m_fonts, which holds both the original handle and the current copy.
 */
#include "CBuildFloor.h"

#include <algorithm>

namespace
{
const wchar_t kComboBoxClass[] = L"ComboBox";

std::wstring TextOf(HWND window)
{
    // The extra character is for the terminator; the second call's result, which leaves it out,
    // sets the final length.
    std::wstring text(static_cast<size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<size_t>(::GetWindowTextW(window, &text[0], static_cast<int>(text.size()))));
    return text;
}

std::wstring ClassOf(HWND window)
{
    wchar_t name[256] = {};
    ::GetClassNameW(window, name, static_cast<int>(std::size(name)));
    return name;
}

// Given exactly two points, MapWindowPoints treats them as one rectangle, which also keeps left
// and right in order under a mirrored parent.
RECT RectInParent(HWND window, RECT screen)
{
    ::MapWindowPoints(nullptr, ::GetParent(window), reinterpret_cast<POINT*>(&screen), 2);
    return screen;
}
}  // namespace

// Read adds to m_fonts through FontIndex, so m_fonts has to be declared, and thereby initialised,
// before m_tree and m_rows.
CBuildFloor::CBuildFloor(HWND treeWindow, HWND rowWindow)
    : m_fonts(),
      m_host(::GetParent(treeWindow)),
      m_tree(Read(treeWindow)),
      m_rows(Read(rowWindow)),
      m_treeCopy(nullptr),
      m_rowsCopy(nullptr)
{
    m_tree.style &= ~WS_VISIBLE;  // as while it is built
    // GetWindow walks the children in z-order, which need not be the order they were made in;
    // hence the sort by id below.
    for (HWND child = ::GetWindow(rowWindow, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        m_editors.push_back(Read(child));
    // Rows are numbered as they are inserted, and each editor is made right after its row.
    std::sort(m_editors.begin(), m_editors.end(),
              [](const CWindowState& a, const CWindowState& b) { return a.id < b.id; });
}

CBuildFloor::~CBuildFloor()
{
    Destroy();
}

int CBuildFloor::GetWindowCount() const
{
    return static_cast<int>(m_editors.size());
}

void CBuildFloor::Prepare()
{
    // Lets Prepare be called repeatedly without leaking the previous windows and fonts.
    Destroy();
    for (CFont& font : m_fonts)
        font.copy = ::CreateFontIndirectW(&font.description);
    // The fonts come first because CreateBare sends the copies to the windows, and the tree copy
    // precedes the row copy, which is its child.
    m_treeCopy = CreateBare(m_tree, m_host);
    m_rowsCopy = CreateBare(m_rows, m_treeCopy);
}

void CBuildFloor::Create()
{
    // Needs a preceding Prepare, which supplies the parent window and the font copies.
    for (const CWindowState& editor : m_editors)
    {
        const HWND window = CreateBare(editor, m_rowsCopy);
        if (IsDropDownList(editor))
            Fill(window, editor);
    }
}

void CBuildFloor::Destroy()
{
    // Destroying the tree copy takes its descendants along, so the row copy and the editors need
    // no calls of their own. The fonts are deleted only after the windows that use them are gone.
    if (m_treeCopy)
        ::DestroyWindow(m_treeCopy);
    m_treeCopy = nullptr;
    m_rowsCopy = nullptr;
    for (CFont& font : m_fonts)
    {
        if (font.copy)
            ::DeleteObject(font.copy);
        font.copy = nullptr;
    }
}

CBuildFloor::CWindowState CBuildFloor::Read(HWND window)
{
    CWindowState state = {};
    state.className = ClassOf(window);
    state.instance = reinterpret_cast<HINSTANCE>(::GetClassLongPtrW(window, GCLP_HMODULE));
    state.style = static_cast<DWORD>(::GetWindowLongW(window, GWL_STYLE));
    state.exStyle = static_cast<DWORD>(::GetWindowLongW(window, GWL_EXSTYLE));
    state.id = static_cast<UINT>(::GetDlgCtrlID(window));
    state.font = FontIndex(reinterpret_cast<HFONT>(::SendMessageW(window, WM_GETFONT, 0, 0)));
    RECT screen = {};
    ::GetWindowRect(window, &screen);
    state.selection = CB_ERR;
    // The height a drop-down list is created with includes its dropped list, while GetWindowRect
    // gives just the closed part. The dropped rectangle is therefore the one to keep. Its text is
    // not read, as the selection brings it back.
    if (IsDropDownList(state))
    {
        ::SendMessageW(window, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&screen));
        ReadEntries(window, state);
        state.style |= ListScrollStyle(window);
    }
    else
    {
        state.text = TextOf(window);
    }
    state.rect = RectInParent(window, screen);
    return state;
}

// A drop-down list hands the scroll bar style it was made with on to its list, and drops it from its own.
DWORD CBuildFloor::ListScrollStyle(HWND list)
{
    COMBOBOXINFO info = {};
    info.cbSize = sizeof(info);
    if (!::GetComboBoxInfo(list, &info))
        return 0;
    return static_cast<DWORD>(::GetWindowLongW(info.hwndList, GWL_STYLE)) & (WS_VSCROLL | WS_HSCROLL);
}

// Windows that share a font handle share one entry: the first font seen gets index 0, and every
// later window with that handle gets 0 again. The copy stays null until Prepare.
int CBuildFloor::FontIndex(HFONT font)
{
    if (!font)
        return kNoFont;
    for (size_t i = 0; i < m_fonts.size(); ++i)
    {
        if (m_fonts[i].original == font)
            return static_cast<int>(i);
    }
    CFont added = {font, {}, nullptr};
    ::GetObjectW(font, sizeof(added.description), &added.description);
    m_fonts.push_back(added);
    return static_cast<int>(m_fonts.size() - 1);
}

bool CBuildFloor::IsDropDownList(const CWindowState& state)
{
    return ::lstrcmpiW(state.className.c_str(), kComboBoxClass) == 0;
}

void CBuildFloor::ReadEntries(HWND list, CWindowState& state)
{
    const LRESULT count = ::SendMessageW(list, CB_GETCOUNT, 0, 0);
    for (LRESULT index = 0; index < count; ++index)
    {
        // The reported length leaves out the terminator: for "Off" it is 3, the buffer holds 4
        // characters, and the resize brings it back to 3.
        std::wstring text(static_cast<size_t>(::SendMessageW(list, CB_GETLBTEXTLEN, index, 0)) + 1, L'\0');
        text.resize(static_cast<size_t>(
            ::SendMessageW(list, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(&text[0]))));
        state.entries.push_back(CEntry{text, ::SendMessageW(list, CB_GETITEMDATA, index, 0)});
    }
    state.selection = ::SendMessageW(list, CB_GETCURSEL, 0, 0);
}

HWND CBuildFloor::CreateBare(const CWindowState& state, HWND parent) const
{
    const RECT& rect = state.rect;
    // For a child window the menu argument carries the control id. Position and size come from the
    // edges, so left 100 and right 220 give a width of 120.
    const HWND window = ::CreateWindowExW(state.exStyle, state.className.c_str(), state.text.c_str(), state.style,
                                          rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                                          parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(state.id)),
                                          state.instance, nullptr);
    if (window && state.font != kNoFont)
        ::SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(m_fonts[state.font].copy), FALSE);
    return window;
}

void CBuildFloor::Fill(HWND list, const CWindowState& state)
{
    for (const CEntry& entry : state.entries)
    {
        // A sorted list may place the string elsewhere than at the end, so the value is attached
        // at the index that the list returns.
        const LRESULT index = ::SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.text.c_str()));
        ::SendMessageW(list, CB_SETITEMDATA, static_cast<WPARAM>(index), entry.data);
    }
    if (state.selection != CB_ERR)
        ::SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(state.selection), 0);
}
