#pragma once

// Part of MemoryNodeMap.h, which includes it after the map class and TNodeBuilder.
#include <GenApi/MemoryNodeMap.h>

namespace GenApi
{

class CFloatBuilder : public TNodeBuilder<CFloatBuilder>
{
public:
    using TNodeBuilder::TNodeBuilder;

    CFloatBuilder& Value(double value) { Map().SetFloat(Name(), value); return *this; }
    CFloatBuilder& Min(double minimum) { Map().SetFloatMin(Name(), minimum); return *this; }
    CFloatBuilder& Max(double maximum) { Map().SetFloatMax(Name(), maximum); return *this; }
    // Set after Value: a change of the value drops the text.
    CFloatBuilder& Text(const char* text) { Map().SetFloatText(Name(), text); return *this; }
};

}  // namespace GenApi
