#pragma once

#include "COptionTree.h"
#include "CPixelCanvas.h"
#include "CTestHostWindow.h"

#include <memory>
#include <ostream>

// A tree of its own on a shown host window that records the tree's notifications, and the ways a user reaches
// the tree's rows: mouse and key messages to the row window at its client coordinates, and what the row window
// shows on the screen.
class CTreeTestHost : public CTestHostWindow
{
public:
    static constexpr UINT kTreeId = 1001;

    // The tree over the whole client area. Without createTreeWindow the tree object exists but gets its window
    // only from CreateTreeWindow.
    CTreeTestHost(int width, int height, UINT options, bool createTreeWindow = true);
    // The tree over part of the client area, and a button to its right that stands for the rest of the host (a
    // focus target outside the tree).
    CTreeTestHost(int width, int height, const CRect& treeRect, UINT options);
    ~CTreeTestHost();

// Attributes
    COptionTree& Tree();
    CWnd& HostWnd();
    HWND RowWindow() const;
    HWND InfoPane() const;
    HWND Outside() const;
    RECT RowClient() const;
    int ScrollOffset() const;
    // A window's rectangle in the row window's client coordinates.
    CRect RowRectOf(HWND window) const;
    // The row window's pending repaint covers the whole area.
    bool RowWillRepaint(const RECT& area) const;
    // What the row window shows on the screen now at the point, nothing painted for it.
    COLORREF RowPixel(int x, int y) const;
    int CountPaneColor(const RECT& area, COLORREF color) const;
    // What the row window shows on the screen now: its client area, or the given part of it. Nothing is
    // painted for it, so a change that never made the row window paint shows as it was.
    std::unique_ptr<CPixelCanvas> ShownRows(const CRect* area = nullptr) const;
    // What the row window shows once it has painted the whole of itself anew.
    std::unique_ptr<CPixelCanvas> RepaintedRows(const CRect* area = nullptr) const;

// Operations
    void CreateTreeWindow();
    void DestroyTree();
    // Paints the tree at once, as its own operations do.
    void Repaint();

    // Real messages to the row window, in its client coordinates.
    void Press(int x, int y);
    void Release(int x, int y);
    void Move(int x, int y);
    void Click(int x, int y);
    void DoubleClick(int x, int y);
    // A press and release of the left button as the mouse makes them, handled before it returns.
    void InputClick(int x, int y);
    // A click on the middle of a window's place over its row, as the row window receives it.
    void ClickRowAt(HWND window);
    void Key(UINT vk);
    void Wheel(short delta);
    void Scroll(UINT code, UINT position = 0);

// Implementation
private:
    CTreeTestHost(int width, int height, const CRect& treeRect, UINT options, bool outside, bool createTreeWindow);
    void CreateOutside();

    CRect m_treeRect;
    UINT m_options;
    HWND m_hOutside;
    CWnd m_hostWnd;
    std::unique_ptr<COptionTree> m_tree;
};

// Prints the row by its label.
std::ostream& operator<<(std::ostream& out, const CTestHostWindow::CCodeItem& notification);
