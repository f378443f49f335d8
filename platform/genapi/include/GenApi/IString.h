/*
 * Reads a node's text value; the interface offers no way to write it.
 */
#pragma once

#include <GenApi/IValue.h>

namespace GenApi
{

class IString : virtual public IValue
{
public:
    virtual GenICam::gcstring GetValue(bool Verify = false, bool IgnoreCache = false) const = 0;
};

}  // namespace GenApi
