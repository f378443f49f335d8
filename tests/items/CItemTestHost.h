#pragma once

#include "COptionTree.h"
#include "CPixelCanvas.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <vector>

// A shown top-level host window that records the WM_NOTIFY messages of the tree attached over its left part,
// and a button to its right that stands for the rest of the host (a focus target outside the tree). The rows
// under test hang below one expanded top-level category row. Each host makes a tree of its own in one
// top-level window that lives as long as the process: under Wine, taking a shown top-level window off the
// screen waits two seconds for a window manager that Xvfb does not have.
class CItemTestHost
{
public:
    struct Notification
    {
        int code;
        COptionTreeItem* item;
    };

    static constexpr int kWidth = 420;
    static constexpr int kHeight = 320;
    static constexpr int kTreeWidth = 320;
    static constexpr UINT kTreeId = 1001;

    CItemTestHost();
    ~CItemTestHost();
    CItemTestHost(const CItemTestHost&) = delete;
    CItemTestHost& operator=(const CItemTestHost&) = delete;

// Attributes
    COptionTree& Tree();
    COptionTreeItem* Category() const;
    HWND RowWindow();
    HWND Outside() const;
    int CountOf(int code, const COptionTreeItem* item) const;
    // The codes received since the last ClearNotifications, in order.
    std::vector<int> Codes() const;
    // What the row window shows on the screen now: its client area, or the given part of it. Nothing is
    // painted for it, so a change that never made the row window paint shows as it was.
    std::unique_ptr<CPixelCanvas> ShownRows(const CRect* area = nullptr);
    // What the row window shows once it has painted the whole of itself anew.
    std::unique_ptr<CPixelCanvas> RepaintedRows(const CRect* area = nullptr);

// Operations
    // Under the category; paints the tree so that the row has its value rectangle.
    template <class T>
    T* Insert(T* item)
    {
        m_tree.InsertItem(item, m_pCategory);
        Repaint();
        return item;
    }
    // Paints the tree at once, as its own operations do.
    void Repaint();
    // A window's rectangle in the row window's client coordinates.
    CRect RowRectOf(HWND window);
    // A click on the middle of a window's place over its row, as the row window receives it.
    void ClickRowAt(HWND window);
    // The row window's pending repaint covers the whole area.
    bool RowWillRepaint(const RECT& area);
    void ClearNotifications();
    static void PumpMessages();

    // Runs after each notification of the tree is recorded, as a host's handler would.
    std::function<void(int code, COptionTreeItem* item)> onNotify;

// Implementation
private:
    static LRESULT CALLBACK HostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static HWND SharedWindow();

    static CItemTestHost* s_pCurrent;  // the host whose tree the shared window serves now
    HWND m_hwnd;
    HWND m_hOutside;
    CWnd m_hostWnd;
    COptionTree m_tree;
    COptionTreeItem* m_pCategory;
    std::vector<Notification> m_notifications;
};
