#pragma once

#include <GenApi/IValue.h>
#include <GenApi/PointerVector.h>

#include <cstdint>

namespace GenApi
{

class IEnumeration : virtual public IValue
{
public:
    // Replaces the list's content with the entry nodes, in their order, available or not.
    virtual void GetEntries(node_vector& Entries) const = 0;
    virtual int64_t GetIntValue(bool Verify = false, bool IgnoreCache = false) const = 0;
    virtual void SetIntValue(int64_t Value, bool Verify = true) = 0;
};

}  // namespace GenApi
