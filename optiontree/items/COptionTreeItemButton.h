#pragma once

#include "COptionTreeEditorItem.h"

#include <GenApi/GenApi.h>

#include <afxwin.h>

// The row editor of a command feature: an owner-drawn push button in the value column whose release executes
// the command. The tree draws the face into the row; while the row is selected the button's own window lies
// over the value column, takes the mouse and shows the face sunken while the left button is held. The button
// never commits an edit and handles no keys of its own: no key executes the command, and the row window's keys
// go on to it.
class COptionTreeItemButton : public CWnd, public COptionTreeEditorItem
{
    DECLARE_DYNAMIC(COptionTreeItemButton)
public:
    explicit COptionTreeItemButton(GenApi::CPointer<GenApi::ICommand> pNode);
    ~COptionTreeItemButton() override;

// Attributes
    // The node's display name as last read; empty until read. The face shows "Execute" while it is empty.
    CString GetCaption() const;

// Operations
    // Makes the hidden button window in the row window; the keyboard focus stays where it is. Both arguments are
    // ignored. FALSE without an owner tree, when the window exists already (nothing changes) or when it cannot
    // be created.
    BOOL CreateItem(UINT unused1, UINT unused2);
    // The whole face inside the rectangle: raised, or sunken while the left button is held on the window; the
    // caption centred and cut at the inner edge, grey while the command is not writable. The device context
    // is left as it was found.
    void DrawButton(CDC* pDC, const RECT* pRect);

// COptionTreeNodeItem
    // Re-reads the caption of a readable node and repaints the face; the window text keeps the first caption.
    void RefreshFromNode() override;

// COptionTreeItem
    void PaintValue(CDC* pDC, const RECT* pRect) override;
    void RepositionEditor() override;
    void OnDeselected() override;
    void OnSelected() override;

protected:
// Message handlers
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg UINT OnGetDlgCode();
    DECLARE_MESSAGE_MAP()

// Implementation
private:
    static CRect CaptionRect(const CRect& inner, const CSize& text);
    BOOL IsExecutable() const;
    CString GetShownCaption() const;
    void DrawCaption(CDC* pDC, const CRect& inner);
    void DrawEdges(CDC* pDC, CRect face) const;
    void RepaintFace();
    void ExecuteCommand();

    CString m_caption;
    RECT m_rcDrawn;
    BOOL m_bPressed;
    RECT m_rcCaption;
    GenApi::CPointer<GenApi::ICommand> m_pNode;
    // Points to a flag of the release handler while the command executes; the destructor sets it.
    bool* m_pDeletedDuringExecute;
};
