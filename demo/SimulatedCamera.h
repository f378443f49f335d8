#pragma once

#include <GenApi/MemoryNodeMap.h>
#include <Tesmar/CameraDevice.h>

// A typical machine-vision camera held in memory, with the standard feature names: a "Root" category with the
// device, image format, acquisition, analog and trigger categories, features of every type, visibility and
// access mode, and the dependencies of a real device (binning, image size and offset limit each other, size and
// pixel format set the payload size, automatic exposure and gain lock their values, acquisition locks the image
// format, the frame count is set in multi-frame mode, the software trigger exists only in trigger mode). It
// starts with a region of interest inside the sensor, so that every feature a user can edit accepts values
// around its own.
class CSimulatedCamera
{
public:
    CSimulatedCamera();

    CSimulatedCamera(const CSimulatedCamera&) = delete;
    CSimulatedCamera& operator=(const CSimulatedCamera&) = delete;

// Attributes
    ICameraDevice* GetDevice();
    GenApi::CMemoryNodeMap& GetNodeMap();

// Implementation
private:
    void AddRoot();
    void AddDeviceControl();
    void AddImageFormatControl();
    void AddAcquisitionControl();
    void AddAnalogControl();
    void AddTriggerControl();

    GenApi::CMemoryNodeMap m_NodeMap;  // before the device, which points to it
    Tesmar::CSimpleCameraDevice m_Device;
};
