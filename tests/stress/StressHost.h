#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "CKdGenICamConfig.h"
#include "CTestHostWindow.h"
#include "ControlWindows.h"
#include "MessagePump.h"
#include "TestInput.h"
#include "TreeRows.h"

// The one shown host window of this executable, handed from test to test (Wine takes seconds to take a shown
// top-level window down). Tall enough that every row of the sweep's node map is on screen.
CTestHostWindow& SharedHost();

// A control made and let go through the module's two exports, as a host holds one.
class CHostedControl
{
public:
    CHostedControl();
    // Detaches and releases the control unless a test did.
    ~CHostedControl();
    CHostedControl(const CHostedControl&) = delete;
    CHostedControl& operator=(const CHostedControl&) = delete;

// Attributes
    IKdGenICamConfig2* Get() const;
    IKdGenICamConfig2* operator->() const;
    CKdGenICamConfig& Object() const;
    COptionTree& Tree() const;
    HWND TreeWindow() const;
    HWND RowWindow() const;

// Operations
    HRESULT AttachTo(HWND host);
    HRESULT Release();
    // The control was released elsewhere (from inside a notification, say).
    void Forget();

// Implementation
private:
    IKdGenICamConfig2* m_control;
};

// What a user does to the rows, as real messages at the rows' places.
class CUser
{
public:
    explicit CUser(CHostedControl& control);

    // Invalidates the tree with its children and paints them now.
    void Paint() const;
    // Scrolls the row into view (opening its categories) and gives its middle in row-window coordinates,
    // at the label or in the value column.
    POINT LabelPoint(COptionTreeItem* row) const;
    POINT ValuePoint(COptionTreeItem* row) const;
    void ClickRowWindow(POINT at) const;
    // Works the row's editor the way its kind is worked: types and commits, chooses, toggles, drags and
    // steps, presses; a category or text row is selected.
    void Exercise(COptionTreeItem* row, int pass) const;
    // Every row of the tree that is still there when its turn comes, in tree order.
    void ExerciseAll(int pass) const;
    // Types the text into the editor that has the focus and presses Enter.
    static void TypeAndEnter(HWND editor, const std::wstring& text);

// Implementation
private:
    // A click on the value column, or Enter on the focused row where the column is out of reach.
    void OpenEditor(COptionTreeItem* row) const;
    void TypeInto(COptionTreeItem* row, int pass) const;
    void Choose(COptionTreeItem* row, int pass) const;
    void Toggle(COptionTreeItem* row) const;
    void WorkSlider(COptionTreeItem* row, int pass) const;
    void Press(COptionTreeItem* row) const;

    CHostedControl& m_control;
};

// The rows, depth first, one line each: two spaces per level and the label.
std::vector<std::string> RowLabels(COptionTree& tree);
// The window of a row's editor, or none (a category or text row, or a row that has no window).
HWND EditorWindow(COptionTreeItem* row);
