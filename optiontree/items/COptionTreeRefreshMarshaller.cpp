#include "COptionTreeRefreshMarshaller.h"

#include "COptionTreeNodeItem.h"

namespace
{
const wchar_t kWindowClassName[] = L"KdOptionTreeRefreshMarshaller";
}

COptionTreeRefreshMarshaller::COptionTreeRefreshMarshaller()
    : m_pendingCount(0), m_nextSerial(1), m_hInstance(nullptr), m_windowClass(0)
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

size_t COptionTreeRefreshMarshaller::GetPendingCount()
{
    const COptionTreeRefreshMarshaller& instance = Instance();
    std::lock_guard<std::mutex> guard(instance.m_lock);
    return instance.m_pendingCount;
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
    m_registrations[serial] = Registration{pItem, pNode, threadId, false};
    return serial;
}

void COptionTreeRefreshMarshaller::Remove(UINT64 serial)
{
    std::lock_guard<std::mutex> guard(m_lock);
    const auto found = m_registrations.find(serial);
    if (found == m_registrations.end())
        return;
    const DWORD threadId = found->second.threadId;
    if (found->second.pending)
        --m_pendingCount;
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
        if (found->second.threadId != ::GetCurrentThreadId())
        {
            MarkPending(serial, found->second);
            return;
        }
        target = found->second;
    }
    // Outside the lock: the refresh may register or remove other items.
    target.pItem->OnNodeChanged(target.pNode);
}

void COptionTreeRefreshMarshaller::MarkPending(UINT64 serial, Registration& registration)
{
    // A change of an item already pending folds into the refresh that waits: that one reads the node anew.
    if (registration.pending)
        return;
    const auto window = m_windows.find(registration.threadId);
    if (window == m_windows.end())
        return;
    registration.pending = true;
    ++m_pendingCount;
    ThreadWindow& thread = window->second;
    thread.pending.push_back(serial);
    // Posting never waits for the other thread, so the writer keeps its locks only briefly. A refused post
    // is tried again at the next change, and the timer drains what waits meanwhile.
    if (thread.drainPosted)
        return;
    thread.drainPosted = ::PostMessageW(thread.hwnd, kDrainMessage, 0, 0) != FALSE;
    ++thread.posts;
}

LRESULT CALLBACK COptionTreeRefreshMarshaller::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kDrainMessage)
    {
        Instance().Drain(true);
        return 0;
    }
    if (message == WM_TIMER && wParam == kFallbackTimerId)
    {
        Instance().OnFallbackTimer(hwnd);
        return 0;
    }
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

void COptionTreeRefreshMarshaller::OnFallbackTimer(HWND hwnd)
{
    // A drain message that a host's message loop took without dispatching it would otherwise be waited for
    // for good. Peeked outside the lock, since peeking may run messages sent from other threads; a post
    // counted after the first look may not have been queued in time for the peek, so it is not forgotten.
    const UINT64 postsBefore = PostsOfThisThread();
    MSG message;
    if (!::PeekMessageW(&message, hwnd, kDrainMessage, kDrainMessage, PM_NOREMOVE | PM_QS_POSTMESSAGE))
        ForgetLostDrain(postsBefore);
    Drain(false);
}

UINT64 COptionTreeRefreshMarshaller::PostsOfThisThread() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    const auto window = m_windows.find(::GetCurrentThreadId());
    return window == m_windows.end() ? 0 : window->second.posts;
}

void COptionTreeRefreshMarshaller::ForgetLostDrain(UINT64 postsBefore)
{
    std::lock_guard<std::mutex> guard(m_lock);
    const auto window = m_windows.find(::GetCurrentThreadId());
    if (window != m_windows.end() && window->second.posts == postsBefore)
        window->second.drainPosted = false;
}

void COptionTreeRefreshMarshaller::Drain(bool drainMessage)
{
    for (const UINT64 serial : TakePending(drainMessage))
    {
        Registration target{};
        if (TakeDue(serial, target))
            target.pItem->OnNodeChanged(target.pNode);
    }
}

std::vector<UINT64> COptionTreeRefreshMarshaller::TakePending(bool drainMessage)
{
    std::vector<UINT64> serials;
    std::lock_guard<std::mutex> guard(m_lock);
    const auto window = m_windows.find(::GetCurrentThreadId());
    if (window == m_windows.end())
        return serials;
    // Only the handled drain message makes room for the next one, so that at most one is ever queued.
    if (drainMessage)
        window->second.drainPosted = false;
    serials.swap(window->second.pending);
    return serials;
}

bool COptionTreeRefreshMarshaller::TakeDue(UINT64 serial, Registration& target)
{
    std::lock_guard<std::mutex> guard(m_lock);
    const auto found = m_registrations.find(serial);
    if (found == m_registrations.end() || !found->second.pending)
        return false;
    // Cleared before the refresh reads the node, so that a change during the read is delivered again.
    found->second.pending = false;
    --m_pendingCount;
    target = found->second;
    return true;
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
    if (!hwnd)
        return nullptr;
    // Set here, on the window's own thread: no other thread could set it.
    ::SetTimer(hwnd, kFallbackTimerId, kFallbackPeriodMs, nullptr);
    m_windows[threadId] = ThreadWindow{hwnd, 1, false, 0, {}};
    return hwnd;
}

void COptionTreeRefreshMarshaller::ReleaseThreadWindow(DWORD threadId)
{
    const auto found = m_windows.find(threadId);
    if (found == m_windows.end() || --found->second.registrations > 0)
        return;
    // Its items are all gone, and with them every change still waiting.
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
