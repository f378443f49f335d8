#include "COptionTreeRefreshMarshaller.h"

#include "COptionTreeNodeItem.h"

namespace
{
const wchar_t kWindowClassName[] = L"KdOptionTreeRefreshMarshaller";
}

COptionTreeRefreshMarshaller::COptionTreeRefreshMarshaller() : m_nextSerial(1), m_hInstance(nullptr), m_windowClass(0)
{
    // The class belongs to the module that holds this code, which may be a DLL.
    ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         reinterpret_cast<LPCWSTR>(&COptionTreeRefreshMarshaller::WindowProc), &m_hInstance);
}

COptionTreeRefreshMarshaller& COptionTreeRefreshMarshaller::Instance()
{
    static COptionTreeRefreshMarshaller instance;
    return instance;
}

UINT64 COptionTreeRefreshMarshaller::Register(COptionTreeNodeItem* pItem, GenApi::INode* pNode)
{
    return Instance().Add(pItem, pNode);
}

void COptionTreeRefreshMarshaller::Unregister(UINT64 serial)
{
    if (serial != 0)
        Instance().Remove(serial);
}

void COptionTreeRefreshMarshaller::Deliver(UINT64 serial)
{
    Instance().Dispatch(serial);
}

UINT64 COptionTreeRefreshMarshaller::Add(COptionTreeNodeItem* pItem, GenApi::INode* pNode)
{
    std::lock_guard<std::mutex> guard(m_lock);
    const DWORD threadId = ::GetCurrentThreadId();
    if (!AcquireThreadWindow(threadId))
        return 0;
    const UINT64 serial = m_nextSerial++;
    m_registrations[serial] = Registration{pItem, pNode, threadId};
    return serial;
}

void COptionTreeRefreshMarshaller::Remove(UINT64 serial)
{
    std::lock_guard<std::mutex> guard(m_lock);
    const auto found = m_registrations.find(serial);
    if (found == m_registrations.end())
        return;
    const DWORD threadId = found->second.threadId;
    m_registrations.erase(found);
    ReleaseThreadWindow(threadId);
}

void COptionTreeRefreshMarshaller::Dispatch(UINT64 serial)
{
    Registration target{};
    {
        std::lock_guard<std::mutex> guard(m_lock);
        const auto found = m_registrations.find(serial);
        if (found == m_registrations.end())
            return;
        target = found->second;
        if (target.threadId != ::GetCurrentThreadId())
        {
            // Posting never waits for the other thread, so the writer keeps its lock only briefly.
            const auto window = m_windows.find(target.threadId);
            if (window != m_windows.end())
                ::PostMessageW(window->second.hwnd, kDeliverMessage, 0, static_cast<LPARAM>(serial));
            return;
        }
    }
    // Outside the lock: the refresh may register or remove other items.
    target.pItem->OnNodeChanged(target.pNode);
}

LRESULT CALLBACK COptionTreeRefreshMarshaller::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != kDeliverMessage)
        return ::DefWindowProcW(hwnd, message, wParam, lParam);
    Instance().Dispatch(static_cast<UINT64>(lParam));
    return 0;
}

HWND COptionTreeRefreshMarshaller::AcquireThreadWindow(DWORD threadId)
{
    const auto found = m_windows.find(threadId);
    if (found != m_windows.end())
    {
        ++found->second.registrations;
        return found->second.hwnd;
    }
    if (!EnsureWindowClass())
        return nullptr;
    const HWND hwnd = ::CreateWindowExW(0, kWindowClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, m_hInstance,
                                        nullptr);
    if (hwnd)
        m_windows[threadId] = ThreadWindow{hwnd, 1};
    return hwnd;
}

void COptionTreeRefreshMarshaller::ReleaseThreadWindow(DWORD threadId)
{
    const auto found = m_windows.find(threadId);
    if (found == m_windows.end() || --found->second.registrations > 0)
        return;
    // Changes still queued for the window are dropped with it.
    ::DestroyWindow(found->second.hwnd);
    m_windows.erase(found);
    // A DLL's window classes outlive it unless it removes them.
    if (m_windows.empty() && ::UnregisterClassW(kWindowClassName, m_hInstance))
        m_windowClass = 0;
}

bool COptionTreeRefreshMarshaller::EnsureWindowClass()
{
    if (m_windowClass != 0)
        return true;
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = &COptionTreeRefreshMarshaller::WindowProc;
    windowClass.hInstance = m_hInstance;
    windowClass.lpszClassName = kWindowClassName;
    m_windowClass = ::RegisterClassExW(&windowClass);
    return m_windowClass != 0;
}
