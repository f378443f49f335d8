#pragma once

#include <afxwin.h>

class COptionTree;
class COptionTreeItem;
class CRowWatch;

// The row window: paints every row into a memory bitmap and turns mouse, wheel and keyboard input into the
// tree's operations. The shared state lives in the tree; this window holds only the splitter drag.
class COptionTreeList : public CWnd
{
public:
    static constexpr UINT kSplitterCursorId = 1000;
    static constexpr int kLineStep = 21;
    static constexpr int kDragMinimum = 41;       // leftmost splitter that a drag can set
    static constexpr int kRightEdgeReserve = 25;  // a drag or fit stays this far from the right edge
    static constexpr int kFitMargin = 5;          // right of the widest label
    static constexpr int kDragBarWidth = 4;
    static constexpr int kDragBarHalf = 2;        // the bar covers x - 2 ... x + 1
    // WM_GETDLGCODE: a dialog host leaves Tab, Enter and the arrow keys to the row window.
    static constexpr UINT kWantedKeys = DLGC_WANTARROWS | DLGC_WANTALLKEYS | DLGC_WANTCHARS;

    COptionTreeList();
    ~COptionTreeList() override;

// Attributes
    // The keys that the row window acts on.
    static BOOL IsRowKey(UINT key);

// Operations
    void SetOwnerTree(COptionTree* tree);
    BOOL Create(DWORD style, const RECT& rect, CWnd* pParentWnd, UINT id);
    void UpdateScrollRange();
    void CheckFocusVisible();
    static void DrawDragBar(CDC* pDC, int x, int y, int width, int height);

// Message handlers
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg UINT OnGetDlgCode();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnSizing(UINT fwSide, LPRECT pRect);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    DECLARE_MESSAGE_MAP()

// Implementation
private:
    BOOL IsTreeEnabled() const;
    void LayOutPendingRows();
    void Repaint();
    void RefreshForSize();
    void RefreshRows();
    void PaintRows(CDC& dc, const CRect& client, const RECT& paintArea);
    void HandlePress(POINT point);
    void EndSplitterDrag(int x);
    void HandleDoubleClick(POINT point);
    void HandleKey(UINT key);
    void ToggleRow(COptionTreeItem* row);
    void FocusRow(COptionTreeItem* row, int hit);
    // Selects the row and tells the owner when the focus moves to it; FALSE when a receiver deleted the row.
    BOOL SelectAndAnnounce(COptionTreeItem* row, const COptionTreeItem* focusBefore, const CRowWatch& watch);
    void FocusAndToggle(COptionTreeItem* row);
    void ClearFocusFromClick();
    void StartSplitterDrag();
    void FitSplitter();
    UINT FullThumbPosition(UINT code, UINT position) const;
    int ScrollTarget(UINT code, UINT position, int page) const;
    void HandleTab();
    void HandleReturn();
    void HandleFocusKey(COptionTreeItem* (COptionTree::*move)());
    void HandleExpandKey(BOOL expand);
    BOOL IsEditable(const COptionTreeItem* row) const;

    COptionTree* m_pOwnerTree;
    BOOL m_dragging;
    HCURSOR m_hSplitterCursor;
    int m_dragBarX;
};
