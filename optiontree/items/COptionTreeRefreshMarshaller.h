#pragma once

#include <GenApi/GenApi.h>

#include <windows.h>

#include <cstddef>
#include <map>
#include <mutex>
#include <vector>

class COptionTreeNodeItem;

// Brings node changes to the thread that owns an item's windows. GenApi runs an item's callback on whatever
// thread wrote the node, while that thread holds the node map's lock; touching windows from there could
// deadlock against the user-interface thread. A change on the item's own thread is delivered at once, so a
// write still refreshes the rows it affects before it returns. A change on any other thread marks the item
// pending, and the item's thread refreshes every pending item when it pumps its messages: a burst of changes
// folds into one refresh per item, which reads the node's latest value. Each thread has one message-only
// window that gets at most one drain message at a time; a timer of that window, set on its own thread, drains
// whatever a refused post or a drain message lost in a host's message loop left pending. Items are named by
// serial, so a change for an item deleted meanwhile finds nothing.
class COptionTreeRefreshMarshaller
{
public:
    COptionTreeRefreshMarshaller(const COptionTreeRefreshMarshaller&) = delete;
    COptionTreeRefreshMarshaller& operator=(const COptionTreeRefreshMarshaller&) = delete;

// Attributes
    // The items, of every thread, whose change waits for their thread to pump.
    static size_t GetPendingCount();

// Operations
    // On the item's own thread, before its callback is registered. Returns the item's serial, or 0 when no
    // window could be made for the thread, in which case the item registers no callback.
    static UINT64 Register(COptionTreeNodeItem* pItem, GenApi::INode* pNode);
    // On the item's own thread; later deliveries for the serial do nothing. 0 is ignored.
    static void Unregister(UINT64 serial);
    // From the node callback, on any thread.
    static void Deliver(UINT64 serial);

// Implementation
private:
    struct Registration
    {
        COptionTreeNodeItem* pItem;
        GenApi::INode* pNode;
        DWORD threadId;
        bool pending;
    };
    struct ThreadWindow
    {
        HWND hwnd;
        int registrations;
        bool drainPosted;             // a drain message is queued and not yet handled
        UINT64 posts;                 // drain messages posted so far
        std::vector<UINT64> pending;  // in the order the items became pending; may name removed items
    };

    static constexpr UINT kDrainMessage = WM_APP + 1;
    static constexpr UINT_PTR kFallbackTimerId = 1;
    static constexpr UINT kFallbackPeriodMs = 250;

    COptionTreeRefreshMarshaller();
    static COptionTreeRefreshMarshaller& Instance();
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    UINT64 Add(COptionTreeNodeItem* pItem, GenApi::INode* pNode);
    void Remove(UINT64 serial);
    void Dispatch(UINT64 serial);
    void MarkPending(UINT64 serial, Registration& registration);
    std::vector<UINT64> TakePending(bool drainMessage);
    void OnFallbackTimer(HWND hwnd);
    UINT64 PostsOfThisThread() const;
    void ForgetLostDrain(UINT64 postsBefore);
    void Drain(bool drainMessage);
    bool TakeDue(UINT64 serial, Registration& target);
    HWND AcquireThreadWindow(DWORD threadId);
    void ReleaseThreadWindow(DWORD threadId);
    bool EnsureWindowClass();

    mutable std::mutex m_lock;
    std::map<UINT64, Registration> m_registrations;
    std::map<DWORD, ThreadWindow> m_windows;
    size_t m_pendingCount;
    UINT64 m_nextSerial;
    HINSTANCE m_hInstance;
    ATOM m_windowClass;
};
