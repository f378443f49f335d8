#pragma once

// Part of MemoryNodeMap.h, which includes it after the map class and TNodeBuilder.
#include <GenApi/MemoryNodeMap.h>

#include <initializer_list>

namespace GenApi
{

class CCategoryBuilder : public TNodeBuilder<CCategoryBuilder>
{
public:
    using TNodeBuilder::TNodeBuilder;

    CCategoryBuilder& Feature(const char* name) { Map().AddFeature(Name(), name); return *this; }

    CCategoryBuilder& Features(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            Feature(name);
        return *this;
    }
};

}  // namespace GenApi
