#pragma once

#include <GenApi/MemoryNodeMap.h>
#include <Tesmar/CameraDevice.h>

#include <string>

// An in-memory camera of N features in categories of 50 under "Root": integers shown as plain numbers, or
// every kind of feature in turn (plain-number and slider integers on both scales, floats, enumerations,
// booleans, commands and strings).
class CBenchCamera
{
public:
    enum EKinds
    {
        kPlainIntegers,
        kEveryKind
    };
    static constexpr int kFeaturesPerCategory = 50;
    static constexpr int kEntriesPerEnumeration = 6;

    explicit CBenchCamera(int features, EKinds kinds = kPlainIntegers);
    CBenchCamera(const CBenchCamera&) = delete;
    CBenchCamera& operator=(const CBenchCamera&) = delete;

// Attributes
    int GetFeatureCount() const;
    // Rows of the built tree: the device row, one per category and one per feature.
    int GetRowCount() const;
    static int RowsFor(int features);
    ICameraDevice* GetDevice();
    GenApi::CMemoryNodeMap& GetNodeMap();
    static std::string FeatureName(int index);

// Implementation
private:
    void AddFeature(const std::string& name, int index, EKinds kinds);
    void AddOfKind(const std::string& name, int index);

    int m_features;
    GenApi::CMemoryNodeMap m_map;
    Tesmar::CSimpleCameraDevice m_device;
};
