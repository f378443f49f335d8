#pragma once

#include "FaultTable.h"
#include "MapLock.h"

#include <GenApi/GCException.h>
#include <GenApi/MemoryNodeMap.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace GenApi
{

class CMemoryNode;

// What the nodes of one in-memory map share: the nodes themselves, the recursive lock, the fault table, the
// callback handles, the write actions and the change that is under way. Every member is used with the lock held.
class CNodeMapCore
{
public:
    explicit CNodeMapCore(CMemoryNodeMap& map);
    ~CNodeMapCore();

    CNodeMapCore(const CNodeMapCore&) = delete;
    CNodeMapCore& operator=(const CNodeMapCore&) = delete;

// Attributes
    CMapLock& Mutex() const;
    CFaultTable& Faults();
    CMemoryNode* Find(const std::string& name) const;

    // The node of that name as the kind a setter needs; raises InvalidArgumentException otherwise.
    template <class Node>
    Node& Get(const std::string& name) const
    {
        Node* node = dynamic_cast<Node*>(&Existing(name));
        if (!node)
            throw GenICam::InvalidArgumentException(("Node '" + name + "' has no such attribute").c_str());
        return *node;
    }

// Operations
    // One interface call, made with the lock that the call itself took once: recorded with whether its caller
    // held the lock already, then failed when a fault is armed for it.
    void Enter(const std::string& name, ENodeOperation operation, SNodeCall call);

    void Add(std::unique_ptr<CMemoryNode> node);
    void AddWriteAction(const std::string& name, CMemoryNodeMap::WriteAction action);

    CallbackHandleType NewHandle();
    // Destroys a deregistered callback, or keeps it until no callbacks run any more, since it may be one of them.
    void Retire(CNodeCallback* callback);

    // Changes nest; the outermost end gives the nodes changed, in the order they first changed.
    void BeginChange();
    void MarkChanged(CMemoryNode& node);
    std::vector<CMemoryNode*> EndChange();
    void AbandonChange();

    // A successful write through the interfaces: the node changed, and its write actions run.
    void Written(CMemoryNode& node);
    void RunCallbacks(const std::vector<CMemoryNode*>& nodes, ECallbackType type);

// Implementation
private:
    CMemoryNode& Existing(const std::string& name) const;
    void RunCallbacks(CMemoryNode& node, ECallbackType type);
    void EnterCallbacks();
    void LeaveCallbacks();

    CMemoryNodeMap& m_Map;
    mutable CMapLock m_Mutex;
    std::map<std::string, std::unique_ptr<CMemoryNode>> m_Nodes;
    std::map<std::string, std::vector<CMemoryNodeMap::WriteAction>> m_WriteActions;
    CFaultTable m_Faults;
    CallbackHandleType m_LastHandle;
    int m_ChangeDepth;
    std::vector<CMemoryNode*> m_Changed;
    int m_RunningCallbacks;
    std::vector<CNodeCallback*> m_Retired;
};

}  // namespace GenApi
