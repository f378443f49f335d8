/*
 * Chains integer attributes onto a node of the map. There is no final build step: each setter goes
 * to the map by node name and returns this builder, so the map must outlive it.
 */
#pragma once

// Part of MemoryNodeMap.h, which includes it after the map class and TNodeBuilder.
#include <GenApi/MemoryNodeMap.h>

namespace GenApi
{

class CIntegerBuilder : public TNodeBuilder<CIntegerBuilder>
{
public:
    using TNodeBuilder::TNodeBuilder;

    // Not checked against the limits, so it may come before Min, Max or Inc in a chain.
    CIntegerBuilder& Value(int64_t value) { Map().SetInteger(Name(), value); return *this; }
    CIntegerBuilder& Min(int64_t minimum) { Map().SetIntegerMin(Name(), minimum); return *this; }
    CIntegerBuilder& Max(int64_t maximum) { Map().SetIntegerMax(Name(), maximum); return *this; }
    CIntegerBuilder& Inc(int64_t increment) { Map().SetIntegerInc(Name(), increment); return *this; }

    CIntegerBuilder& Representation(ERepresentation representation)
    {
        Map().SetRepresentation(Name(), representation);
        return *this;
    }
};

}  // namespace GenApi
