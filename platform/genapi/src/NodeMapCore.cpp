/*
 * Keeps a map's nodes by name and carries a change through to its callbacks. BeginChange opens a
 * change, Written or MarkChanged collects the nodes touched, and the outermost EndChange returns
 * them in a form that RunCallbacks takes. Callbacks are called by handle while m_RunningCallbacks
 * is above zero, and in that time Retire parks deregistered ones in m_Retired instead of
 * destroying them. The last pass to leave destroys what was parked.
 */
#include "NodeMapCore.h"

#include "MemoryNode.h"

#include <algorithm>

namespace GenApi
{

CNodeMapCore::CNodeMapCore(CMemoryNodeMap& map)
    : m_Map(map), m_LastHandle(0), m_ChangeDepth(0), m_RunningCallbacks(0)
{
}

CNodeMapCore::~CNodeMapCore()
{
    for (CNodeCallback* callback : m_Retired)
        callback->Destroy();
}

CMapLock& CNodeMapCore::Mutex() const
{
    return m_Mutex;
}

CFaultTable& CNodeMapCore::Faults()
{
    return m_Faults;
}

CMemoryNode* CNodeMapCore::Find(const std::string& name) const
{
    const auto node = m_Nodes.find(name);
    return node == m_Nodes.end() ? nullptr : node->second.get();
}

CMemoryNode& CNodeMapCore::Existing(const std::string& name) const
{
    CMemoryNode* node = Find(name);
    if (!node)
        throw GenICam::InvalidArgumentException(("The node map holds no node '" + name + "'").c_str());
    return *node;
}

void CNodeMapCore::Enter(const std::string& name, ENodeOperation operation, SNodeCall call)
{
    call.lockHeld = m_Mutex.DepthForCaller() > 1;
    m_Faults.Enter(name, operation, call);
}

void CNodeMapCore::Add(std::unique_ptr<CMemoryNode> node)
{
    const std::string name = node->Name();
    // Checked first because emplace would keep the old node and drop the new one silently. No
    // method removes a node, so pointers from Find last as long as the core.
    if (Find(name))
        throw GenICam::InvalidArgumentException(("The node map holds '" + name + "' already").c_str());
    m_Nodes.emplace(name, std::move(node));
}

void CNodeMapCore::AddWriteAction(const std::string& name, CMemoryNodeMap::WriteAction action)
{
    // Called for its exception: operator[] below would otherwise create an entry for an unknown
    // name.
    Existing(name);
    m_WriteActions[name].push_back(std::move(action));
}

CallbackHandleType CNodeMapCore::NewHandle()
{
    return ++m_LastHandle;
}

void CNodeMapCore::Retire(CNodeCallback* callback)
{
    std::unique_lock<CMapLock> lock(m_Mutex);
    if (m_RunningCallbacks > 0)
    {
        m_Retired.push_back(callback);
        return;
    }
    // Gives up this method's hold first, so that Destroy runs without it.
    lock.unlock();
    callback->Destroy();
}

void CNodeMapCore::BeginChange()
{
    ++m_ChangeDepth;
}

void CNodeMapCore::MarkChanged(CMemoryNode& node)
{
    // Nodes marked in the order A, B, A are reported once each, as A, B.
    if (std::find(m_Changed.begin(), m_Changed.end(), &node) == m_Changed.end())
        m_Changed.push_back(&node);
}

std::vector<CMemoryNode*> CNodeMapCore::EndChange()
{
    // At depth 2 the inner end returns nothing and leaves m_Changed to the outer one.
    if (--m_ChangeDepth > 0)
        return {};
    std::vector<CMemoryNode*> changed;
    changed.swap(m_Changed);
    return changed;
}

void CNodeMapCore::AbandonChange()
{
    // The exception that ends the change also ends the enclosing ones, so nothing is left to report.
    if (--m_ChangeDepth == 0)
        m_Changed.clear();
}

void CNodeMapCore::Written(CMemoryNode& node)
{
    MarkChanged(node);
    const auto actions = m_WriteActions.find(node.Name());
    if (actions == m_WriteActions.end())
        return;
    // A copy, so that an action may add actions.
    const std::vector<CMemoryNodeMap::WriteAction> run = actions->second;
    for (const CMemoryNodeMap::WriteAction& action : run)
        action(m_Map);
}

void CNodeMapCore::RunCallbacks(const std::vector<CMemoryNode*>& nodes, ECallbackType type)
{
    EnterCallbacks();
    // Its destructor lowers the count even when a callback throws; otherwise retired callbacks
    // would be kept until the core is destroyed.
    struct CLeave
    {
        CNodeMapCore& core;
        ~CLeave() { core.LeaveCallbacks(); }
    } leave{*this};
    for (CMemoryNode* node : nodes)
        RunCallbacks(*node, type);
}

void CNodeMapCore::RunCallbacks(CMemoryNode& node, ECallbackType type)
{
    // Looked up one by one: a callback may deregister itself or others, and the outside-lock pass runs while
    // other threads may register and deregister.
    std::vector<CallbackHandleType> handles;
    {
        std::lock_guard<CMapLock> lock(m_Mutex);
        handles = node.Callbacks().Handles();
    }
    for (CallbackHandleType handle : handles)
    {
        CNodeCallback* callback;
        {
            std::lock_guard<CMapLock> lock(m_Mutex);
            // The pointer stays usable after the lock is released because the raised
            // m_RunningCallbacks makes Retire keep the object.
            callback = node.Callbacks().Find(handle);
        }
        if (callback)
            (*callback)(type);
    }
}

void CNodeMapCore::EnterCallbacks()
{
    std::lock_guard<CMapLock> lock(m_Mutex);
    ++m_RunningCallbacks;
}

void CNodeMapCore::LeaveCallbacks()
{
    std::vector<CNodeCallback*> retired;
    {
        std::lock_guard<CMapLock> lock(m_Mutex);
        if (--m_RunningCallbacks == 0)
            retired.swap(m_Retired);
    }
    for (CNodeCallback* callback : retired)
        callback->Destroy();
}

}  // namespace GenApi
