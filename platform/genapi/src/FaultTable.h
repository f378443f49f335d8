#pragma once

#include <GenApi/NodeOperation.h>

#include <map>
#include <string>
#include <utility>

namespace GenApi
{

// Counts the interface calls per (node, operation) and raises the faults a test armed. The node map's lock
// guards it.
class CFaultTable
{
public:
// Operations
    void Arm(const std::string& name, ENodeOperation operation, int count);
    void Clear();
    // One interface call: counted, then failed when a fault is armed for it.
    void Enter(const std::string& name, ENodeOperation operation);

    int CallCount(const std::string& name, ENodeOperation operation) const;
    void ResetCounts();

// Implementation
private:
    typedef std::pair<std::string, ENodeOperation> Key;

    static const char* OperationName(ENodeOperation operation);
    void Consume(std::map<Key, int>::iterator fault);

    std::map<Key, int> m_Faults;  // remaining count, or kFaultAlways
    std::map<Key, int> m_Counts;
};

}  // namespace GenApi
