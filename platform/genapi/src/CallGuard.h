#pragma once

#include <GenApi/NodeOperation.h>

#include <mutex>
#include <string>

namespace GenApi
{

class CNodeMapCore;

// One interface call that changes nothing: takes the map's lock for the call, counts it and raises an armed
// fault (releasing the lock again).
class CCallGuard
{
public:
    CCallGuard(CNodeMapCore& core, const std::string& name, ENodeOperation operation);

// Implementation
private:
    std::unique_lock<std::recursive_mutex> m_Lock;
};

}  // namespace GenApi
