#pragma once

#include <afxwin.h>

#include "KdOptionTreeNotify.h"

class COptionTree;

// Base of every row of the option tree: texts, links, the geometry of the last paint, the row drawing and
// the edit protocol that the item editors follow.
class COptionTreeItem
{
public:
    // Geometry shared with the tree and the row window.
    static constexpr int kDefaultRowHeight = 21;
    static constexpr int kMarginWidth = 16;      // expand-box column at the left of the row window
    static constexpr int kLevelIndent = 16;      // added per level below the top-level rows' children
    static constexpr int kTextIndent = 5;        // label text right of its column's left edge
    static constexpr int kValueIndent = 5;       // value column right of the splitter
    static constexpr int kExpandBoxLeft = 4;
    static constexpr int kExpandBoxTop = 5;      // below the row's top
    static constexpr int kExpandBoxDrawnSize = 9;
    static constexpr int kExpandBoxHitSize = 8;
    static constexpr int kFitTextBufferSize = 260;

    COptionTreeItem();
    COptionTreeItem(const COptionTreeItem&) = delete;
    COptionTreeItem& operator=(const COptionTreeItem&) = delete;

// Overridables (slot order is part of the contract with the item editors)
    virtual void PaintValue(CDC* pDC, const RECT* valueRect);
    virtual void ShowEditor();
    virtual void RepositionEditor();
    virtual void RepositionAfterCommit();
    virtual void StoreValue();
    virtual void DestroyEditor();
    virtual void OnDeselected();
    virtual void OnSelected();
    virtual void OnExpandChanged(BOOL expanded);
    virtual ~COptionTreeItem();

// Attributes
    CString GetLabel() const;
    void SetLabel(CString label);
    CString GetDescription() const;
    void SetDescription(CString description);
    UINT GetControlId() const;
    void SetControlId(UINT id);
    COptionTreeItem* GetParentItem() const;
    void SetParentItem(COptionTreeItem* parent);
    COptionTreeItem* GetNextSibling() const;
    void SetNextSibling(COptionTreeItem* next);
    COptionTreeItem* GetFirstChild() const;
    void SetFirstChild(COptionTreeItem* child);
    COptionTreeItem* GetNextVisible() const;
    void SetNextVisible(COptionTreeItem* next);
    void SetOwnerTree(COptionTree* tree);
    const POINT* GetLocation() const;
    int GetRowHeight() const;
    void SetRowHeight(int height);
    RECT GetLabelTextRect() const;
    void SetLabelTextRect(const RECT* rect);
    BOOL IsExpanded() const;
    BOOL IsReadOnly() const;
    void SetReadOnly(BOOL readOnly);
    COLORREF GetValueBkColor() const;
    COLORREF GetValueTextColor() const;

// Operations
    void Select(BOOL selected);
    void SetExpanded(BOOL expanded);
    void BeginEdit();
    void CommitEdit();
    int GetSubtreeHeight() const;
    BOOL IsTopLevel() const;
    BOOL HitTestExpandBox(POINT contentPoint) const;
    int DrawRow(CDC* pDC, const RECT* client, int x, int y);

    static BOOL IsLabelBlank(CString text);
    static void DrawExpandBox(HDC hdc, int left, int top, BOOL expanded, BOOL filled);
    static void DrawHorizontalLine(HDC hdc, int x, int y, int length);
    static void DrawVerticalLine(HDC hdc, int x, int y, int length);
    // The result is the text itself when it fits, otherwise a shortened copy valid until the next call.
    static LPCTSTR FitText(CDC* pDC, LPCTSTR text, int maxWidth, int extra);

// Implementation
private:
    struct RowFrame;  // rectangles of one row in one paint
    RowFrame MakeRowFrame(const RECT& client, int x, int y) const;
    void DrawBackground(HDC hdc, const RowFrame& frame, const RECT& client) const;
    void DrawOwnExpandBox(HDC hdc, const RowFrame& frame);
    void DrawLabelColumn(CDC* pDC, const RowFrame& frame);
    void DrawLabelText(CDC* pDC, const RowFrame& frame);
    void DrawHighlight(HDC hdc, const RECT& label) const;
    void DrawGridLines(HDC hdc, const RowFrame& frame, const RECT& client) const;
    void DrawValue(CDC* pDC);
    int DrawChildren(CDC* pDC, const RECT* client, int x, int y);

    // Fields in their documented order; the editors read the owner tree and the value rectangle directly.
    CString m_label;
    CString m_description;
    UINT m_controlId;
    COptionTreeItem* m_pParent;
    COptionTreeItem* m_pNextSibling;
    COptionTreeItem* m_pFirstChild;
    COptionTreeItem* m_pNextVisible;
    RECT m_rcExpandBox;  // content coordinates
protected:
    COptionTree* m_pOwnerTree;
private:
    POINT m_location;    // content coordinates
protected:
    RECT m_rcValue;      // row-window coordinates, scroll offset applied
private:
    BOOL m_committed;
    int m_rowHeight;
    RECT m_rcLabelText;  // row-window coordinates
    BOOL m_selected;
    BOOL m_expanded;
    BOOL m_readOnly;
    COLORREF m_valueBkColor;
    COLORREF m_valueTextColor;
    COLORREF m_topLevelBkColor;
    COLORREF m_labelTextColor;
    COLORREF m_labelBkColor;
};
