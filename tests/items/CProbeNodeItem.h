#pragma once

#include "COptionTreeNodeItem.h"

// A row bound to an integer node that only counts its refreshes, exposing the binding rules that the item
// editors build on.
class CProbeNodeItem : public COptionTreeNodeItem
{
public:
    explicit CProbeNodeItem(GenApi::CIntegerPtr pNode);

// Attributes
    GenApi::IInteger* GetNode() const;
    int GetRefreshes() const;
    bool WasRegisteredAtFirstRefresh() const;

// COptionTreeNodeItem
    void RefreshFromNode() override;

    using COptionTreeNodeItem::BindNode;
    using COptionTreeNodeItem::EAccessFault;
    using COptionTreeNodeItem::RefreshIfReadable;
    using COptionTreeNodeItem::RegisterNodeCallback;
    using COptionTreeNodeItem::RegisterNodeCallbackOrThrow;
    using COptionTreeNodeItem::UpdateReadOnlyFromNode;

private:
    GenApi::CIntegerPtr m_pNode;
    int m_refreshes;
    bool m_registeredAtFirstRefresh;
};
