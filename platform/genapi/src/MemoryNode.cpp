/*
 * Implements what the nodes of the map share: names, visibility, access mode and callbacks. An
 * interface call first builds a CCallGuard, which locks the map and records the call, and only
 * then uses the fields. Setters go through Store, which reports a change to the core if the value
 * differs. Derived nodes supply Text, which ToString calls under the guard.
 */
#include "MemoryNode.h"

#include "CallGuard.h"
#include "NodeMapCore.h"

#include <memory>

namespace GenApi
{

namespace
{
const char kNamespacePrefix[] = "Std::";

// A callback handed to RegisterCallback that is not (yet) listed is freed here.
struct CCallbackDestroyer
{
    void operator()(CNodeCallback* callback) const { callback->Destroy(); }
};
}  // namespace

CMemoryNode::CMemoryNode(CNodeMapCore& core, const std::string& name, const std::string& displayName,
                         EAccessMode access)
    : m_Core(core), m_Name(name), m_DisplayName(displayName), m_Visibility(Beginner), m_Access(access)
{
}

CMemoryNode::~CMemoryNode() = default;

EAccessMode CMemoryNode::GetAccessMode() const
{
    CCallGuard guard(m_Core, m_Name, ENodeOperation::GetAccessMode);
    return m_Access;
}

GenICam::gcstring CMemoryNode::GetName(bool FullQualified) const
{
    CCallGuard guard(m_Core, m_Name, ENodeOperation::GetName);
    // For a node named Gain, the fully qualified name is Std::Gain.
    return (FullQualified ? kNamespacePrefix + m_Name : m_Name).c_str();
}

EVisibility CMemoryNode::GetVisibility() const
{
    CCallGuard guard(m_Core, m_Name, ENodeOperation::GetVisibility);
    return m_Visibility;
}

GenICam::gcstring CMemoryNode::GetToolTip() const
{
    CCallGuard guard(m_Core, m_Name, ENodeOperation::GetToolTip);
    return m_ToolTip.c_str();
}

GenICam::gcstring CMemoryNode::GetDisplayName() const
{
    CCallGuard guard(m_Core, m_Name, ENodeOperation::GetDisplayName);
    return m_DisplayName.c_str();
}

CallbackHandleType CMemoryNode::RegisterCallback(CNodeCallback* pCallback)
{
    // Takes ownership before the guard, which may throw an injected fault; the callback is then
    // freed rather than leaked. Being declared first, it is destroyed after the guard has let go
    // of the lock.
    std::unique_ptr<CNodeCallback, CCallbackDestroyer> callback(pCallback);
    CCallGuard guard(m_Core, m_Name, ENodeOperation::RegisterCallback, RegistrationCall(callback.get()));
    // Tested after the guard, so a null registration is recorded as well.
    if (!callback)
        throw GenICam::InvalidArgumentException(("Null callback registered with '" + m_Name + "'").c_str());
    const CallbackHandleType handle = m_Core.NewHandle();
    m_Callbacks.Add(handle, callback.get());
    // Ownership passes to the list only once Add has succeeded.
    callback.release();
    return handle;
}

bool CMemoryNode::DeregisterCallback(CallbackHandleType hCallback)
{
    CCallGuard guard(m_Core, m_Name, ENodeOperation::DeregisterCallback);
    CNodeCallback* callback = m_Callbacks.Remove(hCallback);
    if (!callback)
        return false;
    // Destroying the callback right here would pull it from under a callback that deregisters
    // itself while running.
    m_Core.Retire(callback);
    return true;
}

INode* CMemoryNode::GetNode() const
{
    CCallGuard guard(m_Core, m_Name, ENodeOperation::GetNode);
    // The interface returns a mutable node from a const method; the cast is valid because nodes
    // are created as non-const objects.
    return const_cast<CMemoryNode*>(this);
}

GenICam::gcstring CMemoryNode::ToString(bool Verify, bool IgnoreCache) const
{
    CCallGuard guard(m_Core, m_Name, ENodeOperation::ToString, ReadCall(Verify, IgnoreCache));
    return Text().c_str();
}

const std::string& CMemoryNode::Name() const
{
    return m_Name;
}

EAccessMode CMemoryNode::Access() const
{
    return m_Access;
}

CCallbackList& CMemoryNode::Callbacks()
{
    return m_Callbacks;
}

void CMemoryNode::AssignDisplayName(const std::string& text)
{
    Store(m_DisplayName, text);
}

void CMemoryNode::AssignToolTip(const std::string& text)
{
    Store(m_ToolTip, text);
}

void CMemoryNode::AssignVisibility(EVisibility visibility)
{
    Store(m_Visibility, visibility);
}

void CMemoryNode::AssignAccess(EAccessMode access)
{
    Store(m_Access, access);
}

CNodeMapCore& CMemoryNode::Core() const
{
    return m_Core;
}

// Takes no lock of its own: the caller's CChangeScope already holds it.
void CMemoryNode::Enter(ENodeOperation operation, const SNodeCall& call) const
{
    m_Core.Enter(m_Name, operation, call);
}

void CMemoryNode::ReportChange()
{
    m_Core.MarkChanged(*this);
}

}  // namespace GenApi
