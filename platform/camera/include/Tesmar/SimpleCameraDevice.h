#pragma once

#include <Tesmar/ICameraDevice.h>

namespace Tesmar
{

// An open, idle device that hands out a node map it does not own (or none) and a friendly name.
class CAMERABASE_API CSimpleCameraDevice : public ICameraDevice
{
public:
    CSimpleCameraDevice(GenApi::INodeMap* map, const char* friendlyName);
    ~CSimpleCameraDevice() override;

    CSimpleCameraDevice(const CSimpleCameraDevice&) = delete;
    CSimpleCameraDevice& operator=(const CSimpleCameraDevice&) = delete;

// ICameraDevice
    CInfoBase* GetDeviceInfo() override;
    bool IsOpen() const override;
    bool IsGrabbing() const override;
    GenApi::INodeMap* GetNodeMap() override;

// Implementation
private:
    CInfoBase m_Info;
    GenApi::INodeMap* m_pNodeMap;
};

}  // namespace Tesmar
