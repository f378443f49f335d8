#pragma once

#include <GenApi/GCString.h>

namespace GenApi
{

class INode;

class INodeMap
{
public:
    // Null when the map holds no node of that name.
    virtual INode* GetNode(const GenICam::gcstring& Name) const = 0;

protected:
    virtual ~INodeMap() = default;
};

}  // namespace GenApi
