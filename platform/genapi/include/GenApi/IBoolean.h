/*
 * Gives typed access to a true/false node; writes ask for verification by default, reads do not.
 */
#pragma once

#include <GenApi/IValue.h>

namespace GenApi
{

class IBoolean : virtual public IValue
{
public:
    virtual void SetValue(bool Value, bool Verify = true) = 0;
    virtual bool GetValue(bool Verify = false, bool IgnoreCache = false) const = 0;
};

}  // namespace GenApi
