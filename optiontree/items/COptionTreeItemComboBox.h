#pragma once

#include "COptionTreeEditorItem.h"

#include <GenApi/GenApi.h>

#include <afxwin.h>

// The row editor of an enumeration feature: a drop-down list that is at the same time a tree row. The list
// fills itself from the node's available entries once its window exists, each entry by its display name with
// its value as item data; after that first fill a refresh only selects the entry of the node's value. Choosing
// an entry writes it at once; the hide that follows hands the focus to the row window, whose commit writes the
// same value again and sends the committed notification.
class COptionTreeItemComboBox : public CComboBox, public COptionTreeEditorItem
{
public:
    static constexpr DWORD kListStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST;
    static constexpr int kDropDownHeight = 100;  // below the value rectangle while the list is open
    static constexpr INT64 kUnreadableValue = -1;  // stands for the node's value when it cannot be read

    explicit COptionTreeItemComboBox(GenApi::CPointer<GenApi::IEnumeration> pNode);
    ~COptionTreeItemComboBox() override;

// Attributes
    int GetDropDownHeight() const;

// Operations
    // Makes the hidden list and fills it from the node; FALSE without an owner tree, when it exists already
    // (nothing changes) or when the window cannot be created.
    BOOL CreateItem(DWORD extraStyle);

// COptionTreeNodeItem
    void RefreshFromNode() override;

// COptionTreeItem
    void PaintValue(CDC* pDC, const RECT* pRect) override;
    void ShowEditor() override;
    void RepositionEditor() override;
    void RepositionAfterCommit() override;
    void StoreValue() override;
    void OnDeselected() override;

protected:
// COptionTreeNodeItem
    void ShowNodeValueAgain() override;

// Message handlers
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnSelChange();
    DECLARE_MESSAGE_MAP()

// Implementation
private:
    // What the row shows of the list: a change of either repaints it.
    struct CShownState
    {
        int selection;
        BOOL readOnly;
        bool operator!=(const CShownState& other) const;
    };

    CShownState GetShownState() const;
    // TRUE when the selection shows the entry of the node's value afterwards.
    BOOL SyncWithNode();
    INT64 ReadNodeValue() const;
    BOOL FillList(const GenApi::node_vector& entries, INT64 current);
    BOOL AddEntry(GenApi::INode* pEntry, INT64 current);
    // FALSE when the entry's value cannot be read; the fill then goes on with the next entry.
    static BOOL ReadEntryValue(const GenApi::IEnumEntry& entry, INT64& value);
    BOOL SelectFirstWithValue(INT64 value);
    // FALSE when the write's callbacks deleted this row.
    BOOL WriteSelectedValue();

    int m_nDropDownHeight;
    GenApi::CPointer<GenApi::IEnumeration> m_pNode;
};
