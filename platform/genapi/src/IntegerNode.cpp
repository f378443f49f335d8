/*
 * Holds a 64-bit integer value with its limits, increment and representation. SetValue works
 * inside one change: the call is recorded, the value checked, stored and reported as written, and
 * the callbacks run as the change completes. The Assign methods store without checks and are used
 * with the lock held, so a value may lie outside its limits.
 */
#include "IntegerNode.h"

#include "CallGuard.h"
#include "ChangeScope.h"
#include "NodeMapCore.h"
#include "ValueCheck.h"

#include <limits>
#include <sstream>

namespace GenApi
{

// Starts at 0 with read and write access, the full int64_t range as limits and an increment of 1.
CIntegerNode::CIntegerNode(CNodeMapCore& core, const std::string& name)
    : CMemoryNode(core, name, name, RW),
      m_Value(0),
      m_Min(std::numeric_limits<int64_t>::min()),
      m_Max(std::numeric_limits<int64_t>::max()),
      m_Inc(1),
      m_Representation(PureNumber)
{
}

void CIntegerNode::SetValue(int64_t Value, bool Verify)
{
    CChangeScope change(Core());
    Enter(ENodeOperation::SetValue, WriteCall(Verify));
    // The check comes before the assignment, so a refused write leaves the old value in place and
    // the change is abandoned.
    CValueCheck::IntegerWrite(*this, Value);
    AssignValue(Value);
    Core().Written(*this);
    change.Complete();
}

int64_t CIntegerNode::GetValue(bool Verify, bool IgnoreCache) const
{
    CCallGuard guard(Core(), Name(), ENodeOperation::GetValue, ReadCall(Verify, IgnoreCache));
    CValueCheck::Readable(*this);
    return m_Value;
}

int64_t CIntegerNode::GetMin() const
{
    CCallGuard guard(Core(), Name(), ENodeOperation::GetMin);
    return m_Min;
}

int64_t CIntegerNode::GetMax() const
{
    CCallGuard guard(Core(), Name(), ENodeOperation::GetMax);
    return m_Max;
}

int64_t CIntegerNode::GetInc() const
{
    CCallGuard guard(Core(), Name(), ENodeOperation::GetInc);
    return m_Inc;
}

ERepresentation CIntegerNode::GetRepresentation() const
{
    CCallGuard guard(Core(), Name(), ENodeOperation::GetRepresentation);
    return m_Representation;
}

int64_t CIntegerNode::Value() const
{
    return m_Value;
}

int64_t CIntegerNode::Min() const
{
    return m_Min;
}

int64_t CIntegerNode::Max() const
{
    return m_Max;
}

int64_t CIntegerNode::Inc() const
{
    return m_Inc;
}

void CIntegerNode::AssignValue(int64_t value)
{
    Store(m_Value, value);
}

void CIntegerNode::AssignMin(int64_t minimum)
{
    Store(m_Min, minimum);
}

void CIntegerNode::AssignMax(int64_t maximum)
{
    Store(m_Max, maximum);
}

void CIntegerNode::AssignInc(int64_t increment)
{
    // A broken device description may give any increment; the grid test copes with each.
    Store(m_Inc, increment);
}

void CIntegerNode::AssignRepresentation(ERepresentation representation)
{
    Store(m_Representation, representation);
}

std::string CIntegerNode::Text() const
{
    CValueCheck::Readable(*this);
    std::ostringstream text;
    // The cast shows the two's complement bits: 31 gives 0x1F and -1 gives 0xFFFFFFFFFFFFFFFF. The
    // prefix is a literal, so uppercase changes only the digits.
    if (m_Representation == HexNumber)
        text << "0x" << std::hex << std::uppercase << static_cast<uint64_t>(m_Value);
    else
        text << m_Value;
    return text.str();
}

}  // namespace GenApi
