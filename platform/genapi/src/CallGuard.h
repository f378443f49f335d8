#pragma once

#include "CallRecord.h"

#include <GenApi/NodeOperation.h>

#include "MapLock.h"

#include <mutex>
#include <string>

namespace GenApi
{

class CNodeMapCore;

// One interface call that changes nothing: takes the map's lock for the call, records it and raises an armed
// fault (releasing the lock again).
class CCallGuard
{
public:
    CCallGuard(CNodeMapCore& core, const std::string& name, ENodeOperation operation,
               const SNodeCall& call = PlainCall());

// Implementation
private:
    std::unique_lock<CMapLock> m_Lock;
};

}  // namespace GenApi
