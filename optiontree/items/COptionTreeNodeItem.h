#pragma once

#include "COptionTreeItem.h"
#include "CRowWatch.h"

#include <GenApi/GenApi.h>

#include <memory>
#include <optional>

class COptionTreeNodeLink;

// The row side of every item editor bound to a GenApi node: the node callback, registered after the first
// refresh and removed by its handle in the destructor, its delivery on the thread that owns the tree's
// windows, and the access tests and read-only rule around each read or write. The editor keeps its own typed
// node pointer and hands it here as IValue.
class COptionTreeNodeItem : public COptionTreeItem
{
public:
    ~COptionTreeNodeItem() override;

// Attributes
    // 0 while no callback is registered.
    GenApi::CallbackHandleType GetCallbackHandle() const;

// Overridables
    // Re-reads the node; catches its own GenICam exceptions.
    virtual void RefreshFromNode() = 0;
    // A change of the node, delivered on the thread that owns the item's windows: at once when the writer
    // runs there, otherwise when that thread next pumps its messages, the changes made meanwhile folded into
    // one. Refreshes by default.
    virtual void OnNodeChanged(GenApi::INode* pNode);

protected:
    // What a fault in the writability test does to the read-only flag.
    enum class EAccessFault
    {
        KeepFlag,
        SetReadOnly
    };

    COptionTreeNodeItem();

// Overridables
    // After a refused write; refreshes and repaints the row by default.
    virtual void ShowNodeValueAgain();

// Implementation for the editors
    // Refresh, then register the callback; a registration fault is dropped. Nothing for a NULL value.
    void BindNode(GenApi::IValue* pValue);
    // Registration only, faults dropped.
    void RegisterNodeCallback(GenApi::IValue* pValue);
    // Registration only; a GenICam exception leaves the item unregistered and is passed on.
    void RegisterNodeCallbackOrThrow(GenApi::IValue* pValue);
    // The gate of the editors that refresh only for a readable node; a fault in the test is dropped.
    void RefreshIfReadable(GenApi::INode* pNode);
    // Read-only := not writable.
    void UpdateReadOnlyFromNode(GenApi::IValue* pValue, EAccessFault onFault);
    // What a row shows changed: the row window, which covers the tree window, paints the row's value anew when
    // the thread next pumps its messages. Refreshes always run on the window's thread.
    void RepaintRow() const;
    // Runs one write to the node in its protected block. A write that did not happen (write answers false) or
    // that GenApi refused shows the node's current value again, so that a row never shows a value the node did
    // not take. FALSE when code that the write ran (a node callback of the host or the camera software) deleted
    // this item: the caller must not touch it again.
    template <class TWrite>
    BOOL WriteOrShowNodeValue(TWrite write)
    {
        std::optional<CRowWatch> watch;
        if (m_pOwnerTree)
            watch.emplace(*m_pOwnerTree, this);
        bool written = false;
        try
        {
            written = write();
        }
        catch (const GenICam::GenericException&)
        {
            written = false;
        }
        if (watch && !watch->IsAlive())
            return FALSE;
        if (!written)
            ShowNodeValueAgain();
        return TRUE;
    }

private:
    // TRUE when GenApi holds no callback of this item any more. Drops every exception of the removal.
    bool DeregisterNodeCallback();

    GenApi::IValue* m_pBoundValue;
    GenApi::CallbackHandleType m_hCallback;
    UINT64 m_serial;
    std::unique_ptr<COptionTreeNodeLink> m_pLink;
};
