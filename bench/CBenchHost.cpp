/*
 * Creates a window to hold the control and counts the focus changes reported to it through
 * WM_NOTIFY. The constructor passes its own pointer to CreateWindowExW, and WindowProc stores it
 * with the window so that later messages reach OnNotify. Callers read the count before a key is
 * sent and pump messages until it grows.
 */
#include "CBenchHost.h"

#include "CStopwatch.h"
#include "KdOptionTreeNotify.h"

namespace
{
const wchar_t kClassName[] = L"KdConfigBenchHost";
}

CBenchHost::CBenchHost(int clientWidth, int clientHeight) : m_hWnd(nullptr), m_focusChanges(0), m_lastFocusChange(0)
{
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = &CBenchHost::WindowProc;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    // A class background given as a system colour must be the colour's index plus 1.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1);
    windowClass.lpszClassName = kClassName;
    ::RegisterClassW(&windowClass);
    // A bare popup has no frame, so the window size is also the client size.
    m_hWnd = ::CreateWindowExW(0, kClassName, L"benchmark host", WS_POPUP | WS_CLIPCHILDREN, 0, 0, clientWidth,
                               clientHeight, nullptr, nullptr, ::GetModuleHandleW(nullptr), this);
    ::ShowWindow(m_hWnd, SW_SHOWNORMAL);
    ::SetForegroundWindow(m_hWnd);
    ::UpdateWindow(m_hWnd);
}

CBenchHost::~CBenchHost()
{
    ::DestroyWindow(m_hWnd);
}

HWND CBenchHost::GetHwnd() const
{
    return m_hWnd;
}

int CBenchHost::GetFocusChanges() const
{
    return m_focusChanges;
}

double CBenchHost::GetLastFocusChangeTime() const
{
    return m_lastFocusChange;
}

LRESULT CALLBACK CBenchHost::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
    {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    // Still null for a message that comes before WM_NCCREATE, hence the check below.
    auto* host = reinterpret_cast<CBenchHost*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (message == WM_NOTIFY && host)
        host->OnNotify(*reinterpret_cast<const NMHDR*>(lParam));
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

void CBenchHost::OnNotify(const NMHDR& header)
{
    if (static_cast<int>(header.code) != OTN_FOCUSCHANGED)
        return;
    ++m_focusChanges;
    // MeasureBurst subtracts the key's time from this, so both must come from the same clock.
    m_lastFocusChange = CStopwatch::Now();
}
