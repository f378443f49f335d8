#pragma once

#include "COptionTreeNodeItem.h"
#include "COptionTreeValueText.h"

#include <afxwin.h>

// The row side of the item editors that have a control window of their own: the window lives hidden in the
// tree's row window and is shown while its row is edited or selected. This class holds the behaviours of the
// item operations that several editors share, the has-focus flag with the rule that commits an edit when the
// keyboard focus moves on inside the tree, the passing of the row window's keys for the editors that handle none
// of their own, and the frame of drawing the value into the row. Every behaviour first tests that the window
// exists and does nothing otherwise. No editor window takes the keyboard focus while it is hidden.
class COptionTreeEditorItem : public COptionTreeNodeItem
{
public:
// Attributes
    // TRUE while the editor window holds the keyboard focus: from its WM_SETFOCUS to its WM_KILLFOCUS.
    BOOL HasEditorFocus() const;
    // TRUE while the editor is shown without the focus because the focus left the tree, nothing committed.
    BOOL IsEditorLeftOpen() const;

// COptionTreeItem
    void DestroyEditor() override;

protected:
    static constexpr int kPlaceWidthReduction = 2;  // placed editors keep clear of the row's right edge

    // The control part of the editor, constructed before this part.
    explicit COptionTreeEditorItem(CWnd& editorWnd);

// Creating the window
    // An owner tree to host it and no window yet.
    BOOL CanCreateEditor() const;
    CWnd* GetEditorParent() const;
    void ApplySharedFont();
    // The editors shown with their row's selection: a window of the framework's default class (double clicks
    // included) with the text, placed hidden over the row. It takes the keyboard focus only once it is shown.
    // FALSE without an owner tree, when it exists already or cannot be made.
    BOOL CreatePlacedEditorWindow(LPCTSTR text);

// Behaviours of the item operations
    BOOL HasEditorWindow() const;
    void MoveEditor();                   // move: onto the value rectangle, repainting
    void MoveEditorHideUnlessFocused();  // move, hide unless focused or left open
    void PlaceEditor();                  // place: 2 pixels narrower, no z-order change, no activation
    void PlaceAndFocusEditor();          // place, focus
    void PlaceShowAndFocusEditor();      // place and show, focus
    // Hiding a window that holds the keyboard focus hands the focus to its parent, the row window.
    void HideEditor();                   // hide
    void ShowAndFocusEditor();           // show: show, move, focus
    // Only a shown window takes the focus.
    void FocusEditor();

// Focus
    void OnEditorFocusGained();
    // The kill-focus rule: the focus flag drops, and the edit commits only when the new focus window lies inside
    // the tree; otherwise the editor stays open. FALSE when the receiver of the commit's notification deleted
    // this item: the caller must not touch it again, not even to hand the message to the default handling.
    BOOL CommitIfFocusStaysInTree(CWnd* pNewWnd);

// Keys
    // What the slider, the command button and the check window answer to WM_GETDLGCODE: the row window's keys.
    static UINT GetRowKeysDlgCode();
    // For the editors that handle no keys of their own: a key of the row window is handed to it, so that the
    // keyboard moves on from the row as it does from any other. TRUE when the key was handed on; the row window
    // may then have hidden this editor or let a receiver delete it, so the caller returns at once.
    BOOL PassRowKey(UINT nChar, UINT nRepCnt, UINT nFlags);

// Drawing
    // The checks and the move that come before an editor draws its value; FALSE: draw nothing.
    BOOL BeginValuePaint();
    // Bold while writable, normal while read-only.
    void DrawValueText(CDC* pDC, const RECT* pRect, const CString& text,
                       UINT format = COptionTreeValueText::kDefaultFormat) const;

private:
    // The value rectangle, 2 pixels narrower.
    CRect GetPlacedRect() const;
    void PlaceEditorWith(UINT flags);
    BOOL EditorLiesAt(const RECT& rect) const;
    BOOL IsEditorShown() const;

    CWnd& m_editorWnd;
    BOOL m_bHasFocus;
    BOOL m_bLeftOpen;
};
