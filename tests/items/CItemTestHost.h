#pragma once

#include "CTreeTestHost.h"
#include "MessagePump.h"

// The shared tree host as the editor suites arrange it: the tree over the left part of the host, the outside
// focus target to its right, and one expanded top-level category row under which the rows under test hang.
class CItemTestHost : public CTreeTestHost
{
public:
    static constexpr int kWidth = 420;
    static constexpr int kHeight = 320;
    static constexpr int kTreeWidth = 320;
    static constexpr int kTreeHeight = kHeight - 60;

    CItemTestHost();

// Attributes
    COptionTreeItem* Category() const;

// Operations
    // A click on the label of the category row, which selects that row.
    void ClickCategoryLabel();
    // Under the category; paints the tree so that the row has its value rectangle.
    template <class T>
    T* Insert(T* item)
    {
        Tree().InsertItem(item, m_pCategory);
        Repaint();
        return item;
    }

// Implementation
private:
    COptionTreeItem* m_pCategory;
};
