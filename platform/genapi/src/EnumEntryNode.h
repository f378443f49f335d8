#pragma once

#include "MemoryNode.h"

namespace GenApi
{

class CEnumEntryNode : public CMemoryNode, public virtual IEnumEntry
{
public:
    CEnumEntryNode(CNodeMapCore& core, const std::string& name, const std::string& symbolic, int64_t value);

// IEnumEntry
    int64_t GetValue() const override;

// Attributes as the node map keeps them
    const std::string& Symbolic() const;
    int64_t Value() const;

protected:
    // The symbolic name.
    std::string Text() const override;

// Implementation
private:
    const std::string m_Symbolic;
    const int64_t m_Value;
};

}  // namespace GenApi
