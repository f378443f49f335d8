#pragma once

#include <windows.h>

#include <memory>

class COptionTree;
class COptionTreeItem;

// A notification receiver, or a node callback that a write runs, may delete rows or destroy the whole tree. A
// handler that goes on with a row after calling out takes a watch first and asks it afterwards whether the row
// is still in the tree; only then may it touch the row again. Both steps take constant time, and the watch
// never touches a tree that is gone.
class CRowWatch
{
public:
    // The row must be alive (or null) when the watch is taken.
    CRowWatch(const COptionTree& tree, const COptionTreeItem* row);

    // FALSE for a null row, for a row deleted since the watch was taken and for every row of a destroyed tree.
    BOOL IsAlive() const;
    // FALSE once the tree itself has been destroyed: then nothing of it may be touched either.
    BOOL IsTreeAlive() const;

private:
    const COptionTree& m_tree;
    std::shared_ptr<const bool> m_pTreeAlive;
    const COptionTreeItem* m_row;
    UINT64 m_serial;
    UINT m_deletionsBefore;
};
