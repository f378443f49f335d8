#pragma once

#include <Tesmar/CameraBaseDll.h>

#include <GenApi/GCString.h>

namespace Tesmar
{

// What a device tells about itself.
class CAMERABASE_API CInfoBase
{
public:
    explicit CInfoBase(const char* friendlyName);
    virtual ~CInfoBase();

// Attributes
    GenICam::gcstring GetFriendlyName() const;

// Implementation
private:
    GenICam::gcstring m_FriendlyName;
};

}  // namespace Tesmar
