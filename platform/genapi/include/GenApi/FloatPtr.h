#pragma once

#include <GenApi/IFloat.h>
#include <GenApi/Pointer.h>

namespace GenApi
{

// The smart pointer to IFloat. A CPointer<IFloat> converts to it as a plain copy, empty or not.
class CFloatPtr : public CPointer<IFloat>
{
public:
    CFloatPtr() noexcept = default;
    CFloatPtr(IFloat* pT) noexcept : CPointer<IFloat>(pT) {}

    template <class U>
    CFloatPtr(U* pU) : CPointer<IFloat>(pU)
    {
    }

    template <class U>
    CFloatPtr(const CPointer<U>& other) : CPointer<IFloat>(other)
    {
    }
};

}  // namespace GenApi
