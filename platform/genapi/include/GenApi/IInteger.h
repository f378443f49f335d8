/*
 * Reads and writes a node's 64-bit value and reports its limits, step and representation.
 */
#pragma once

#include <GenApi/IValue.h>

#include <cstdint>

namespace GenApi
{

class IInteger : virtual public IValue
{
public:
    virtual void SetValue(int64_t Value, bool Verify = true) = 0;
    virtual int64_t GetValue(bool Verify = false, bool IgnoreCache = false) const = 0;
    virtual int64_t GetMin() const = 0;
    virtual int64_t GetMax() const = 0;
    // The step counts from the minimum: with minimum 16 and increment 16, 640 fits as 16 + 39 *
    // 16.
    virtual int64_t GetInc() const = 0;
    virtual ERepresentation GetRepresentation() const = 0;
};

}  // namespace GenApi
