/*
 * Fills an in-memory node map with a given number of features and hands it out as a camera device.
 * The constructor does all the building: it walks the features one category at a time, and
 * AddFeature either adds a plain integer or passes on to AddOfKind, which picks the kind by index.
 * Names, kinds and values depend on the index alone, so cameras of equal size and kinds start with
 * the same content.
 */
#include "CBenchCamera.h"

#include <cstdio>

namespace
{
enum EFeatureKind
{
    kPlainInteger,
    kLinearSlider,
    kLogarithmicSlider,
    kFloat,
    kEnumeration,
    kBoolean,
    kCommand,
    kString,
    kKindCount
};
// Bounds every integer feature. It has to cover the index used as the first value and the numbers
// up to 100,000 that MeasureBurst writes.
constexpr int64_t kIntegerMaximum = 1000000;

std::string Numbered(const char* format, int index)
{
    char text[32];
    std::snprintf(text, sizeof(text), format, index);
    return text;
}
}  // namespace

// m_device keeps to the order of declaration and comes after m_map, whose address it is given; it
// is also destroyed first.
CBenchCamera::CBenchCamera(int features, EKinds kinds) : m_features(features), m_device(&m_map, "Bench camera")
{
    GenApi::CCategoryBuilder root = m_map.AddCategory("Root");
    for (int first = 0; first < features; first += kFeaturesPerCategory)
    {
        const std::string category = Numbered("Category%05d", first / kFeaturesPerCategory);
        root.Feature(category.c_str());
        GenApi::CCategoryBuilder builder = m_map.AddCategory(category.c_str());
        builder.DisplayName(Numbered("Category %d", first / kFeaturesPerCategory).c_str());
        // The last category may be short: with 120 features it starts at 100 and ends at 119.
        for (int index = first; index < first + kFeaturesPerCategory && index < features; ++index)
        {
            const std::string name = FeatureName(index);
            builder.Feature(name.c_str());
            AddFeature(name, index, kinds);
            m_map.SetDisplayName(name.c_str(), Numbered("Feature %d", index).c_str());
            m_map.SetToolTip(name.c_str(), "A benchmark feature.");
        }
    }
}

int CBenchCamera::GetFeatureCount() const
{
    return m_features;
}

int CBenchCamera::GetRowCount() const
{
    return RowsFor(m_features);
}

int CBenchCamera::RowsFor(int features)
{
    // The division rounds up so that a part-filled category counts: 120 features give 1 + 169 / 50
    // + 120 = 124 rows.
    return 1 + (features + kFeaturesPerCategory - 1) / kFeaturesPerCategory + features;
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

void CBenchCamera::AddFeature(const std::string& name, int index, EKinds kinds)
{
    if (kinds == kPlainIntegers)
        m_map.AddInteger(name.c_str()).Min(0).Max(kIntegerMaximum).Value(index);
    else
        AddOfKind(name, index);
}

void CBenchCamera::AddOfKind(const std::string& name, int index)
{
    // The kinds repeat every eight features, so index 12 gives 4, an enumeration.
    switch (index % kKindCount)
    {
    case kPlainInteger:
        m_map.AddInteger(name.c_str()).Min(0).Max(kIntegerMaximum).Value(index);
        break;
    case kLinearSlider:
        m_map.AddInteger(name.c_str()).Min(0).Max(kIntegerMaximum).Value(index).Representation(GenApi::Linear);
        break;
    case kLogarithmicSlider:
        // A logarithmic scale has no zero, so the range starts at 1 and the value is moved up by
        // one: index 2 gets 3.
        m_map.AddInteger(name.c_str()).Min(1).Max(kIntegerMaximum).Value(index + 1).Representation(GenApi::Logarithmic);
        break;
    case kFloat:
        m_map.AddFloat(name.c_str()).Min(0.0).Max(1000.0).Value(index / 8.0);
        break;
    case kEnumeration:
    {
        GenApi::CEnumerationBuilder enumeration = m_map.AddEnumeration(name.c_str());
        for (int entry = 0; entry < kEntriesPerEnumeration; ++entry)
            enumeration.Entry(Numbered("Entry%d", entry).c_str(), entry, Numbered("Entry %d", entry).c_str());
        enumeration.Value(index % kEntriesPerEnumeration);
        break;
    }
    case kBoolean:
        m_map.AddBoolean(name.c_str()).Value(index % 2 == 0);
        break;
    case kCommand:
        m_map.AddCommand(name.c_str());
        break;
    default:
        m_map.AddString(name.c_str()).Value(Numbered("Text %d", index).c_str());
        break;
    }
}
