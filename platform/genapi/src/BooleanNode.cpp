/*
 * Holds a true/false value that starts as false with read-write access. Calls through the
 * interface are recorded and access-checked before they touch the value, while Value and
 * AssignValue reach it directly.
 */
#include "BooleanNode.h"

#include "CallGuard.h"
#include "ChangeScope.h"
#include "NodeMapCore.h"
#include "ValueCheck.h"

namespace GenApi
{

CBooleanNode::CBooleanNode(CNodeMapCore& core, const std::string& name)
    : CMemoryNode(core, name, name, RW), m_Value(false)
{
}

void CBooleanNode::SetValue(bool Value, bool Verify)
{
    CChangeScope change(Core());
    Enter(ENodeOperation::SetValue, WriteCall(Verify));
    // Must come before the store, so that a refused write leaves the value alone and never gets to
    // Written.
    CValueCheck::Writable(*this);
    AssignValue(Value);
    Core().Written(*this);
    // Skipped when a step above raises.
    change.Complete();
}

bool CBooleanNode::GetValue(bool Verify, bool IgnoreCache) const
{
    CCallGuard guard(Core(), Name(), ENodeOperation::GetValue, ReadCall(Verify, IgnoreCache));
    CValueCheck::Readable(*this);
    return m_Value;
}

bool CBooleanNode::Value() const
{
    return m_Value;
}

void CBooleanNode::AssignValue(bool value)
{
    Store(m_Value, value);
}

std::string CBooleanNode::Text() const
{
    CValueCheck::Readable(*this);
    return m_Value ? "true" : "false";
}

}  // namespace GenApi
