#pragma once

// Part of MemoryNodeMap.h, which includes it after the map class and TNodeBuilder.
#include <GenApi/MemoryNodeMap.h>

namespace GenApi
{

class CStringBuilder : public TNodeBuilder<CStringBuilder>
{
public:
    using TNodeBuilder::TNodeBuilder;

    CStringBuilder& Value(const char* value) { Map().SetString(Name(), value); return *this; }
};

}  // namespace GenApi
