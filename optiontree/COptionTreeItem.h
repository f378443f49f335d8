#pragma once

#include <afxwin.h>

#include "KdOptionTreeNotify.h"

class CDCStateGuard;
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
    // A label text rectangle still owed from the last paint is measured with the old label first.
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
    // What the last paint gave the label text; a row that paint left off screen has it measured when first asked.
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
    // Rows wholly outside the device context's clip box only take their place (visible list, location, value
    // rectangle, expand box, label text rectangle owed): no GDI call and no PaintValue.
    int DrawRow(CDC* pDC, const RECT* client, int x, int y);

    static BOOL IsLabelBlank(const CString& text);
    static void DrawExpandBox(HDC hdc, int left, int top, BOOL expanded, BOOL filled);
    static void DrawHorizontalLine(HDC hdc, int x, int y, int length);
    static void DrawVerticalLine(HDC hdc, int x, int y, int length);
    // The result is the text itself when it fits, otherwise a shortened copy valid until the next call.
    static LPCTSTR FitText(CDC* pDC, LPCTSTR text, int maxWidth, int extra);

// Implementation for the tree
private:
    friend class COptionTree;
    friend class CRowWatch;
    UINT64 GetSerial() const;
    // Measures a label text rectangle owed by the last paint in the given device context.
    void SettleLabelTextRect(CDC* pDC) const;
    BOOL HasLabelTextRect() const;  // FALSE once the tree emptied the rectangles after it was set
    BOOL OwesLabelTextRect() const;
    void SettleOwedLabelTextRect() const;

// Implementation
    struct PaintPass;  // what one paint shares with every row
    struct RowFrame;   // rectangles of one row in one paint
    int DrawRowInPass(const PaintPass& pass, int x, int y, BOOL topLevel);
    BOOL IsOutsideClip(const PaintPass& pass, int drawY, BOOL topLevel) const;
    RowFrame MakeRowFrame(const PaintPass& pass, int x, int drawY, BOOL topLevel) const;
    RECT LabelRect(const PaintPass& pass, int x, int drawY, BOOL topLevel) const;
    void DrawRowOnScreen(CDC* pDC, const RowFrame& frame, const RECT& client);
    void PlaceRowOffScreen(const PaintPass& pass, int x, int drawY, BOOL topLevel);
    void SetExpandBoxRect();
    void DrawBackground(HDC hdc, const RowFrame& frame, const RECT& client) const;
    void DrawOwnExpandBox(HDC hdc, const RowFrame& frame);
    void DrawLabelColumn(CDC* pDC, const RowFrame& frame);
    void DrawLabelText(CDC* pDC, const RowFrame& frame, CDCStateGuard& state);
    CFont* GetLabelFont() const;
    CString FitLabel(CDC* pDC, const RECT& text) const;
    static RECT MeasureLabel(CDC* pDC, const CString& shown, const RECT& text);
    void DrawHighlight(HDC hdc, const RECT& label) const;
    void DrawGridLines(HDC hdc, const RowFrame& frame, const RECT& client) const;
    void DrawValue(CDC* pDC);
    int DrawChildren(const PaintPass& pass, int x, int y);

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
    mutable RECT m_rcLabelText;  // row-window coordinates
    BOOL m_selected;
    BOOL m_expanded;
    BOOL m_readOnly;
    // What every paint writes besides the documented geometry sits beside it, so that a paint of many rows
    // touches as little memory per row as it can: the visible list the row was last appended to with the row
    // before it there, and the emptying of label rectangles that the row's rectangle is newer than.
    // While m_labelTextOwed is set, m_rcLabelText holds the text rectangle of a row that the last paint did not
    // draw.
    mutable BOOL m_labelTextOwed;
    UINT64 m_labelTextSerial;
    UINT64 m_visibleListSerial;
    COptionTreeItem* m_pPrevVisible;
    COLORREF m_valueBkColor;
    COLORREF m_valueTextColor;
    COLORREF m_topLevelBkColor;
    COLORREF m_labelTextColor;
    COLORREF m_labelBkColor;

    // Kept by the tree: which insertion this is and the walk that last visited it.
    UINT64 m_serial;
    UINT64 m_walkSerial;
};
