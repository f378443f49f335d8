#pragma once

#include <GenApi/MemoryNodeMap.h>
#include <Tesmar/CameraDevice.h>

#include <string>

// An in-memory camera of N integer features shown as plain numbers, in categories of 50 under "Root".
class CBenchCamera
{
public:
    static constexpr int kFeaturesPerCategory = 50;

    explicit CBenchCamera(int features);
    CBenchCamera(const CBenchCamera&) = delete;
    CBenchCamera& operator=(const CBenchCamera&) = delete;

// Attributes
    int GetFeatureCount() const;
    // Rows of the built tree: the device row, one per category and one per feature.
    int GetRowCount() const;
    ICameraDevice* GetDevice();
    GenApi::CMemoryNodeMap& GetNodeMap();
    static std::string FeatureName(int index);

private:
    int m_features;
    GenApi::CMemoryNodeMap m_map;
    Tesmar::CSimpleCameraDevice m_device;
};
