#pragma once

#include <GenApi/GenApi.h>

#include <windows.h>

#include <map>
#include <mutex>

class COptionTreeNodeItem;

// Brings node changes to the thread that owns an item's windows. GenApi runs an item's callback on whatever
// thread wrote the node, while that thread holds the node map's lock; touching windows from there could
// deadlock against the user-interface thread. A change on the item's own thread is delivered at once, so a
// write still refreshes the rows it affects before it returns; a change on any other thread is posted to a
// message-only window of the item's thread and delivered when that thread pumps its messages, if the item
// is still registered then.
class COptionTreeRefreshMarshaller
{
public:
    COptionTreeRefreshMarshaller(const COptionTreeRefreshMarshaller&) = delete;
    COptionTreeRefreshMarshaller& operator=(const COptionTreeRefreshMarshaller&) = delete;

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
    };
    struct ThreadWindow
    {
        HWND hwnd;
        int registrations;
    };

    static constexpr UINT kDeliverMessage = WM_APP + 1;

    COptionTreeRefreshMarshaller();
    static COptionTreeRefreshMarshaller& Instance();
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    UINT64 Add(COptionTreeNodeItem* pItem, GenApi::INode* pNode);
    void Remove(UINT64 serial);
    void Dispatch(UINT64 serial);
    HWND AcquireThreadWindow(DWORD threadId);
    void ReleaseThreadWindow(DWORD threadId);
    bool EnsureWindowClass();

    std::mutex m_lock;
    std::map<UINT64, Registration> m_registrations;
    std::map<DWORD, ThreadWindow> m_windows;
    UINT64 m_nextSerial;
    HINSTANCE m_hInstance;
    ATOM m_windowClass;
};
