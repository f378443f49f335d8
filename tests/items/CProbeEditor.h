#pragma once

#include "COptionTreeEditorItem.h"

// The smallest window-backed editor: a static control bound to no node that follows the has-focus rule,
// exposing the shared behaviours of the item operations so that they can be tried one by one.
class CProbeEditor : public CWnd, public COptionTreeEditorItem
{
public:
    CProbeEditor();

    BOOL CreateItem();

// COptionTreeNodeItem
    void RefreshFromNode() override;

    using COptionTreeEditorItem::HideEditor;
    using COptionTreeEditorItem::MoveEditor;
    using COptionTreeEditorItem::MoveEditorHideUnlessFocused;
    using COptionTreeEditorItem::PlaceAndFocusEditor;
    using COptionTreeEditorItem::PlaceEditor;
    using COptionTreeEditorItem::PlaceShowAndFocusEditor;
    using COptionTreeEditorItem::ShowAndFocusEditor;

protected:
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    DECLARE_MESSAGE_MAP()
};
