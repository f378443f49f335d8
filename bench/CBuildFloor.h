#pragma once

#include <windows.h>

#include <string>
#include <vector>

// The floor of a build: the editor windows that a build left in the row window, created again by bare calls
// already in their final state (class, styles, id, text, rectangle and font; a drop-down list with its entries,
// their values and its selection), in a bare copy of the tree window and its row window that is hidden as the
// tree is while it is built. Taken from a build before anything was painted. The fonts are made anew from the
// build's, as the control makes its own before a build: the build's go with its control.
class CBuildFloor
{
public:
    CBuildFloor(HWND treeWindow, HWND rowWindow);
    ~CBuildFloor();
    CBuildFloor(const CBuildFloor&) = delete;
    CBuildFloor& operator=(const CBuildFloor&) = delete;

// Attributes
    int GetWindowCount() const;

// Operations
    // The copy of the tree window and its row window, which a build finds in place.
    void Prepare();
    // Creates every editor window in the copy: the part that is timed.
    void Create();
    // Destroys the copy with everything in it.
    void Destroy();

// Implementation
private:
    struct CEntry
    {
        std::wstring text;
        LRESULT data;
    };
    struct CWindowState
    {
        std::wstring className;
        HINSTANCE instance;
        std::wstring text;
        DWORD style;
        DWORD exStyle;
        UINT id;
        RECT rect;  // parent client coordinates; a drop-down list's with its list dropped
        int font;   // in m_fonts; kNoFont for none
        std::vector<CEntry> entries;
        LRESULT selection;
    };

    struct CFont
    {
        HFONT original;
        LOGFONTW description;
        HFONT copy;  // while prepared
    };
    static constexpr int kNoFont = -1;

    CWindowState Read(HWND window);
    int FontIndex(HFONT font);
    static bool IsDropDownList(const CWindowState& state);
    static DWORD ListScrollStyle(HWND list);
    static void ReadEntries(HWND list, CWindowState& state);
    HWND CreateBare(const CWindowState& state, HWND parent) const;
    static void Fill(HWND list, const CWindowState& state);

    std::vector<CFont> m_fonts;
    HWND m_host;
    CWindowState m_tree;
    CWindowState m_rows;
    std::vector<CWindowState> m_editors;  // in the order the build made them
    HWND m_treeCopy;
    HWND m_rowsCopy;
};
