#pragma once

#include "COptionTreeEditorItem.h"

#include <afxwin.h>

// What the integer and floating-point edit items share: an edit control that is at the same time a tree row.
// It is created hidden over the row's value column, shown with the caret at the start when the row is edited,
// and commits on Enter or when the keyboard focus moves on inside the tree; the row shows the control's text
// while it is hidden. The derived item parses, writes and refreshes.
class COptionTreeItemEditField : public CEdit, public COptionTreeEditorItem
{
public:
    // Item option bits.
    static constexpr UINT kOptionDigitsOnly = 0x200;
    static constexpr UINT kOptionPassword = 0x400;
    static constexpr UINT kOptionMultiline = 0x40000;
    static constexpr int kMultilineRowHeight = 75;
    static constexpr TCHAR kPasswordMask = _T('*');

    ~COptionTreeItemEditField() override;

// Attributes
    UINT GetOptions() const;
    BOOL HasOption(UINT option) const;

// Operations
    // Makes the hidden edit control; FALSE without an owner tree, when it exists already (nothing changes) or
    // when the window cannot be created.
    BOOL CreateItem(UINT options, DWORD extraStyle);

// COptionTreeItem
    void PaintValue(CDC* pDC, const RECT* pRect) override;
    void ShowEditor() override;
    void RepositionEditor() override;
    void RepositionAfterCommit() override;
    void OnDeselected() override;

protected:
    COptionTreeItemEditField();

// Overridables
    // The last step of CreateItem: give the new control the node's value as text.
    virtual void ShowNodeValue() = 0;

// Message handlers
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    DECLARE_MESSAGE_MAP()

// Implementation
private:
    static DWORD ControlStyle(UINT options, DWORD extraStyle);
    BOOL EnterCommits() const;
    CString GetShownText() const;
    void PutCaretAtStart();

    UINT m_nOptions;
};
