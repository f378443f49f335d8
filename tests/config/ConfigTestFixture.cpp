#include "ConfigTestFixture.h"

#include "COptionTreeItemEdit.h"

namespace
{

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

void CollectRows(const COptionTreeItem* item, std::vector<const COptionTreeItem*>& rows)
{
    for (const COptionTreeItem* child = item->GetFirstChild(); child; child = child->GetNextSibling())
    {
        rows.push_back(child);
        CollectRows(child, rows);
    }
}

}  // namespace

std::vector<std::string> DumpRows(const COptionTree& tree)
{
    std::vector<std::string> lines;
    for (const COptionTreeItem* top = tree.GetRootItem()->GetFirstChild(); top; top = top->GetNextSibling())
        DumpRow(top, 0, lines);
    return lines;
}

std::string Narrow(const CString& text)
{
    const int length = WideCharToMultiByte(CP_UTF8, 0, text, text.GetLength(), nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<size_t>(length), '\0');
    if (length > 0)
        WideCharToMultiByte(CP_UTF8, 0, text, text.GetLength(), &narrow[0], length, nullptr, nullptr);
    return narrow;
}

std::vector<const COptionTreeItem*> AllRows(const COptionTree& tree)
{
    std::vector<const COptionTreeItem*> rows;
    CollectRows(tree.GetRootItem(), rows);
    return rows;
}

const COptionTreeItem* FindRow(const COptionTree& tree, const char* label)
{
    for (const COptionTreeItem* row : AllRows(tree))
    {
        if (Narrow(row->GetLabel()) == label)
            return row;
    }
    return nullptr;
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
    DWORD value = 0;
    control->GetTreeWindow(&value);
    return reinterpret_cast<HWND>(static_cast<LONG_PTR>(static_cast<LONG>(value)));
}

HWND ConfigTest::RowWindow() const
{
    return GetDlgItem(TreeWindow(), COptionTree::kListWindowId);
}

void ConfigTest::ClickValueOfRow(int visibleRow) const
{
    const int kValueX = COptionTree::kDefaultSplitterPos + 40;
    const int y = visibleRow * COptionTreeItem::kDefaultRowHeight + COptionTreeItem::kDefaultRowHeight / 2;
    const LPARAM point = MAKELPARAM(kValueX, y);
    SendMessageW(RowWindow(), WM_LBUTTONDOWN, MK_LBUTTON, point);
    SendMessageW(RowWindow(), WM_LBUTTONUP, 0, point);
}

void ConfigTest::CommitEditorText(int visibleRow, const wchar_t* text) const
{
    UpdateWindow(TreeWindow());
    ClickValueOfRow(visibleRow);
    const HWND editor = GetFocus();
    ASSERT_TRUE(IsChild(RowWindow(), editor)) << "no editor opened on row " << visibleRow;
    SetWindowTextW(editor, text);
    SendMessageW(editor, WM_KEYDOWN, VK_RETURN, 0);
}
