#pragma once

#include <windows.h>

// The mouse on a shown drop-down list, as messages: a click on the combo box drops its list, and a press and
// release over an entry of the dropped list chooses that entry. Both pump this thread's messages afterwards.
class ComboBoxInput
{
public:
    ComboBoxInput() = delete;

    // The window of the dropped list, a top-level popup.
    static HWND DropList(HWND comboBox);
    static void ClickEntry(HWND list, int index);
};
