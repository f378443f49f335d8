/*
 * Reads and writes a node's double value and reports its limits; unlike the integer interface it
 * has no increment.
 */
#pragma once

#include <GenApi/IValue.h>

namespace GenApi
{

class IFloat : virtual public IValue
{
public:
    virtual void SetValue(double Value, bool Verify = true) = 0;
    virtual double GetValue(bool Verify = false, bool IgnoreCache = false) const = 0;
    virtual double GetMin() const = 0;
    virtual double GetMax() const = 0;
};

}  // namespace GenApi
