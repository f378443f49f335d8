/*
 * Forwards a node callback to the marshaller, which refreshes at once or queues by thread.
 */
#include "COptionTreeNodeLink.h"

#include "COptionTreeRefreshMarshaller.h"

COptionTreeNodeLink::COptionTreeNodeLink(UINT64 serial) : m_serial(serial)
{
}

void COptionTreeNodeLink::OnNodeCallback(GenApi::INode* /*pNode*/)
{
    COptionTreeRefreshMarshaller::Deliver(m_serial);
}
