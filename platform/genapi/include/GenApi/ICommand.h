/*
 * Runs a node's action; the interface adds no typed value to read.
 */
#pragma once

#include <GenApi/IValue.h>

namespace GenApi
{

class ICommand : virtual public IValue
{
public:
    virtual void Execute(bool Verify = true) = 0;
};

}  // namespace GenApi
