#pragma once

#include "MemoryNode.h"
#include "NameList.h"

namespace GenApi
{

class CEnumEntryNode;

class CEnumerationNode : public CMemoryNode, public virtual IEnumeration
{
public:
    CEnumerationNode(CNodeMapCore& core, const std::string& name);

// IEnumeration
    void GetEntries(node_vector& Entries) const override;
    int64_t GetIntValue(bool Verify, bool IgnoreCache) const override;
    void SetIntValue(int64_t Value, bool Verify) override;

// Attributes as the node map keeps them
    int64_t Value() const;
    // The first listed entry node with that value, available or not; null when there is none.
    const CEnumEntryNode* EntryWithValue(int64_t value) const;

    void AssignValue(int64_t value);
    void AddEntry(const std::string& name);

protected:
    // The symbolic name of the current entry; the number when no entry has the value.
    std::string Text() const override;

// Implementation
private:
    int64_t m_Value;
    CNameList m_Entries;
};

}  // namespace GenApi
