/*
 * Retries a refused call from the thread's message loop. Post makes the window on first use and
 * starts its timer; WindowProc finds the object through the window's user data and passes the tick
 * to OnTimer, which runs the call and posts again while the answer is FALSE. The objects share one
 * window class, whose user count is kept under a lock.
 */
#include "CMessageLoopRetry.h"

#include <utility>

namespace
{

const wchar_t kWindowClassName[] = L"KdGenICamConfigMessageLoopRetry";

}  // namespace

std::mutex CMessageLoopRetry::s_classLock;
LONG CMessageLoopRetry::s_classUsers = 0;

CMessageLoopRetry::CMessageLoopRetry(TryRun tryRun) : m_tryRun(std::move(tryRun)), m_hWnd(nullptr), m_pending(FALSE)
{
}

CMessageLoopRetry::~CMessageLoopRetry()
{
    // The window goes before its class user is given back, since a class with a live window cannot
    // be unregistered. DestroyWindow works only on the thread that made the window.
    if (m_hWnd)
    {
        ::DestroyWindow(m_hWnd);
        ReleaseWindowClass();
    }
}

BOOL CMessageLoopRetry::Post()
{
    if (!EnsureWindow())
        return FALSE;
    m_pending = TRUE;
    ::SetTimer(m_hWnd, kTimerId, kRetryMilliseconds, nullptr);
    return TRUE;
}

void CMessageLoopRetry::Cancel()
{
    m_pending = FALSE;
    if (m_hWnd)
        ::KillTimer(m_hWnd, kTimerId);
}

void CMessageLoopRetry::OnTimer()
{
    // Read before Cancel clears it. A tick already queued when Cancel killed the timer finds FALSE
    // here and runs nothing. The timer is stopped before the call, so a message loop inside the
    // call gets no new ticks from it.
    const BOOL pending = m_pending;
    Cancel();
    if (!pending)
        return;
    // A copy: a call that answers TRUE may have destroyed this object, its own function included, and nothing
    // here touches it then. A call that posts again itself stays posted.
    const TryRun run = m_tryRun;
    if (!run() && !m_pending)
        Post();
}

LRESULT CALLBACK CMessageLoopRetry::WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER && wParam == kTimerId)
    {
        auto* self = reinterpret_cast<CMessageLoopRetry*>(::GetWindowLongPtrW(hWnd, GWLP_USERDATA));
        if (self)
            self->OnTimer();
        return 0;
    }
    return ::DefWindowProcW(hWnd, message, wParam, lParam);
}

HINSTANCE CMessageLoopRetry::ModuleInstance()
{
    // The class is registered under the module that holds this code, which may be a DLL; the flag
    // leaves its reference count alone, so no FreeLibrary is due.
    HMODULE module = nullptr;
    ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         reinterpret_cast<LPCWSTR>(&CMessageLoopRetry::WindowProc), &module);
    return module;
}

BOOL CMessageLoopRetry::AcquireWindowClass()
{
    const std::lock_guard<std::mutex> lock(s_classLock);
    if (s_classUsers == 0)
    {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = &CMessageLoopRetry::WindowProc;
        wc.hInstance = ModuleInstance();
        wc.lpszClassName = kWindowClassName;
        if (!::RegisterClassW(&wc) && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
            return FALSE;
    }
    ++s_classUsers;
    return TRUE;
}

void CMessageLoopRetry::ReleaseWindowClass()
{
    const std::lock_guard<std::mutex> lock(s_classLock);
    if (--s_classUsers == 0)
        ::UnregisterClassW(kWindowClassName, ModuleInstance());
}

BOOL CMessageLoopRetry::EnsureWindow()
{
    if (m_hWnd)
        return TRUE;
    if (!AcquireWindowClass())
        return FALSE;
    m_hWnd = ::CreateWindowExW(0, kWindowClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, ModuleInstance(),
                               nullptr);
    if (!m_hWnd)
    {
        // Gives back the user counted by AcquireWindowClass, as the destructor does so only when a
        // window exists.
        ReleaseWindowClass();
        return FALSE;
    }
    ::SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    return TRUE;
}
