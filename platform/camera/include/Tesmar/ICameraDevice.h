#pragma once

#include <Tesmar/InfoBase.h>

#include <GenApi/INodeMap.h>

// The camera SDK's device. Hosts own their devices; users of this interface never delete one.
class ICameraDevice
{
public:
    virtual Tesmar::CInfoBase* GetDeviceInfo() = 0;
    virtual bool IsOpen() const = 0;
    virtual bool IsGrabbing() const = 0;
    // Null for a device without a node map.
    virtual GenApi::INodeMap* GetNodeMap() = 0;

protected:
    virtual ~ICameraDevice() = default;
};
