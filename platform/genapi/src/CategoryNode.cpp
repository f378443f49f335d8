/*
 * Stores feature names and resolves them to nodes when GetFeatures is called, so a name may be
 * added before its node. A category starts read-only and its text is empty.
 */
#include "CategoryNode.h"

#include "CallGuard.h"

namespace GenApi
{

CCategoryNode::CCategoryNode(CNodeMapCore& core, const std::string& name) : CMemoryNode(core, name, name, RO)
{
}

void CCategoryNode::GetFeatures(value_vector& Features) const
{
    CCallGuard guard(Core(), Name(), ENodeOperation::GetFeatures);
    // Comes after the guard, so an injected fault leaves the caller's list untouched.
    Features.clear();
    for (CMemoryNode* feature : m_Features.Resolve(Core()))
        Features.push_back(feature);
}

void CCategoryNode::AddFeature(const std::string& name)
{
    m_Features.Append(name);
    ReportChange();
}

std::string CCategoryNode::Text() const
{
    return std::string();
}

}  // namespace GenApi
