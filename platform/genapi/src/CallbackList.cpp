/*
 * Keeps callbacks as pairs of handle and pointer, found by linear search. Ownership comes in with
 * Add and leaves with Remove; the destructor releases the rest through Destroy.
 */
#include "CallbackList.h"

#include <algorithm>

namespace GenApi
{

CCallbackList::~CCallbackList()
{
    for (const Entry& entry : m_Entries)
        entry.second->Destroy();
}

CNodeCallback* CCallbackList::Find(CallbackHandleType handle) const
{
    const auto entry = Position(handle);
    return entry == m_Entries.end() ? nullptr : entry->second;
}

// Returns a copy, so the list may change while a caller walks the handles; look each one up with
// Find, as it may be gone by then.
std::vector<CallbackHandleType> CCallbackList::Handles() const
{
    std::vector<CallbackHandleType> handles;
    handles.reserve(m_Entries.size());
    for (const Entry& entry : m_Entries)
        handles.push_back(entry.first);
    return handles;
}

// Duplicate handles are not checked; Find and Remove would take the earliest.
void CCallbackList::Add(CallbackHandleType handle, CNodeCallback* callback)
{
    m_Entries.emplace_back(handle, callback);
}

CNodeCallback* CCallbackList::Remove(CallbackHandleType handle)
{
    const auto entry = Position(handle);
    if (entry == m_Entries.end())
        return nullptr;
    // Read before the erase, which invalidates the iterator.
    CNodeCallback* callback = entry->second;
    m_Entries.erase(entry);
    return callback;
}

std::vector<CCallbackList::Entry>::const_iterator CCallbackList::Position(CallbackHandleType handle) const
{
    return std::find_if(m_Entries.begin(), m_Entries.end(),
                        [handle](const Entry& candidate) { return candidate.first == handle; });
}

}  // namespace GenApi
