#pragma once

#include <string>
#include <vector>

namespace GenApi
{

class CMemoryNode;
class CNodeMapCore;

// An ordered list of node names (a category's features, an enumeration's entries), looked up when read so that
// nodes may be added in any order; a name of no node gives a null entry.
class CNameList
{
public:
// Attributes
    std::vector<CMemoryNode*> Resolve(const CNodeMapCore& core) const;

// Operations
    void Append(const std::string& name);

// Implementation
private:
    std::vector<std::string> m_Names;
};

}  // namespace GenApi
