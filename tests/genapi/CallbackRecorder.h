/*
 * Collects node change notifications as short texts in the order they arrive, so that a test can
 * compare them with an expected list. Watch registers a member callback per node, and each
 * notification appends to two parallel vectors. The destructor takes the registrations back, so
 * the map has to outlive the recorder.
 */
#pragma once

#include <GenApi/MemoryNodeMap.h>

#include <initializer_list>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// Registers node callbacks the way the module's items do and records each call as "Name" or, for a readable
// node, "Name=value", with the thread it ran on.
class CCallbackRecorder
{
public:
    explicit CCallbackRecorder(GenApi::CMemoryNodeMap& map) : m_Map(map) {}

    ~CCallbackRecorder()
    {
        for (const auto& registration : m_Registrations)
            registration.first->DeregisterCallback(registration.second);
    }

    void Watch(std::initializer_list<const char*> names, GenApi::ECallbackType type = GenApi::cbPostInsideLock)
    {
        for (const char* name : names)
        {
            GenApi::INode* node = m_Map.GetNode(name);
            // The callback keeps a reference to this object, so the recorder must stay at its
            // address while it is registered.
            const GenApi::CallbackHandleType handle = node->RegisterCallback(
                GenApi::make_MemberNodeCallback(node, *this, &CCallbackRecorder::OnNodeChanged, type));
            m_Registrations.emplace_back(node, handle);
        }
    }

    void OnNodeChanged(GenApi::INode* node)
    {
        std::string change = node->GetName().c_str();
        const GenApi::EAccessMode access = node->GetAccessMode();
        // Only readable nodes are asked for a value; a node that is WO or NA is recorded by name
        // alone.
        if (access == GenApi::RO || access == GenApi::RW)
            change += std::string("=") + GenApi::CValuePtr(node)->ToString().c_str();
        changes.push_back(change);
        threads.push_back(std::this_thread::get_id());
    }

    std::vector<std::string> changes;
    std::vector<std::thread::id> threads;

private:
    GenApi::CMemoryNodeMap& m_Map;
    std::vector<std::pair<GenApi::INode*, GenApi::CallbackHandleType>> m_Registrations;
};
