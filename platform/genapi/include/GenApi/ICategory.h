#pragma once

#include <GenApi/IValue.h>
#include <GenApi/PointerVector.h>

namespace GenApi
{

class ICategory : virtual public IValue
{
public:
    // Replaces the list's content with the category's features, in their order.
    virtual void GetFeatures(value_vector& Features) const = 0;
};

}  // namespace GenApi
