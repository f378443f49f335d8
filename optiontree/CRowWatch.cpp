#include "CRowWatch.h"

#include "COptionTree.h"

CRowWatch::CRowWatch(const COptionTree& tree, const COptionTreeItem* row)
    : m_tree(tree),
      m_pTreeAlive(tree.GetAliveFlag()),
      m_row(row),
      m_serial(row ? row->GetSerial() : 0),
      m_deletionsBefore(tree.GetDeletionCount())
{
}

BOOL CRowWatch::IsAlive() const
{
    if (m_row == nullptr || !IsTreeAlive())
        return FALSE;
    // Without any deletion the row is certainly there; otherwise look it up without dereferencing it.
    return m_tree.GetDeletionCount() == m_deletionsBefore || m_tree.IsLiveItem(m_row, m_serial);
}

BOOL CRowWatch::IsTreeAlive() const
{
    return *m_pTreeAlive ? TRUE : FALSE;
}
