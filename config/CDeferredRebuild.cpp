#include "CDeferredRebuild.h"

#include <utility>

namespace
{

const wchar_t kWindowClassName[] = L"KdGenICamConfigDeferredRebuild";

}  // namespace

LONG CDeferredRebuild::s_classUsers = 0;

CDeferredRebuild::CDeferredRebuild(TryRun tryRun)
    : m_tryRun(std::move(tryRun)), m_hWnd(nullptr), m_pending(FALSE), m_pDevice(nullptr)
{
}

CDeferredRebuild::~CDeferredRebuild()
{
    if (m_hWnd)
    {
        ::DestroyWindow(m_hWnd);
        ReleaseWindowClass();
    }
}

void CDeferredRebuild::Post(ICameraDevice* device)
{
    if (!EnsureWindow())
        return;
    m_pDevice = device;
    m_pending = TRUE;
    ::SetTimer(m_hWnd, kTimerId, kRetryMilliseconds, nullptr);
}

void CDeferredRebuild::Cancel()
{
    m_pending = FALSE;
    m_pDevice = nullptr;
    if (m_hWnd)
        ::KillTimer(m_hWnd, kTimerId);
}

void CDeferredRebuild::OnTimer()
{
    ICameraDevice* device = m_pDevice;
    const BOOL pending = m_pending;
    Cancel();
    // A run may post a newer request of its own; that one stays, and a blocked run waits again only if
    // nothing newer came.
    if (pending && !m_tryRun(device) && !m_pending)
        Post(device);
}

LRESULT CALLBACK CDeferredRebuild::WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER && wParam == kTimerId)
    {
        auto* self = reinterpret_cast<CDeferredRebuild*>(::GetWindowLongPtrW(hWnd, GWLP_USERDATA));
        if (self)
            self->OnTimer();
        return 0;
    }
    return ::DefWindowProcW(hWnd, message, wParam, lParam);
}

HINSTANCE CDeferredRebuild::ModuleInstance()
{
    HMODULE module = nullptr;
    ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         reinterpret_cast<LPCWSTR>(&CDeferredRebuild::WindowProc), &module);
    return module;
}

BOOL CDeferredRebuild::AcquireWindowClass()
{
    if (s_classUsers == 0)
    {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = &CDeferredRebuild::WindowProc;
        wc.hInstance = ModuleInstance();
        wc.lpszClassName = kWindowClassName;
        if (!::RegisterClassW(&wc) && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
            return FALSE;
    }
    ++s_classUsers;
    return TRUE;
}

void CDeferredRebuild::ReleaseWindowClass()
{
    if (--s_classUsers == 0)
        ::UnregisterClassW(kWindowClassName, ModuleInstance());
}

BOOL CDeferredRebuild::EnsureWindow()
{
    if (m_hWnd)
        return TRUE;
    if (!AcquireWindowClass())
        return FALSE;
    m_hWnd = ::CreateWindowExW(0, kWindowClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, ModuleInstance(),
                               nullptr);
    if (!m_hWnd)
    {
        ReleaseWindowClass();
        return FALSE;
    }
    ::SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    return TRUE;
}
