/*
 * Declares a node that groups other nodes: it keeps a list of names, not pointers, which
 * AddFeature extends and GetFeatures reports from.
 */
#pragma once

#include "MemoryNode.h"
#include "NameList.h"

namespace GenApi
{

class CCategoryNode : public CMemoryNode, public virtual ICategory
{
public:
    CCategoryNode(CNodeMapCore& core, const std::string& name);

// ICategory
    void GetFeatures(value_vector& Features) const override;

// Operations
    void AddFeature(const std::string& name);

protected:
    std::string Text() const override;

// Implementation
private:
    CNameList m_Features;
};

}  // namespace GenApi
