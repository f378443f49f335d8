#include "COptionTreeNodeItem.h"

#include "COptionTree.h"
#include "COptionTreeNodeAccess.h"
#include "COptionTreeNodeLink.h"
#include "COptionTreeRefreshMarshaller.h"

COptionTreeNodeItem::COptionTreeNodeItem()
    : m_pBoundValue(nullptr), m_hCallback(0), m_serial(0)
{
}

COptionTreeNodeItem::~COptionTreeNodeItem()
{
    // A callback that GenApi keeps against our will must find a live link that names no item.
    if (!DeregisterNodeCallback())
        static_cast<void>(m_pLink.release());
    COptionTreeRefreshMarshaller::Unregister(m_serial);
}

GenApi::CallbackHandleType COptionTreeNodeItem::GetCallbackHandle() const
{
    return m_hCallback;
}

void COptionTreeNodeItem::OnNodeChanged(GenApi::INode* /*pNode*/)
{
    RefreshFromNode();
}

void COptionTreeNodeItem::BindNode(GenApi::IValue* pValue)
{
    if (!pValue)
        return;
    RefreshFromNode();
    RegisterNodeCallback(pValue);
}

void COptionTreeNodeItem::RegisterNodeCallback(GenApi::IValue* pValue)
{
    try
    {
        RegisterNodeCallbackOrThrow(pValue);
    }
    catch (const GenICam::GenericException&)
    {
        // The item lives on without following changes of its node.
    }
}

void COptionTreeNodeItem::RegisterNodeCallbackOrThrow(GenApi::IValue* pValue)
{
    if (!pValue || m_hCallback != 0)
        return;
    GenApi::INode* pNode = pValue->GetNode();
    if (!pNode)
        return;
    m_serial = COptionTreeRefreshMarshaller::Register(this, pNode);
    if (m_serial == 0)
        return;
    m_pLink = std::make_unique<COptionTreeNodeLink>(m_serial);
    m_pBoundValue = pValue;
    // The node owns the callback object from here on, also when the registration raises.
    m_hCallback = pNode->RegisterCallback(GenApi::make_MemberNodeCallback(
        pNode, *m_pLink, &COptionTreeNodeLink::OnNodeCallback, GenApi::cbPostInsideLock));
}

void COptionTreeNodeItem::RefreshIfReadable(GenApi::INode* pNode)
{
    bool readable = false;
    try
    {
        readable = COptionTreeNodeAccess::IsReadable(pNode);
    }
    catch (const GenICam::GenericException&)
    {
        // Not known to be readable: no refresh.
    }
    if (readable)
        RefreshFromNode();
}

void COptionTreeNodeItem::UpdateReadOnlyFromNode(GenApi::IValue* pValue, EAccessFault onFault)
{
    try
    {
        SetReadOnly(!COptionTreeNodeAccess::IsWritable(pValue));
    }
    catch (const GenICam::GenericException&)
    {
        if (onFault == EAccessFault::SetReadOnly)
            SetReadOnly(TRUE);
    }
}

void COptionTreeNodeItem::RepaintRow() const
{
    // A row that no paint has laid out yet has nothing to invalidate.
    if (!m_pOwnerTree || ::IsRectEmpty(&m_rcValue))
        return;
    CWnd* rows = m_pOwnerTree->GetListWindow();
    if (::IsWindow(rows->GetSafeHwnd()))
        rows->InvalidateRect(&m_rcValue, FALSE);
}

void COptionTreeNodeItem::ShowNodeValueAgain()
{
    RefreshFromNode();
    RepaintRow();
}

bool COptionTreeNodeItem::DeregisterNodeCallback()
{
    if (m_hCallback == 0 || !m_pBoundValue)
        return true;
    try
    {
        if (GenApi::INode* pNode = m_pBoundValue->GetNode())
        {
            pNode->DeregisterCallback(m_hCallback);
            return true;
        }
    }
    catch (...)
    {
        // Whatever the node raises, GenICam's or not, is dropped: it would leave the destructor and end the
        // process. The callback stays with the node.
    }
    return false;
}
