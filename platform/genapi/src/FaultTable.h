#pragma once

#include <GenApi/NodeOperation.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace GenApi
{

// Records the interface calls per (node, operation), in the order they came, and raises the faults a test
// armed. The node map's lock guards it.
class CFaultTable
{
public:
// Operations
    void Arm(const std::string& name, ENodeOperation operation, int count, EFaultKind kind);
    void Clear();
    // One interface call: recorded, then failed when a fault is armed for it.
    void Enter(const std::string& name, ENodeOperation operation, const SNodeCall& call);

    int CallCount(const std::string& name, ENodeOperation operation) const;
    // Raises InvalidArgumentException for an index outside 0 to CallCount - 1.
    SNodeCall Call(const std::string& name, ENodeOperation operation, int index) const;
    void ResetCounts();

// Implementation
private:
    typedef std::pair<std::string, ENodeOperation> Key;

    struct Fault
    {
        int remaining;  // or kFaultAlways
        EFaultKind kind;
    };

    static const char* OperationName(ENodeOperation operation);
    void Consume(std::map<Key, Fault>::iterator fault);

    std::map<Key, Fault> m_Faults;
    std::map<Key, std::vector<SNodeCall>> m_Calls;
};

}  // namespace GenApi
