#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Editor windows made by bare calls, call by call in the order of each editor's creation steps, in a copy of a
// tree's row window: what the control's editor windows must be, however the control makes them. Bare windows
// of the framework's classes get the default window handling, as the editors do for every message their state
// depends on. The slider and the button take no keyboard focus: no window of a tree takes it while hidden.
class CEditorReference
{
public:
    enum EKind
    {
        kIntegerEdit,
        kFloatEdit,
        kDropDownList,
        kCheckBox,
        kSlider,
        kButton
    };
    struct CEntry
    {
        std::wstring name;
        INT64 value;
    };

    // Copies the tree window, hidden as while it is built, with its row window.
    CEditorReference(HWND treeWindow, HWND rowWindow);
    ~CEditorReference();
    CEditorReference(const CEditorReference&) = delete;
    CEditorReference& operator=(const CEditorReference&) = delete;

// Operations
    // The text is what the editor's node gives (an edit field's value, a button's caption); a drop-down list
    // lists the entries it is given and selects the last with the current value.
    HWND Make(EKind kind, UINT id, const RECT& value, const std::wstring& text,
              const std::vector<CEntry>& entries = {}, INT64 current = 0);
    // What a paint does to the hidden editor of a row it draws.
    static void MoveOnPaint(EKind kind, HWND editor, const RECT& value);

// Implementation
private:
    HWND MakeEdit(UINT id, const RECT& value, DWORD numberStyle, const std::wstring& text);
    HWND MakeDropDownList(UINT id, const RECT& value, const std::vector<CEntry>& entries, INT64 current);
    HWND MakeCheckWindow(UINT id, const RECT& value);
    HWND MakePlaced(UINT id, const RECT& value, const std::wstring* caption);
    HWND CreateShown(LPCWSTR className, LPCWSTR text, DWORD style, UINT id, const RECT& value);
    static void SetSharedFont(HWND window);

    HWND m_tree;
    HWND m_rows;
};
