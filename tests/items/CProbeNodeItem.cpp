/*
 * Counts the refreshes of a node-bound row and notes, at the first one, whether a callback handle
 * had already been set.
 */
#include "CProbeNodeItem.h"

CProbeNodeItem::CProbeNodeItem(GenApi::CIntegerPtr pNode)
    : m_pNode(pNode), m_refreshes(0), m_registeredAtFirstRefresh(false)
{
}

GenApi::IInteger* CProbeNodeItem::GetNode() const
{
    return m_pNode;
}

int CProbeNodeItem::GetRefreshes() const
{
    return m_refreshes;
}

bool CProbeNodeItem::WasRegisteredAtFirstRefresh() const
{
    return m_registeredAtFirstRefresh;
}

void CProbeNodeItem::RefreshFromNode()
{
    // Later refreshes leave the noted answer alone.
    if (++m_refreshes == 1)
        m_registeredAtFirstRefresh = GetCallbackHandle() != 0;
}
