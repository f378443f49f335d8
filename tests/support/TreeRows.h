#pragma once

// The rows of a tree, found by walking it. Inline, so that each suite walks the tree of the product build it
// links.

#include "COptionTree.h"

#include <string>
#include <vector>

// UTF-8, for messages and comparisons with narrow literals.
inline std::string Narrow(const CString& text)
{
    const int length = WideCharToMultiByte(CP_UTF8, 0, text, text.GetLength(), nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<size_t>(length > 0 ? length : 0), '\0');
    if (length > 0)
        WideCharToMultiByte(CP_UTF8, 0, text, text.GetLength(), &narrow[0], length, nullptr, nullptr);
    return narrow;
}

template <class TItem>
void CollectRows(TItem* item, std::vector<TItem*>& rows)
{
    for (TItem* child = item->GetFirstChild(); child; child = child->GetNextSibling())
    {
        rows.push_back(child);
        CollectRows(child, rows);
    }
}

// Every row of the tree, depth first.
template <class TTree>
auto AllRows(TTree& tree)
{
    auto* root = tree.GetRootItem();
    std::vector<decltype(root)> rows;
    CollectRows(root, rows);
    return rows;
}

// The first row with the label, depth first, or none.
template <class TTree>
auto FindRow(TTree& tree, const std::string& label) -> decltype(tree.GetRootItem())
{
    for (auto* row : AllRows(tree))
    {
        if (Narrow(row->GetLabel()) == label)
            return row;
    }
    return nullptr;
}
