/*
 * Declares the integer node, which has two sets of accessors: the IInteger overrides lock the map
 * and record the call, while Value, Min, Max, Inc and the Assign methods work on the fields
 * directly for callers that hold the lock.
 */
#pragma once

#include "MemoryNode.h"

namespace GenApi
{

class CIntegerNode : public CMemoryNode, public virtual IInteger
{
public:
    CIntegerNode(CNodeMapCore& core, const std::string& name);

// IInteger
    void SetValue(int64_t Value, bool Verify) override;
    int64_t GetValue(bool Verify, bool IgnoreCache) const override;
    int64_t GetMin() const override;
    int64_t GetMax() const override;
    int64_t GetInc() const override;
    ERepresentation GetRepresentation() const override;

// Attributes as the node map keeps them
    int64_t Value() const;
    int64_t Min() const;
    int64_t Max() const;
    int64_t Inc() const;

    void AssignValue(int64_t value);
    // Leaves the current value as it is, even below the new minimum.
    void AssignMin(int64_t minimum);
    void AssignMax(int64_t maximum);
    void AssignInc(int64_t increment);  // at least 1
    void AssignRepresentation(ERepresentation representation);

protected:
    // Decimal, hexadecimal ("0x1F") for HexNumber.
    std::string Text() const override;

// Implementation
private:
    int64_t m_Value;
    int64_t m_Min;
    int64_t m_Max;
    int64_t m_Inc;
    ERepresentation m_Representation;
};

}  // namespace GenApi
