/*
 * Lets code read a node as text whatever its value type, and reach the node behind the value.
 */
#pragma once

#include <GenApi/GCString.h>
#include <GenApi/IBase.h>

namespace GenApi
{

class INode;

class IValue : virtual public IBase
{
public:
    virtual INode* GetNode() const = 0;
    virtual GenICam::gcstring ToString(bool Verify = false, bool IgnoreCache = false) const = 0;
};

}  // namespace GenApi
