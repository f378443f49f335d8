/*
 * Implements a node that holds text. GetValue sets up its guard and then reads through Text, which
 * raises AccessException unless the node is readable; Value returns the stored string without that
 * check.
 */
#include "StringNode.h"

#include "CallGuard.h"
#include "ValueCheck.h"

namespace GenApi
{

CStringNode::CStringNode(CNodeMapCore& core, const std::string& name) : CMemoryNode(core, name, name, RW)
{
}

GenICam::gcstring CStringNode::GetValue(bool Verify, bool IgnoreCache) const
{
    CCallGuard guard(Core(), Name(), ENodeOperation::GetValue, ReadCall(Verify, IgnoreCache));
    return Text().c_str();
}

const std::string& CStringNode::Value() const
{
    return m_Value;
}

void CStringNode::AssignValue(const std::string& value)
{
    Store(m_Value, value);
}

std::string CStringNode::Text() const
{
    CValueCheck::Readable(*this);
    return m_Value;
}

}  // namespace GenApi
