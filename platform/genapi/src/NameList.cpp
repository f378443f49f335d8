/*
 * Turns the stored names into node pointers afresh on each call, one per name in appended order,
 * repeats included.
 */
#include "NameList.h"

#include "NodeMapCore.h"

namespace GenApi
{

std::vector<CMemoryNode*> CNameList::Resolve(const CNodeMapCore& core) const
{
    std::vector<CMemoryNode*> nodes;
    nodes.reserve(m_Names.size());
    for (const std::string& name : m_Names)
        nodes.push_back(core.Find(name));
    return nodes;
}

void CNameList::Append(const std::string& name)
{
    m_Names.push_back(name);
}

}  // namespace GenApi
