/*
 * Reads the observable state of an editor window through its handle into a plain value that can be
 * compared and printed, so that windows made in different ways can be held against each other. Of
 * takes what any window has, then picks a reader by class name, which sends the edit field's or
 * combo box's own query messages. The results go into answers, entries and parts by position, so
 * comparison and output rest on the queries keeping one fixed order.
 */
#include "CEditorWindowState.h"

#include <string>

#include "TreeRows.h"

namespace
{
// The extra character is room for the terminator that GetWindowTextW writes; the second resize
// cuts the string to what was copied. For "640" the buffer holds 4 and the result 3.
std::wstring TextOf(HWND window)
{
    std::wstring text(static_cast<size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<size_t>(::GetWindowTextW(window, &text[0], static_cast<int>(text.size()))));
    return text;
}

// Maps both corners from the screen (null) to the parent's client area, so that windows at the
// same place in different parents compare equal.
RECT InParent(HWND window, RECT screen)
{
    ::MapWindowPoints(nullptr, ::GetParent(window), reinterpret_cast<POINT*>(&screen), 2);
    return screen;
}

bool SameRects(const std::vector<RECT>& a, const std::vector<RECT>& b)
{
    // Unequal lengths must end here, as the loop indexes b by the size of a.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
    {
        if (!::EqualRect(&a[i], &b[i]))
            return false;
    }
    return true;
}

std::ostream& operator<<(std::ostream& out, const RECT& rect)
{
    return out << "(" << rect.left << "," << rect.top << "," << rect.right << "," << rect.bottom << ")";
}

std::string NarrowText(const std::wstring& text)
{
    return Narrow(CString(text.c_str()));
}
}  // namespace

CEditorWindowState CEditorWindowState::Of(HWND window)
{
    CEditorWindowState state;
    wchar_t name[256] = {};
    ::GetClassNameW(window, name, static_cast<int>(std::size(name)));
    state.className = name;
    state.text = TextOf(window);
    state.style = static_cast<DWORD>(::GetWindowLongW(window, GWL_STYLE));
    state.exStyle = static_cast<DWORD>(::GetWindowLongW(window, GWL_EXSTYLE));
    state.id = ::GetDlgCtrlID(window);
    state.instance = reinterpret_cast<HINSTANCE>(::GetWindowLongPtrW(window, GWLP_HINSTANCE));
    state.font = reinterpret_cast<HFONT>(::SendMessageW(window, WM_GETFONT, 0, 0));
    RECT screen = {};
    ::GetWindowRect(window, &screen);
    state.window = InParent(window, screen);
    ::GetClientRect(window, &state.client);
    // This depends on the parents too: a window with WS_VISIBLE in its style reads as hidden while
    // its parent is hidden.
    state.visible = ::IsWindowVisible(window) != FALSE;
    // Window class names ignore case, so the comparison does too. Other classes leave answers,
    // entries and parts empty.
    if (::lstrcmpiW(name, L"Edit") == 0)
        state.ReadEdit(window);
    else if (::lstrcmpiW(name, L"ComboBox") == 0)
        state.ReadComboBox(window);
    return state;
}

bool CEditorWindowState::operator==(const CEditorWindowState& other) const
{
    return className == other.className && text == other.text && style == other.style &&
           exStyle == other.exStyle && id == other.id && instance == other.instance && font == other.font &&
           ::EqualRect(&window, &other.window) && ::EqualRect(&client, &other.client) &&
           visible == other.visible && answers == other.answers && entries == other.entries &&
           SameRects(parts, other.parts);
}

void CEditorWindowState::ReadEdit(HWND window)
{
    RECT format = {};
    ::SendMessageW(window, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    // EM_GETSEL packs start and end into one result: a selection from 0 to 3 reads as 0x30000.
    answers = {::SendMessageW(window, EM_GETSEL, 0, 0),
               ::SendMessageW(window, EM_GETMARGINS, 0, 0),
               ::SendMessageW(window, EM_GETLIMITTEXT, 0, 0),
               ::SendMessageW(window, EM_GETMODIFY, 0, 0),
               ::SendMessageW(window, EM_CANUNDO, 0, 0),
               ::SendMessageW(window, EM_GETFIRSTVISIBLELINE, 0, 0),
               ::SendMessageW(window, EM_POSFROMCHAR, 0, 0)};
    parts = {format};
}

void CEditorWindowState::ReadComboBox(HWND window)
{
    const LRESULT count = ::SendMessageW(window, CB_GETCOUNT, 0, 0);
    for (LRESULT index = 0; index < count; ++index)
    {
        std::wstring entry(static_cast<size_t>(::SendMessageW(window, CB_GETLBTEXTLEN, index, 0)) + 1, L'\0');
        entry.resize(static_cast<size_t>(
            ::SendMessageW(window, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(&entry[0]))));
        entries.emplace_back(entry, ::SendMessageW(window, CB_GETITEMDATA, index, 0));
    }
    // Item height -1 asks for the selection field, 0 for an item of the list.
    answers = {::SendMessageW(window, CB_GETCURSEL, 0, 0),
               ::SendMessageW(window, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0),
               ::SendMessageW(window, CB_GETITEMHEIGHT, 0, 0),
               ::SendMessageW(window, CB_GETDROPPEDWIDTH, 0, 0),
               ::SendMessageW(window, CB_GETDROPPEDSTATE, 0, 0)};
    RECT dropped = {};
    ::SendMessageW(window, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    COMBOBOXINFO info = {};
    // GetComboBoxInfo fails unless the size is filled in first.
    info.cbSize = sizeof(info);
    ::GetComboBoxInfo(window, &info);
    RECT list = {};
    ::GetWindowRect(info.hwndList, &list);
    answers.push_back(::GetWindowLongW(info.hwndList, GWL_STYLE));
    answers.push_back(::IsWindowVisible(info.hwndList));
    // The coordinates differ by part: the dropped rectangle is in the parent's, item and button
    // are in the combo box's own, and the list window stays in the screen's.
    parts = {InParent(window, dropped), info.rcItem, info.rcButton, list};
}

std::ostream& operator<<(std::ostream& out, const CEditorWindowState& state)
{
    // Only the styles print in hexadecimal; without the switch back to std::dec the id and the
    // numbers after it would too.
    out << NarrowText(state.className) << " '" << NarrowText(state.text) << "' style " << std::hex << state.style
        << " ex " << state.exStyle << std::dec << " id " << state.id << " font " << state.font << " window "
        << state.window << " client " << state.client << (state.visible ? " shown" : " hidden");
    for (LRESULT answer : state.answers)
        out << " " << answer;
    for (const auto& entry : state.entries)
        out << " [" << NarrowText(entry.first) << "=" << entry.second << "]";
    for (const RECT& part : state.parts)
        out << " " << part;
    return out;
}
