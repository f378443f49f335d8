#pragma once

#include <windows.h>

#include <string>
#include <vector>

class COptionTree;

// The floor of a repaint: the rows that the row window shows now, drawn by bare GDI calls (fills, grid lines,
// expand boxes, label and value texts, with brushes and pens made once) into a memory bitmap of the row window's
// size and copied to it, as the control's own paint does. While the floor is installed, the row window's paints
// are the floor's: a floor paint goes through the same invalidation, WM_PAINT and BeginPaint as the control's.
class CGdiFloor
{
public:
    // Takes the rows on screen, their texts and geometry from the tree's last paint.
    CGdiFloor(COptionTree& tree, HWND rowWindow);
    ~CGdiFloor();
    CGdiFloor(const CGdiFloor&) = delete;
    CGdiFloor& operator=(const CGdiFloor&) = delete;

// Operations
    void Install();
    void Remove();
    // Invalidates the row window and has it paint at once.
    void Paint() const;

// Implementation
private:
    struct CRow
    {
        int x;
        int y;  // row-window coordinates
        int height;
        bool topLevel;
        bool hasChildren;
        bool expanded;
        std::wstring label;
        std::wstring value;
    };

    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void OnPaint() const;
    void DrawRow(HDC dc, const CRow& row, const RECT& client, HPEN boxPen) const;
    static void DrawLine(HDC dc, int x, int y, int width, int height);

    static const CGdiFloor* s_pPainting;
    HWND m_rowWindow;
    WNDPROC m_rowWindowProc;
    int m_split;
    HFONT m_normalFont;
    HFONT m_boldFont;
    std::vector<CRow> m_rows;
};
