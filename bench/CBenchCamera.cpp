#include "CBenchCamera.h"

#include <cstdio>

namespace
{
std::string Numbered(const char* format, int index)
{
    char text[32];
    std::snprintf(text, sizeof(text), format, index);
    return text;
}
}  // namespace

CBenchCamera::CBenchCamera(int features) : m_features(features), m_device(&m_map, "Bench camera")
{
    GenApi::CCategoryBuilder root = m_map.AddCategory("Root");
    for (int first = 0; first < features; first += kFeaturesPerCategory)
    {
        const std::string category = Numbered("Category%05d", first / kFeaturesPerCategory);
        root.Feature(category.c_str());
        GenApi::CCategoryBuilder builder = m_map.AddCategory(category.c_str());
        builder.DisplayName(Numbered("Category %d", first / kFeaturesPerCategory).c_str());
        for (int index = first; index < first + kFeaturesPerCategory && index < features; ++index)
        {
            const std::string name = FeatureName(index);
            builder.Feature(name.c_str());
            m_map.AddInteger(name.c_str())
                .DisplayName(Numbered("Feature %d", index).c_str())
                .ToolTip("A benchmark feature.")
                .Min(0)
                .Max(1000000)
                .Value(index);
        }
    }
}

int CBenchCamera::GetFeatureCount() const
{
    return m_features;
}

int CBenchCamera::GetRowCount() const
{
    return 1 + (m_features + kFeaturesPerCategory - 1) / kFeaturesPerCategory + m_features;
}

ICameraDevice* CBenchCamera::GetDevice()
{
    return &m_device;
}

GenApi::CMemoryNodeMap& CBenchCamera::GetNodeMap()
{
    return m_map;
}

std::string CBenchCamera::FeatureName(int index)
{
    return Numbered("Feature%05d", index);
}
