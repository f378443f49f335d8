/*
 * Answers device queries with constant states and with the name and node map given at
 * construction.
 */
#include <Tesmar/SimpleCameraDevice.h>

namespace Tesmar
{

CSimpleCameraDevice::CSimpleCameraDevice(GenApi::INodeMap* map, const char* friendlyName)
    : m_Info(friendlyName), m_pNodeMap(map)
{
}

CSimpleCameraDevice::~CSimpleCameraDevice() = default;

CInfoBase* CSimpleCameraDevice::GetDeviceInfo()
{
    // Points into this object, so callers must not use it after the device is destroyed.
    return &m_Info;
}

bool CSimpleCameraDevice::IsOpen() const
{
    return true;
}

bool CSimpleCameraDevice::IsGrabbing() const
{
    return false;
}

GenApi::INodeMap* CSimpleCameraDevice::GetNodeMap()
{
    return m_pNodeMap;
}

}  // namespace Tesmar
