#pragma once

#include <windows.h>

class COptionTree;
class COptionTreeItem;

// A notification receiver may delete rows. A handler that goes on with a row after notifying takes a watch
// first and asks it afterwards whether the row is still in the tree; only then may it touch the row again.
// Both steps take constant time.
class CRowWatch
{
public:
    // The row must be alive (or null) when the watch is taken.
    CRowWatch(const COptionTree& tree, const COptionTreeItem* row);

    // FALSE for a null row and for a row deleted since the watch was taken.
    BOOL IsAlive() const;

private:
    const COptionTree& m_tree;
    const COptionTreeItem* m_row;
    UINT64 m_serial;
    UINT m_deletionsBefore;
};
