#pragma once

#include <GenApi/MemoryNodeMap.h>

// Every counted interface call made on the node, of any operation.
inline int CountNodeCalls(const GenApi::CMemoryNodeMap& map, const char* name)
{
    int calls = 0;
    for (int operation = 0; operation <= static_cast<int>(GenApi::ENodeOperation::MapGetNode); ++operation)
        calls += map.GetCallCount(name, static_cast<GenApi::ENodeOperation>(operation));
    return calls;
}
