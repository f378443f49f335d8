/*
 * Serves an enumeration entry, whose symbolic name and number are fixed at construction.
 */
#include "EnumEntryNode.h"

#include "CallGuard.h"

namespace GenApi
{

// The symbolic name also becomes the display name, and the entry starts read-only.
CEnumEntryNode::CEnumEntryNode(CNodeMapCore& core, const std::string& name, const std::string& symbolic,
                               int64_t value)
    : CMemoryNode(core, name, symbolic, RO), m_Symbolic(symbolic), m_Value(value)
{
}

int64_t CEnumEntryNode::GetValue() const
{
    CCallGuard guard(Core(), Name(), ENodeOperation::GetValue);
    return m_Value;
}

const std::string& CEnumEntryNode::Symbolic() const
{
    return m_Symbolic;
}

// Unlike GetValue, this takes no guard and records no call.
int64_t CEnumEntryNode::Value() const
{
    return m_Value;
}

std::string CEnumEntryNode::Text() const
{
    return m_Symbolic;
}

}  // namespace GenApi
