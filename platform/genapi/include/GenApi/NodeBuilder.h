#pragma once

// Part of MemoryNodeMap.h, which includes it after the map class.
#include <GenApi/MemoryNodeMap.h>

#include <utility>

namespace GenApi
{

// Fluent setters shared by every node type; each one sets the attribute in the map at once.
template <class Derived>
class TNodeBuilder
{
public:
    TNodeBuilder(CMemoryNodeMap& map, const GenICam::gcstring& name) : m_Map(map), m_Name(name) {}

// Attributes
    const GenICam::gcstring& Name() const { return m_Name; }

// Operations
    Derived& DisplayName(const char* text) { m_Map.SetDisplayName(m_Name, text); return Self(); }
    Derived& ToolTip(const char* text) { m_Map.SetToolTip(m_Name, text); return Self(); }
    Derived& Visibility(EVisibility visibility) { m_Map.SetVisibility(m_Name, visibility); return Self(); }
    Derived& AccessMode(EAccessMode mode) { m_Map.SetAccessMode(m_Name, mode); return Self(); }
    Derived& OnWrite(CMemoryNodeMap::WriteAction action) { m_Map.OnWrite(m_Name, std::move(action)); return Self(); }

protected:
    CMemoryNodeMap& Map() const { return m_Map; }
    Derived& Self() { return static_cast<Derived&>(*this); }

// Implementation
private:
    CMemoryNodeMap& m_Map;
    GenICam::gcstring m_Name;
};

// Commands and enumeration entries have no setters beyond the shared ones.
class CNodeBuilder : public TNodeBuilder<CNodeBuilder>
{
public:
    using TNodeBuilder::TNodeBuilder;
};

}  // namespace GenApi
