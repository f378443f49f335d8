#pragma once

#include <GenApi/GenApi.h>

#include <windows.h>

// What an item's registered node callback calls. It names the item only by its serial in the refresh
// marshaller, so a callback that GenApi still runs after the item is gone (its deregistration failed) finds
// no item and does nothing.
class COptionTreeNodeLink
{
public:
    explicit COptionTreeNodeLink(UINT64 serial);
    COptionTreeNodeLink(const COptionTreeNodeLink&) = delete;
    COptionTreeNodeLink& operator=(const COptionTreeNodeLink&) = delete;

// Operations
    // The target of the item's Member_NodeCallback; runs on the writing thread inside the node map's lock.
    void OnNodeCallback(GenApi::INode* pNode);

// Implementation
private:
    const UINT64 m_serial;
};
