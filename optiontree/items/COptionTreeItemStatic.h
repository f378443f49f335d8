#pragma once

#include "COptionTreeNodeItem.h"

#include <GenApi/GenApi.h>

// The row of a string feature: shows the node's current text and offers no way to change it. It has no window
// of its own; the tree paints its value like any row's. The text is read when the item is made and again at
// each change of a readable node, and a change of the text paints the row anew.
class COptionTreeItemStatic : public COptionTreeNodeItem
{
public:
    explicit COptionTreeItemStatic(GenApi::CPointer<GenApi::IString> pNode);
    ~COptionTreeItemStatic() override;

// Attributes
    // The text the row shows: empty until a read of the node, then the last text read.
    CString GetValueText() const;
    UINT GetOptions() const;

// Operations
    // Stores the option bits, which have no effect; FALSE before the item belongs to a tree. Makes no window and
    // may be called any number of times.
    BOOL CreateItem(UINT options);

// COptionTreeNodeItem
    void RefreshFromNode() override;
    // Only a readable node is read again.
    void OnNodeChanged(GenApi::INode* pNode) override;

// COptionTreeItem
    // In the normal font whatever the node's access; DrawText's ampersand prefixes are kept.
    void PaintValue(CDC* pDC, const RECT* pRect) override;

// Implementation
private:
    BOOL ReadNodeText(CString& text) const;

    CString m_strValue;
    UINT m_nOptions;
    GenApi::CPointer<GenApi::IString> m_pNode;
};
