/*
 * Describes each kind of editor row by data and small functions, so that one test body can run
 * over them all: one function makes the row, one acts on it as a user would, and one alters the
 * node from outside. Those that need the fixture receive it as an argument and work through the
 * base's Commit or through input to the row's window. SetUp must have run before they are called,
 * as they use its nodes and host.
 */
#include "CEveryKindFixture.h"

#include "COptionTreeItemButton.h"
#include "COptionTreeItemCheckBox.h"
#include "COptionTreeItemComboBox.h"
#include "COptionTreeItemFloatEdit.h"
#include "COptionTreeItemSlider.h"
#include "COptionTreeItemStatic.h"
#include "TestInput.h"

#include <string>

namespace
{
constexpr UINT kCheckBoxOptions = COptionTreeItemCheckBox::kOptionBox | COptionTreeCheckButton::kOptionStateText;

POINT Middle(const RECT& rect)
{
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// The middle of the up button in the slider window, from where its last drawing put it.
POINT UpButtonOf(const COptionTreeItemSlider& slider)
{
    // The layout and the mouse messages have different origins: the slider window begins at the
    // corner of textArea. With an up button centred at x 298 and textArea.left at 150, the point
    // is at x 148. The row must have been drawn before, since the drawing sets the layout.
    const COptionTreeItemSlider::CLayout& layout = slider.GetLayout();
    const POINT up = Middle(layout.upButton);
    return POINT{up.x - layout.textArea.left, up.y - layout.textArea.top};
}

GenICam::gcstring Numbered(const char* text, int step)
{
    // Numbered("KD-", 3) gives KD-3. The temporary std::string lives until the gcstring has been
    // built from its characters.
    return (text + std::to_string(step)).c_str();
}
}  // namespace

void CEveryKindFixture::SetUp()
{
    // The base makes the host and the integers first; the nodes below join the same map before any
    // row is added.
    CEditItemFixture::SetUp();
    m_map.AddString("Model").Value("KD-100");
    m_map.AddFloat("Gain").Value(6.0);
    m_map.AddInteger("Brightness").Min(0).Max(255).Value(100).Representation(GenApi::Linear);
    m_map.AddEnumeration("Mode").Entry("Off", 0, "Off").Entry("On", 1, "On").Value(0);
    m_map.AddBoolean("ReverseX").Value(false);
    m_map.AddCommand("Start").DisplayName("Start");
}

const std::vector<CEveryKindFixture::CKind>& CEveryKindFixture::Kinds()
{
    // Built once and shared by all tests, so the lambdas capture nothing and never hold on to a
    // fixture. Mode and ReverseX have two values only and alternate: step 1 gives On and true,
    // step 2 gives Off and false.
    static const std::vector<CKind> kinds = {
        {"read-only text", "Model",
         [](CEveryKindFixture& f) -> COptionTreeItem* {
             // This kind's write is null, an empty std::function that throws when called, so a
             // caller must test it first.
             return f.AddRow(new COptionTreeItemStatic(GenApi::CStringPtr(f.m_map.GetNode("Model"))), 0u);
         },
         nullptr, [](GenApi::CMemoryNodeMap& map, int step) { map.SetString("Model", Numbered("KD-", step)); }},
        {"integer edit", "Width",
         [](CEveryKindFixture& f) -> COptionTreeItem* { return f.AddEdit("Width"); },
         [](CEveryKindFixture& f, COptionTreeItem* row) {
             // The cast reaches Commit's parameter type, which integer and floating-point rows
             // share. 700 lies within Width's range and differs from its start of 640.
             f.Commit(dynamic_cast<COptionTreeItemEditField*>(row), L"700");
         },
         [](GenApi::CMemoryNodeMap& map, int step) { map.SetInteger("Width", 100 + step); }},
        {"floating-point edit", "Gain",
         [](CEveryKindFixture& f) -> COptionTreeItem* {
             return f.AddRow(new COptionTreeItemFloatEdit(GenApi::CFloatPtr(f.m_map.GetNode("Gain"))), 0u, 0ul);
         },
         [](CEveryKindFixture& f, COptionTreeItem* row) {
             f.Commit(dynamic_cast<COptionTreeItemEditField*>(row), L"7.5");
         },
         [](GenApi::CMemoryNodeMap& map, int step) { map.SetFloat("Gain", 1.5 + step); }},
        {"slider", "Brightness",
         [](CEveryKindFixture& f) -> COptionTreeItem* {
             return f.AddRow(new COptionTreeItemSlider(GenApi::CIntegerPtr(f.m_map.GetNode("Brightness"))), 0u, 0ul);
         },
         [](CEveryKindFixture& f, COptionTreeItem* row) {
             auto* slider = dynamic_cast<COptionTreeItemSlider*>(row);
             // Kept apart from the row, since the press may destroy the window; the release is
             // sent only if it still exists.
             const HWND window = slider->GetSafeHwnd();
             f.m_host->ClickRowAt(window);  // shown with its row's selection
             const POINT up = UpButtonOf(*slider);
             SendMouse(window, WM_LBUTTONDOWN, up, MK_LBUTTON);
             if (::IsWindow(window))
                 SendMouse(window, WM_LBUTTONUP, up);
         },
         [](GenApi::CMemoryNodeMap& map, int step) { map.SetInteger("Brightness", 10 + step); }},
        {"drop-down list", "Mode",
         [](CEveryKindFixture& f) -> COptionTreeItem* {
             return f.AddRow(new COptionTreeItemComboBox(GenApi::CEnumerationPtr(f.m_map.GetNode("Mode"))), 0ul);
         },
         [](CEveryKindFixture& f, COptionTreeItem* row) {
             const HWND list = dynamic_cast<COptionTreeItemComboBox*>(row)->GetSafeHwnd();
             f.m_host->ClickRowAt(list);  // opens it
             // Mode starts at Off, so one step down chooses On.
             PressKey(list, VK_DOWN);
         },
         [](GenApi::CMemoryNodeMap& map, int step) { map.SetEnumeration("Mode", step % 2); }},
        {"check box", "ReverseX",
         [](CEveryKindFixture& f) -> COptionTreeItem* {
             return f.AddRow(new COptionTreeItemCheckBox(GenApi::CBooleanPtr(f.m_map.GetNode("ReverseX"))), 0u,
                             kCheckBoxOptions);
         },
         [](CEveryKindFixture& f, COptionTreeItem* row) {
             // The press opens the check window over the value column, and the release lands on its box.
             const HWND check = dynamic_cast<COptionTreeItemCheckBox*>(row)->GetSafeHwnd();
             const POINT box = {COptionTreeCheckButton::kBoxLeft + COptionTreeCheckButton::kBoxSize / 2,
                                COptionTreeCheckButton::kBoxTop + COptionTreeCheckButton::kBoxSize / 2};
             const CRect value = f.m_host->RowRectOf(check);
             SendMouse(f.m_host->RowWindow(), WM_LBUTTONDOWN, value.TopLeft() + CPoint(box), MK_LBUTTON);
             // The check window covers the value rectangle, so the same offset serves as its
             // client point.
             SendMouse(check, WM_LBUTTONUP, box);
         },
         [](GenApi::CMemoryNodeMap& map, int step) { map.SetBoolean("ReverseX", step % 2 == 1); }},
        {"command button", "Start",
         [](CEveryKindFixture& f) -> COptionTreeItem* {
             return f.AddRow(new COptionTreeItemButton(GenApi::CCommandPtr(f.m_map.GetNode("Start"))), 0u, 0u);
         },
         [](CEveryKindFixture& f, COptionTreeItem* row) {
             const HWND button = dynamic_cast<COptionTreeItemButton*>(row)->GetSafeHwnd();
             f.m_host->ClickRowAt(button);  // shown with its row's selection
             CRect client;
             ::GetClientRect(button, &client);
             ClickAt(button, client.CenterPoint());
         },
         [](GenApi::CMemoryNodeMap& map, int step) { map.SetDisplayName("Start", Numbered("Go ", step)); }},
    };
    return kinds;
}
