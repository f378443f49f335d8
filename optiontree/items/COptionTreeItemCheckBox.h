#pragma once

#include "COptionTreeCheckButton.h"
#include "COptionTreeEditorItem.h"

#include <GenApi/GenApi.h>

// The row editor of a boolean feature. The row shows a flat box and "Enabled" or "Disabled"; while the row
// is edited, the check window lies over the value column and a release on its box or text writes the opposite
// value to the node at once. The state shown always comes from the node: a toggle only writes, and the new
// state arrives through the node callback. A row whose state could not be read is not editable, since a
// toggle would write the opposite of a state nobody knows. Selection and deselection both commit the row. The
// check window handles no keys of its own: the row window's keys go on to it.
class COptionTreeItemCheckBox : public COptionTreeCheckButton, public COptionTreeEditorItem
{
public:
    // Item option bit: the row draws the flat box, and its text starts right of it.
    static constexpr UINT kOptionBox = 0x400;
    static constexpr int kRowBoxTop = 3;                         // below the value rectangle's top
    static constexpr int kRowTextIndent = kBoxSize + kTextGap;   // from the value rectangle's left

    explicit COptionTreeItemCheckBox(GenApi::CPointer<GenApi::IBoolean> pNode);
    ~COptionTreeItemCheckBox() override;

// Operations
    // Makes the hidden check window; the first argument is not used. FALSE without an owner tree, when the
    // window exists already (nothing changes) or when it cannot be created.
    BOOL CreateItem(UINT unused, UINT options);

// COptionTreeNodeItem
    // The state when the node is readable, then the read-only flag.
    void RefreshFromNode() override;
    void OnNodeChanged(GenApi::INode* pNode) override;

// COptionTreeItem
    void PaintValue(CDC* pDC, const RECT* pRect) override;
    void ShowEditor() override;
    void RepositionEditor() override;
    void RepositionAfterCommit() override;
    void StoreValue() override;
    void OnDeselected() override;
    void OnSelected() override;

protected:
// COptionTreeCheckButton
    void OnCheckToggled(BOOL checked) override;

// Message handlers
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg UINT OnGetDlgCode();
    DECLARE_MESSAGE_MAP()

// Implementation
private:
    // Only a readable node's state; a fault leaves the state as it was and marks the read failed.
    void ReadCheckState();
    void DrawRowBox(CDC* pDC, const RECT& value) const;

    GenApi::CPointer<GenApi::IBoolean> m_pNode;
    BOOL m_bReadFailed;  // the last read of a readable node raised: the state shown may not be the node's
};
