#pragma once

#include <GenApi/IValue.h>

#include <cstdint>

namespace GenApi
{

// An entry of an enumeration: a node of its own with name, display name and access mode.
class IEnumEntry : virtual public IValue
{
public:
    virtual int64_t GetValue() const = 0;
};

}  // namespace GenApi
