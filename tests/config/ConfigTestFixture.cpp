/*
 * Turns the option tree into text lines that tests can compare whole, and drives the control with
 * window messages as a user would. Attach has to come before the click helpers, which send to the
 * row window found inside the tree window.
 */
#include "ConfigTestFixture.h"

#include "COptionTreeItemEdit.h"
#include "TestInput.h"

namespace
{

// Adds the item's line before those of its children, so parents come first; siblings are left to
// the caller's loop. Width at depth 1 gives "  Width [edit]".
void DumpRow(const COptionTreeItem* item, int depth, std::vector<std::string>& lines)
{
    std::string line(static_cast<size_t>(depth) * 2, ' ');
    line += Narrow(item->GetLabel());
    if (const auto* edit = dynamic_cast<const COptionTreeItemEdit*>(item))
        line += edit->GetSafeHwnd() ? " [edit]" : " [edit, no window]";
    if (!item->GetDescription().IsEmpty())
        line += " ~" + Narrow(item->GetDescription());
    lines.push_back(line);
    for (const COptionTreeItem* child = item->GetFirstChild(); child; child = child->GetNextSibling())
        DumpRow(child, depth + 1, lines);
}

}  // namespace

std::vector<std::string> DumpRows(const COptionTree& tree)
{
    std::vector<std::string> lines;
    // The root item gets no line of its own: its children are the top level, at depth 0.
    for (const COptionTreeItem* top = tree.GetRootItem()->GetFirstChild(); top; top = top->GetNextSibling())
        DumpRow(top, 0, lines);
    return lines;
}

void ConfigTest::Attach()
{
    ASSERT_EQ(S_OK, control->SetParentWindow(host.GetHwnd()));
    ASSERT_NE(nullptr, TreeWindow());
}

void ConfigTest::AttachAndShow(ICameraDevice* camera)
{
    Attach();
    ASSERT_EQ(S_OK, control->SetDevice(camera));
    UpdateWindow(TreeWindow());
}

std::vector<std::string> ConfigTest::Rows() const
{
    return DumpRows(control->GetTree());
}

HWND ConfigTest::TreeWindow() const
{
    return TreeWindowOf(*control);
}

HWND ConfigTest::RowWindow() const
{
    return GetDlgItem(TreeWindow(), COptionTree::kListWindowId);
}

void ConfigTest::ClickValueOfRow(int visibleRow) const
{
    const int kValueX = COptionTree::kDefaultSplitterPos + 40;
    // Aims at the middle of the row, counting on default row heights and an unscrolled window: row
    // 1 is one and a half heights down.
    const int y = visibleRow * COptionTreeItem::kDefaultRowHeight + COptionTreeItem::kDefaultRowHeight / 2;
    ClickAt(RowWindow(), POINT{kValueX, y});
}

void ConfigTest::CommitEditorText(int visibleRow, const wchar_t* text) const
{
    UpdateWindow(TreeWindow());
    ClickValueOfRow(visibleRow);
    const HWND editor = GetFocus();
    // Stops here if the click opened nothing, before the text goes to whichever window has the
    // focus.
    ASSERT_TRUE(IsChild(RowWindow(), editor)) << "no editor opened on row " << visibleRow;
    SetWindowTextW(editor, text);
    SendKeyDown(editor, VK_RETURN);
}
