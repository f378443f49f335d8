#pragma once

#include <GenApi/NodeCallback.h>

#include <utility>
#include <vector>

namespace GenApi
{

// The callbacks registered with one node, in registration order. It owns them: what is still listed when the
// list goes is destroyed.
class CCallbackList
{
public:
    CCallbackList() = default;
    ~CCallbackList();

    CCallbackList(const CCallbackList&) = delete;
    CCallbackList& operator=(const CCallbackList&) = delete;

// Attributes
    CNodeCallback* Find(CallbackHandleType handle) const;
    std::vector<CallbackHandleType> Handles() const;

// Operations
    void Add(CallbackHandleType handle, CNodeCallback* callback);
    // Hands the callback back to the caller; null when the handle names none.
    CNodeCallback* Remove(CallbackHandleType handle);

// Implementation
private:
    typedef std::pair<CallbackHandleType, CNodeCallback*> Entry;

    std::vector<Entry>::const_iterator Position(CallbackHandleType handle) const;

    std::vector<Entry> m_Entries;
};

}  // namespace GenApi
