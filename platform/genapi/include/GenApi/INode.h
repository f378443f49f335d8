#pragma once

#include <GenApi/GCString.h>
#include <GenApi/IBase.h>

namespace GenApi
{

class CNodeCallback;

class INode : virtual public IBase
{
public:
    // Fully qualified names carry the namespace: "Std::Width".
    virtual GenICam::gcstring GetName(bool FullQualified = false) const = 0;
    virtual EVisibility GetVisibility() const = 0;
    virtual GenICam::gcstring GetToolTip() const = 0;
    virtual GenICam::gcstring GetDisplayName() const = 0;

    // The node owns the callback from this call on, also when the call raises; the handle is never 0.
    virtual CallbackHandleType RegisterCallback(CNodeCallback* pCallback) = 0;
    // Destroys the callback (once the callbacks running at the time have returned); false for a handle that
    // names no callback of this node.
    virtual bool DeregisterCallback(CallbackHandleType hCallback) = 0;
};

}  // namespace GenApi
