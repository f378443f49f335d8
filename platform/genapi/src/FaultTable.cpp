/*
 * Keeps two tables with the same key, a node name and an operation: the calls seen and the faults
 * still armed. Enter first records a call and then throws if a fault is armed for it. Call records
 * survive Clear, and armed faults survive ResetCounts.
 */
#include "FaultTable.h"

#include <GenApi/GCException.h>

#include <stdexcept>
#include <string>

namespace GenApi
{

// A count of 3 fails the next three calls, a negative count fails them until disarmed, and 0
// disarms. Arming again replaces the earlier fault.
void CFaultTable::Arm(const std::string& name, ENodeOperation operation, int count, EFaultKind kind)
{
    const Key key(name, operation);
    if (count == 0)
        m_Faults.erase(key);
    else
        m_Faults[key] = Fault{count < 0 ? kFaultAlways : count, kind};
}

void CFaultTable::Clear()
{
    m_Faults.clear();
}

void CFaultTable::Enter(const std::string& name, ENodeOperation operation, const SNodeCall& call)
{
    const Key key(name, operation);
    // Recorded before the fault is raised, so failed calls count too.
    m_Calls[key].push_back(call);
    const auto fault = m_Faults.find(key);
    if (fault == m_Faults.end())
        return;
    // Copied first, because Consume may erase the entry.
    const EFaultKind kind = fault->second.kind;
    Consume(fault);
    const std::string description = "Injected fault: " + name + "." + OperationName(operation);
    if (kind == EFaultKind::Foreign)
        throw std::runtime_error(description);
    throw GenICam::RuntimeException(description.c_str());
}

int CFaultTable::CallCount(const std::string& name, ENodeOperation operation) const
{
    const auto calls = m_Calls.find(Key(name, operation));
    return calls == m_Calls.end() ? 0 : static_cast<int>(calls->second.size());
}

SNodeCall CFaultTable::Call(const std::string& name, ENodeOperation operation, int index) const
{
    const auto calls = m_Calls.find(Key(name, operation));
    // A key without records has a count of 0, so the index is refused before the end iterator
    // could be dereferenced.
    if (index < 0 || index >= CallCount(name, operation))
    {
        const std::string description = "No call " + std::to_string(index) + " of " + name + "." +
                                        OperationName(operation);
        throw GenICam::InvalidArgumentException(description.c_str());
    }
    return calls->second[static_cast<size_t>(index)];
}

void CFaultTable::ResetCounts()
{
    m_Calls.clear();
}

void CFaultTable::Consume(std::map<Key, Fault>::iterator fault)
{
    // Armed with 2, the first call leaves 1 and the second reaches 0 and erases the entry.
    if (fault->second.remaining != kFaultAlways && --fault->second.remaining == 0)
        m_Faults.erase(fault);
}

const char* CFaultTable::OperationName(ENodeOperation operation)
{
    static const char* const kNames[] = {
        "GetAccessMode", "GetVisibility", "GetName", "GetDisplayName", "GetToolTip", "RegisterCallback",
        "DeregisterCallback", "GetNode", "ToString", "GetFeatures", "GetValue", "SetValue", "GetMin", "GetMax",
        "GetInc", "GetRepresentation", "Execute", "GetEntries", "GetIntValue", "SetIntValue", "MapGetNode"};
    // Checks the number of names only; their order must follow ENodeOperation, whose value is the
    // index.
    static_assert(sizeof(kNames) / sizeof(kNames[0]) == static_cast<size_t>(ENodeOperation::MapGetNode) + 1,
                  "one name per operation");
    return kNames[static_cast<size_t>(operation)];
}

}  // namespace GenApi
