#pragma once

#include <GenApi/Types.h>

namespace GenApi
{

// Common base of every node interface; the node map owns the nodes, so callers never delete through it.
class IBase
{
public:
    virtual EAccessMode GetAccessMode() const = 0;

protected:
    virtual ~IBase() = default;
};

}  // namespace GenApi
