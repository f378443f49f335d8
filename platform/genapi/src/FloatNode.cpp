/*
 * Holds a float value with its limits and an optional text that replaces the formatted value.
 * SetValue runs as one change: record, check, assign, report as written, then callbacks. The
 * Assign methods store without checks and expect the lock to be held.
 */
#include "FloatNode.h"

#include "CallGuard.h"
#include "ChangeScope.h"
#include "NodeMapCore.h"
#include "ValueCheck.h"

#include <limits>
#include <sstream>

namespace GenApi
{

namespace
{
// A decimal of up to 15 significant digits survives the trip through a double, so 0.1 prints as
// 0.1 without rounding noise.
const int kTextDigits = 15;
}

// The limits start at the whole finite range; lowest() is needed because min() is the smallest
// positive normal double.
CFloatNode::CFloatNode(CNodeMapCore& core, const std::string& name)
    : CMemoryNode(core, name, name, RW),
      m_Value(0.0),
      m_Min(std::numeric_limits<double>::lowest()),
      m_Max(std::numeric_limits<double>::max())
{
}

void CFloatNode::SetValue(double Value, bool Verify)
{
    CChangeScope change(Core());
    Enter(ENodeOperation::SetValue, WriteCall(Verify));
    CValueCheck::FloatWrite(*this, Value);
    AssignValue(Value);
    Core().Written(*this);
    change.Complete();
}

double CFloatNode::GetValue(bool Verify, bool IgnoreCache) const
{
    CCallGuard guard(Core(), Name(), ENodeOperation::GetValue, ReadCall(Verify, IgnoreCache));
    CValueCheck::Readable(*this);
    return m_Value;
}

double CFloatNode::GetMin() const
{
    CCallGuard guard(Core(), Name(), ENodeOperation::GetMin);
    return m_Min;
}

double CFloatNode::GetMax() const
{
    CCallGuard guard(Core(), Name(), ENodeOperation::GetMax);
    return m_Max;
}

double CFloatNode::Min() const
{
    return m_Min;
}

double CFloatNode::Max() const
{
    return m_Max;
}

double CFloatNode::Value() const
{
    return m_Value;
}

void CFloatNode::AssignValue(double value)
{
    // An equal value must return here, before the text is dropped.
    if (value == m_Value)
        return;
    m_Text.reset();
    Store(m_Value, value);
}

void CFloatNode::AssignMin(double minimum)
{
    Store(m_Min, minimum);
}

void CFloatNode::AssignMax(double maximum)
{
    Store(m_Max, maximum);
}

void CFloatNode::AssignText(const std::string& text)
{
    Store(m_Text, std::optional<std::string>(text));
}

std::string CFloatNode::Text() const
{
    CValueCheck::Readable(*this);
    if (m_Text)
        return *m_Text;
    std::ostringstream text;
    text.precision(kTextDigits);
    text << m_Value;
    return text.str();
}

}  // namespace GenApi
