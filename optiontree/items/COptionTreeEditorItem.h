#pragma once

#include "COptionTreeNodeItem.h"
#include "COptionTreeValueText.h"

#include <afxwin.h>

// The row side of the item editors that have a control window of their own: the window lives hidden in the
// tree's row window and is shown while its row is edited or selected. This class holds the behaviours of the
// item operations that several editors share, the has-focus flag with the rule that commits an edit when the
// keyboard focus moves on inside the tree, and the frame of drawing the value into the row. Every behaviour
// first tests that the window exists and does nothing otherwise.
class COptionTreeEditorItem : public COptionTreeNodeItem
{
public:
// Attributes
    // TRUE from the editor window's WM_SETFOCUS until the focus moves to another window of the tree.
    BOOL HasEditorFocus() const;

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
    // included) with the text, placed hidden over the row; a hidden window never takes the keyboard focus.
    // FALSE without an owner tree, when it exists already or cannot be made.
    BOOL CreatePlacedEditorWindow(LPCTSTR text);

// Behaviours of the item operations
    BOOL HasEditorWindow() const;
    void MoveEditor();                   // move: onto the value rectangle, repainting
    void MoveEditorHideUnlessFocused();  // move, hide unless focused
    void PlaceEditor();                  // place: 2 pixels narrower, no z-order change, no activation
    void PlaceAndFocusEditor();          // place, focus
    void PlaceFocusAndShowEditor();      // place, focus, show
    void PlaceShowAndFocusEditor();      // place and show, focus
    void FocusAndHideEditor();           // focus, hide
    void HideEditor();                   // hide
    void ShowAndFocusEditor();           // show: show, move, focus
    void FocusEditor();

// Focus
    void OnEditorFocusGained();
    // The kill-focus rule: commits only when the new focus window lies inside the tree. FALSE when the receiver
    // of the commit's notification deleted this item: the caller must not touch it again, not even to hand the
    // message to the default handling.
    BOOL CommitIfFocusStaysInTree(CWnd* pNewWnd);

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

    CWnd& m_editorWnd;
    BOOL m_bHasFocus;
};
