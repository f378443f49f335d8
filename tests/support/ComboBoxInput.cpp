/*
 * Works out the middle of the combo box or of a list entry, sends the mouse messages there and
 * pumps; ClickEntry takes the list window that DropList returns.
 */
#include "ComboBoxInput.h"

#include "MessagePump.h"

HWND ComboBoxInput::DropList(HWND comboBox)
{
    RECT client = {};
    ::GetClientRect(comboBox, &client);
    const LPARAM middle = MAKELPARAM((client.left + client.right) / 2, (client.top + client.bottom) / 2);
    ::SendMessageW(comboBox, WM_LBUTTONDOWN, MK_LBUTTON, middle);
    PumpMessages();
    COMBOBOXINFO info = {};
    // GetComboBoxInfo needs the size filled in; if it fails, the zeroed structure makes the result
    // null.
    info.cbSize = sizeof(info);
    ::GetComboBoxInfo(comboBox, &info);
    return info.hwndList;
}

void ComboBoxInput::ClickEntry(HWND list, int index)
{
    // The entry's rectangle comes in the list's client coordinates, which the mouse messages use
    // too, so nothing needs mapping.
    RECT entry = {};
    ::SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&entry));
    const LPARAM middle = MAKELPARAM((entry.left + entry.right) / 2, (entry.top + entry.bottom) / 2);
    ::SendMessageW(list, WM_MOUSEMOVE, MK_LBUTTON, middle);
    ::SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, middle);
    ::SendMessageW(list, WM_LBUTTONUP, 0, middle);
    PumpMessages();
}
