#pragma once

// Part of MemoryNodeMap.h, which includes it after the map class and TNodeBuilder.
#include <GenApi/MemoryNodeMap.h>

namespace GenApi
{

class CEnumerationBuilder : public TNodeBuilder<CEnumerationBuilder>
{
public:
    using TNodeBuilder::TNodeBuilder;

    // An entry with the default attributes (RO, display name = symbolic unless given).
    CEnumerationBuilder& Entry(const char* symbolic, int64_t value, const char* displayName = nullptr)
    {
        CNodeBuilder entry = Map().AddEnumEntry(Name(), symbolic, value);
        if (displayName)
            entry.DisplayName(displayName);
        return *this;
    }

    CEnumerationBuilder& Value(int64_t value) { Map().SetEnumeration(Name(), value); return *this; }
};

}  // namespace GenApi
