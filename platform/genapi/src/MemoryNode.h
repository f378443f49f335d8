#pragma once

#include "CallRecord.h"
#include "CallbackList.h"

#include <GenApi/GenApi.h>
#include <GenApi/NodeOperation.h>

#include <string>

namespace GenApi
{

class CNodeMapCore;

// What every node of the in-memory map has: the INode attributes, the callbacks, and the IValue part. The
// interface calls take the map's lock, are counted and may fail by an injected fault; the plain setters below
// are the node map's own, used with the lock held, and report a change to the map.
class CMemoryNode : public virtual INode, public virtual IValue
{
public:
    CMemoryNode(CNodeMapCore& core, const std::string& name, const std::string& displayName, EAccessMode access);
    ~CMemoryNode() override;

    CMemoryNode(const CMemoryNode&) = delete;
    CMemoryNode& operator=(const CMemoryNode&) = delete;

// IBase
    EAccessMode GetAccessMode() const override;

// INode
    GenICam::gcstring GetName(bool FullQualified) const override;
    EVisibility GetVisibility() const override;
    GenICam::gcstring GetToolTip() const override;
    GenICam::gcstring GetDisplayName() const override;
    CallbackHandleType RegisterCallback(CNodeCallback* pCallback) override;
    bool DeregisterCallback(CallbackHandleType hCallback) override;

// IValue
    INode* GetNode() const override;
    GenICam::gcstring ToString(bool Verify, bool IgnoreCache) const override;

// Attributes as the node map keeps them
    const std::string& Name() const;
    EAccessMode Access() const;
    CCallbackList& Callbacks();

    void AssignDisplayName(const std::string& text);
    void AssignToolTip(const std::string& text);
    void AssignVisibility(EVisibility visibility);
    void AssignAccess(EAccessMode access);

protected:
// Overridables
    // ToString's text; nodes with a value check that it is readable.
    virtual std::string Text() const = 0;

// Implementation
    CNodeMapCore& Core() const;
    // A call that changes the map, made inside its change: recorded and maybe failed as every call is.
    void Enter(ENodeOperation operation, const SNodeCall& call) const;

    // A setter's assignment: only a different value counts as a change.
    template <class T>
    void Store(T& field, const T& value)
    {
        if (field == value)
            return;
        field = value;
        ReportChange();
    }

    void ReportChange();

private:
    CNodeMapCore& m_Core;
    const std::string m_Name;
    std::string m_DisplayName;
    std::string m_ToolTip;
    EVisibility m_Visibility;
    EAccessMode m_Access;
    CCallbackList m_Callbacks;
};

}  // namespace GenApi
