#pragma once

#include <windows.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

// What a host or a user can find out about an editor window: its class, styles, id, instance, text, font, place
// in its parent, client area and visibility, and for edit fields and drop-down lists what their own messages
// tell (selection, format rectangle, margins, undo and modified state; entries, their values, the selection,
// the dropped list's rectangle, item heights and parts).
struct CEditorWindowState
{
    std::wstring className;
    std::wstring text;
    DWORD style = 0;
    DWORD exStyle = 0;
    int id = 0;
    HINSTANCE instance = nullptr;
    HFONT font = nullptr;
    RECT window = {};  // in the parent's client coordinates
    RECT client = {};
    bool visible = false;
    std::vector<LRESULT> answers;  // of the class's own queries, in a fixed order
    std::vector<std::pair<std::wstring, LRESULT>> entries;
    std::vector<RECT> parts;  // a drop-down list's dropped rectangle, item, button and list window

    static CEditorWindowState Of(HWND window);
    bool operator==(const CEditorWindowState& other) const;
    bool operator!=(const CEditorWindowState& other) const { return !(*this == other); }

// Implementation
private:
    void ReadEdit(HWND window);
    void ReadComboBox(HWND window);
};

std::ostream& operator<<(std::ostream& out, const CEditorWindowState& state);
