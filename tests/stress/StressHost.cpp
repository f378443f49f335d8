/*
 * Works a hosted control the way a person would, by sending real mouse and keyboard messages to
 * its windows, so that a test can stress the tree without calling its editing code directly.
 * CHostedControl holds the one interface pointer, and CUser borrows that object by reference, so
 * the control must outlive its user. A row becomes a point in the row window, a click there
 * selects it or opens its editor, and the method for that kind then works the editor's own window.
 * Handling a message may close windows, so editor handles are fetched after the click and tested
 * before use.
 */
#include "StressHost.h"

#include "COptionTreeItemButton.h"
#include "COptionTreeItemCheckBox.h"
#include "COptionTreeItemComboBox.h"
#include "COptionTreeItemEdit.h"
#include "COptionTreeItemFloatEdit.h"
#include "COptionTreeItemSlider.h"

#include <gtest/gtest.h>

namespace
{

const int kHostWidth = 640;
const int kHostHeight = 960;
const int kLabelInset = 12;  // left of the splitter, clear of its drag band
// With the splitter at x = 200, a label click lands at x = 188 and a value click at x = 240.
const int kValueInset = 40;
const int kWheelNotch = WHEEL_DELTA;

POINT Middle(const RECT& rect)
{
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

void ClickWindow(HWND window, POINT at)
{
    ClickAt(window, at);
    PumpWaitingMessages();
}

}  // namespace

CTestHostWindow& SharedHost()
{
    static CTestHostWindow host(kHostWidth, kHostHeight);
    return host;
}

CHostedControl::CHostedControl() : m_control(nullptr)
{
    // A fatal assertion returns from its function and cannot stand in a constructor, so a failure
    // here is recorded and the test goes on.
    EXPECT_EQ(S_OK, CreateConfigControlInstance(&m_control));
}

CHostedControl::~CHostedControl()
{
    Release();
}

IKdGenICamConfig2* CHostedControl::Get() const
{
    return m_control;
}

IKdGenICamConfig2* CHostedControl::operator->() const
{
    return m_control;
}

CKdGenICamConfig& CHostedControl::Object() const
{
    // The cast is unchecked: it relies on the factory making this class and on the control still
    // being held.
    return *static_cast<CKdGenICamConfig*>(m_control);
}

COptionTree& CHostedControl::Tree() const
{
    return Object().GetTree();
}

HWND CHostedControl::TreeWindow() const
{
    return TreeWindowOf(*m_control);
}

HWND CHostedControl::RowWindow() const
{
    return GetDlgItem(TreeWindow(), COptionTree::kListWindowId);
}

HRESULT CHostedControl::AttachTo(HWND host)
{
    return m_control->SetParentWindow(host);
}

HRESULT CHostedControl::Release()
{
    if (!m_control)
        return S_OK;
    // Detaching needs a live control, so it comes before the release. The pointer is then cleared,
    // which makes a second call, or the destructor's, return S_OK without touching the control.
    m_control->SetParentWindow(nullptr);
    const HRESULT result = ReleaseConfigControlInstance(m_control);
    m_control = nullptr;
    return result;
}

void CHostedControl::Forget()
{
    // Clears the pointer without releasing, so the destructor does not release the control a
    // second time.
    m_control = nullptr;
}

CUser::CUser(CHostedControl& control) : m_control(control)
{
}

void CUser::Paint() const
{
    RedrawWindow(m_control.TreeWindow(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

POINT CUser::LabelPoint(COptionTreeItem* row) const
{
    COptionTree& tree = m_control.Tree();
    tree.EnsureVisible(row);
    UpdateWindow(m_control.RowWindow());
    // Read only after EnsureVisible, which may change the scroll offset. A row at y = 500 and 20
    // high, with the tree scrolled by 300, gives 500 - 300 + 10 = 210.
    const POINT splitterAndScroll = tree.GetSplitterAndScroll();
    const int y = row->GetLocation()->y - splitterAndScroll.y + row->GetRowHeight() / 2;
    return POINT{splitterAndScroll.x - kLabelInset, y};
}

POINT CUser::ValuePoint(COptionTreeItem* row) const
{
    POINT at = LabelPoint(row);
    at.x = m_control.Tree().GetSplitterAndScroll().x + kValueInset;
    return at;
}

void CUser::ClickRowWindow(POINT at) const
{
    ClickWindow(m_control.RowWindow(), at);
}

void CUser::Exercise(COptionTreeItem* row, int pass) const
{
    if (dynamic_cast<COptionTreeItemEditField*>(row))
        TypeInto(row, pass);
    else if (dynamic_cast<COptionTreeItemComboBox*>(row))
        Choose(row, pass);
    else if (dynamic_cast<COptionTreeItemCheckBox*>(row))
        Toggle(row);
    else if (dynamic_cast<COptionTreeItemSlider*>(row))
        WorkSlider(row, pass);
    else if (dynamic_cast<COptionTreeItemButton*>(row))
        Press(row);
    else
        ClickRowWindow(LabelPoint(row));
}

void CUser::ExerciseAll(int pass) const
{
    COptionTree& tree = m_control.Tree();
    // The list is taken once, so rows added during the walk are not worked and a pointer in it may
    // go stale. ContainsItem is therefore asked before the row is used.
    for (COptionTreeItem* row : AllRows(tree))
    {
        // A row may go while others are worked: a node callback or a host's answer may rebuild the tree.
        if (!m_control.TreeWindow() || !tree.ContainsItem(row))
            continue;
        Exercise(row, pass);
    }
    // The last open editor commits as the focus moves on inside the tree.
    if (m_control.TreeWindow())
        SetFocus(m_control.RowWindow());
    PumpWaitingMessages();
}

void CUser::TypeAndEnter(HWND editor, const std::wstring& text)
{
    // Selects the whole text, so the first character typed replaces it. With an empty string
    // nothing is typed and Enter meets the old text.
    SendMessageW(editor, EM_SETSEL, 0, -1);
    for (wchar_t character : text)
        SendMessageW(editor, WM_CHAR, character, 0);
    SendKeyDown(editor, VK_RETURN);
    PumpWaitingMessages();
}

void CUser::OpenEditor(COptionTreeItem* row) const
{
    ClickRowWindow(ValuePoint(row));
    const HWND editor = EditorWindow(row);
    if (!editor || GetFocus() == editor || !m_control.TreeWindow())
        return;
    // A row indented past the window's width has its value column out of reach of the mouse.
    ClickRowWindow(LabelPoint(row));
    SendKeyDown(m_control.RowWindow(), VK_RETURN);
    PumpWaitingMessages();
}

void CUser::TypeInto(COptionTreeItem* row, int pass) const
{
    OpenEditor(row);
    const HWND editor = EditorWindow(row);
    // A row whose editor did not take the focus is left as it is, and no failure is reported.
    if (!editor || GetFocus() != editor)
        return;
    const bool isFloat = dynamic_cast<COptionTreeItemFloatEdit*>(row) != nullptr;
    // The text changes with the pass: pass 0 types "0,5" or "16", pass 3 types "3,5" or "64".
    TypeAndEnter(editor, isFloat ? std::to_wstring(pass) + L",5" : std::to_wstring(16 * (pass + 1)));
}

void CUser::Choose(COptionTreeItem* row, int pass) const
{
    OpenEditor(row);
    const HWND list = EditorWindow(row);
    if (!list || GetFocus() != list)
        return;
    // Even passes go down and odd ones up, so repeated passes move to and fro instead of running
    // to the end of the list.
    SendKeyDown(list, (pass % 2) ? VK_UP : VK_DOWN);
    PumpWaitingMessages();
}

void CUser::Toggle(COptionTreeItem* row) const
{
    OpenEditor(row);
    const HWND check = EditorWindow(row);
    if (!check || !IsWindowVisible(check))
        return;
    RECT client = {};
    GetClientRect(check, &client);
    ClickWindow(check, Middle(client));
}

void CUser::WorkSlider(COptionTreeItem* row, int pass) const
{
    ClickRowWindow(LabelPoint(row));
    // Not tested for null, because Exercise comes here only after the same cast succeeded.
    auto* slider = dynamic_cast<COptionTreeItemSlider*>(row);
    const HWND window = EditorWindow(row);
    if (!window || !IsWindowVisible(window))
        return;
    // The wheel changes only the value shown; the drag and the steps that follow write.
    SendWheel(window, static_cast<short>((pass % 2) ? -kWheelNotch : kWheelNotch), POINT{0, 0});
    // The layout is kept in the row's coordinates, the text column's corner being the window's.
    const COptionTreeItemSlider::CLayout& layout = slider->GetLayout();
    const POINT corner = {layout.textArea.left, layout.textArea.top};
    // With the text area's corner at (200, 40), the row point (260, 50) becomes (60, 10) in the
    // slider's window.
    auto toWindow = [&corner](POINT at) { return POINT{at.x - corner.x, at.y - corner.y}; };
    const RECT& line = layout.line;
    const POINT from = toWindow(Middle(line));
    const POINT to = {line.left + (line.right - line.left) / (pass + 3) - corner.x, from.y};
    SendMouse(window, WM_LBUTTONDOWN, from, MK_LBUTTON);
    SendMouse(window, WM_MOUSEMOVE, to, MK_LBUTTON);
    SendMouse(window, WM_LBUTTONUP, to);
    PumpWaitingMessages();
    for (const RECT* button : {&layout.upButton, &layout.downButton})
    {
        // The drag or the first button's click may have destroyed the window, so this is tested
        // before each rectangle is read.
        if (!IsWindow(window))
            return;
        ClickWindow(window, toWindow(Middle(*button)));
    }
}

void CUser::Press(COptionTreeItem* row) const
{
    ClickRowWindow(LabelPoint(row));
    const HWND button = EditorWindow(row);
    if (!button || !IsWindowVisible(button))
        return;
    RECT client = {};
    GetClientRect(button, &client);
    ClickWindow(button, Middle(client));
}

std::vector<std::string> RowLabels(COptionTree& tree)
{
    std::vector<std::string> labels;
    for (COptionTreeItem* row : AllRows(tree))
    {
        // Counts the ancestors below the root, so a top row gets no indent and a row two levels
        // beneath it gets four spaces.
        int depth = 0;
        for (const COptionTreeItem* parent = row->GetParentItem(); parent && parent != tree.GetRootItem();
             parent = parent->GetParentItem())
            ++depth;
        labels.push_back(std::string(static_cast<size_t>(depth) * 2, ' ') + Narrow(row->GetLabel()));
    }
    return labels;
}

HWND EditorWindow(COptionTreeItem* row)
{
    // A cast across to the window class, which yields null for a row that is not a window.
    // GetSafeHwnd also gives null while the window has not been created.
    const CWnd* window = dynamic_cast<const CWnd*>(row);
    return window ? window->GetSafeHwnd() : nullptr;
}
