#pragma once

#include "MemoryNode.h"

namespace GenApi
{

class CStringNode : public CMemoryNode, public virtual IString
{
public:
    CStringNode(CNodeMapCore& core, const std::string& name);

// IString
    GenICam::gcstring GetValue(bool Verify, bool IgnoreCache) const override;

// Attributes as the node map keeps them
    const std::string& Value() const;
    void AssignValue(const std::string& value);

protected:
    std::string Text() const override;

// Implementation
private:
    std::string m_Value;
};

}  // namespace GenApi
