#pragma once

#include "MemoryNode.h"

namespace GenApi
{

class CBooleanNode : public CMemoryNode, public virtual IBoolean
{
public:
    CBooleanNode(CNodeMapCore& core, const std::string& name);

// IBoolean
    void SetValue(bool Value, bool Verify) override;
    bool GetValue(bool Verify, bool IgnoreCache) const override;

// Attributes as the node map keeps them
    bool Value() const;
    void AssignValue(bool value);

protected:
    // "true" or "false".
    std::string Text() const override;

// Implementation
private:
    bool m_Value;
};

}  // namespace GenApi
