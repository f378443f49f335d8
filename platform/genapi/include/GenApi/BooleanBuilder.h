#pragma once

// Part of MemoryNodeMap.h, which includes it after the map class and TNodeBuilder.
#include <GenApi/MemoryNodeMap.h>

namespace GenApi
{

class CBooleanBuilder : public TNodeBuilder<CBooleanBuilder>
{
public:
    using TNodeBuilder::TNodeBuilder;

    CBooleanBuilder& Value(bool value) { Map().SetBoolean(Name(), value); return *this; }
};

}  // namespace GenApi
