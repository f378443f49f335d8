#pragma once

#include <GenApi/Types.h>

namespace GenApi
{

class INode;

// A callback that a node runs after it changed. Once registered it belongs to the node, which frees it with
// Destroy, so the module that created the object also deletes it.
class CNodeCallback
{
public:
    CNodeCallback(INode* pNode, ECallbackType CallbackType) : m_pNode(pNode), m_CallbackType(CallbackType) {}
    virtual ~CNodeCallback() = default;

    CNodeCallback(const CNodeCallback&) = delete;
    CNodeCallback& operator=(const CNodeCallback&) = delete;

// Attributes
    INode* GetNode() const { return m_pNode; }
    ECallbackType GetCallbackType() const { return m_CallbackType; }

// Overridables
    // The node map calls every callback once per change for each callback type.
    virtual void operator()(ECallbackType CallbackType) const = 0;
    virtual void Destroy() = 0;

protected:
    INode* m_pNode;
    ECallbackType m_CallbackType;
};

}  // namespace GenApi
