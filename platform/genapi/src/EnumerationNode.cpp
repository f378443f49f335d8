/*
 * Keeps an enumeration as a plain number beside a list of entry names. The entries are resolved
 * through the core at each use, so the number and the list can change independently. SetIntValue
 * checks a number before storing it, while AssignValue stores it unchecked.
 */
#include "EnumerationNode.h"

#include "CallGuard.h"
#include "ChangeScope.h"
#include "EnumEntryNode.h"
#include "NodeMapCore.h"
#include "ValueCheck.h"

namespace GenApi
{

CEnumerationNode::CEnumerationNode(CNodeMapCore& core, const std::string& name)
    : CMemoryNode(core, name, name, RW), m_Value(0)
{
}

void CEnumerationNode::GetEntries(node_vector& Entries) const
{
    CCallGuard guard(Core(), Name(), ENodeOperation::GetEntries);
    Entries.clear();
    for (CMemoryNode* entry : m_Entries.Resolve(Core()))
        Entries.push_back(entry);
}

int64_t CEnumerationNode::GetIntValue(bool Verify, bool IgnoreCache) const
{
    CCallGuard guard(Core(), Name(), ENodeOperation::GetIntValue, ReadCall(Verify, IgnoreCache));
    CValueCheck::Readable(*this);
    return m_Value;
}

void CEnumerationNode::SetIntValue(int64_t Value, bool Verify)
{
    CChangeScope change(Core());
    Enter(ENodeOperation::SetIntValue, WriteCall(Verify));
    CValueCheck::EnumerationWrite(*this, Value);
    AssignValue(Value);
    Core().Written(*this);
    change.Complete();
}

int64_t CEnumerationNode::Value() const
{
    return m_Value;
}

const CEnumEntryNode* CEnumerationNode::EntryWithValue(int64_t value) const
{
    for (CMemoryNode* node : m_Entries.Resolve(Core()))
    {
        // A listed name may belong to another kind of node; such a node is passed over here,
        // though GetEntries returns it.
        const CEnumEntryNode* entry = dynamic_cast<const CEnumEntryNode*>(node);
        if (entry && entry->Value() == value)
            return entry;
    }
    return nullptr;
}

void CEnumerationNode::AssignValue(int64_t value)
{
    Store(m_Value, value);
}

void CEnumerationNode::AddEntry(const std::string& name)
{
    m_Entries.Append(name);
    // Appending bypasses Store, so the change is reported by hand, even for a name already listed.
    ReportChange();
}

std::string CEnumerationNode::Text() const
{
    CValueCheck::Readable(*this);
    const CEnumEntryNode* entry = EntryWithValue(m_Value);
    return entry ? entry->Symbolic() : std::to_string(m_Value);
}

}  // namespace GenApi
