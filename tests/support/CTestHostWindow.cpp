/*
 * Lends pooled top-level windows to host objects and records the WM_NOTIFY messages they get. The
 * constructor takes an idle window, or creates one, and stores its own address in the window's
 * user data; WindowProc reads that back and passes notifications to OnNotify, which records them,
 * runs the handler and picks the answer. The destructor clears the address and puts the window
 * back in the pool, where messages fall through to DefWindowProcW.
 */
#include "CTestHostWindow.h"

#include <algorithm>

namespace
{

const wchar_t kClassName[] = L"KdTestHost";

void RegisterHostClass(WNDPROC windowProc)
{
    // The class is registered once per process, so the window procedure of the first call serves
    // every later window.
    static ATOM atom = 0;
    if (atom)
        return;
    WNDCLASSW wc = {};
    wc.lpfnWndProc = windowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // A system colour index goes in as a brush with 1 added, so that index 0 is not taken for no
    // brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1);
    wc.lpszClassName = kClassName;
    atom = RegisterClassW(&wc);
}

std::vector<HWND>& IdleWindows()
{
    static std::vector<HWND> idle;
    return idle;
}

HWND AcquireWindow(WNDPROC windowProc)
{
    std::vector<HWND>& idle = IdleWindows();
    if (!idle.empty())
    {
        // The window given back last is reused first. It still has its last host's size and title,
        // which the constructor sets anew.
        const HWND window = idle.back();
        idle.pop_back();
        return window;
    }
    RegisterHostClass(windowProc);
    // Messages sent during creation find the user data still zero, so WindowProc leaves them to
    // DefWindowProcW.
    const HWND window = CreateWindowExW(0, kClassName, L"test host", WS_POPUP | WS_CLIPCHILDREN, 0, 0, 100, 100,
                                        nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ShowWindow(window, SW_SHOWNORMAL);
    return window;
}

}  // namespace

CTestHostWindow::CTestHostWindow(int width, int height) : m_hWnd(AcquireWindow(&CTestHostWindow::WindowProc))
{
    SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowTextW(m_hWnd, L"test host");
    SetWindowPos(m_hWnd, HWND_TOP, 0, 0, width, height, SWP_NOACTIVATE);
    UpdateWindow(m_hWnd);
}

CTestHostWindow::~CTestHostWindow()
{
    // Cleared before the window goes idle, or a late notification would be routed to a destroyed
    // host.
    SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, 0);
    IdleWindows().push_back(m_hWnd);
}

HWND CTestHostWindow::GetHwnd() const
{
    return m_hWnd;
}

const std::vector<CTestHostWindow::CNotification>& CTestHostWindow::GetNotifications() const
{
    return m_notifications;
}

std::vector<CTestHostWindow::CCodeItem> CTestHostWindow::GetCodeItems() const
{
    std::vector<CCodeItem> codeItems;
    for (const CNotification& notification : m_notifications)
        codeItems.push_back({notification.code, notification.item});
    return codeItems;
}

std::vector<int> CTestHostWindow::GetCodes() const
{
    std::vector<int> codes;
    for (const CNotification& notification : m_notifications)
        codes.push_back(notification.code);
    return codes;
}

int CTestHostWindow::CountCode(int code) const
{
    return static_cast<int>(std::count_if(m_notifications.begin(), m_notifications.end(),
                                          [code](const CNotification& n) { return n.code == code; }));
}

int CTestHostWindow::CountOf(int code, const COptionTreeItem* item) const
{
    return static_cast<int>(std::count_if(m_notifications.begin(), m_notifications.end(),
                                          [code, item](const CNotification& n) {
                                              // Only addresses are compared, so this also works
                                              // for a row that has been deleted since.
                                              return n.code == code && n.item == item;
                                          }));
}

void CTestHostWindow::ClearNotifications()
{
    m_notifications.clear();
}

void CTestHostWindow::SetHandler(Handler handler)
{
    m_handler = std::move(handler);
}

void CTestHostWindow::SetObserver(Observer observer)
{
    // Wrapped in the lambda below, an empty observer would throw std::bad_function_call at the
    // first notification; here it removes the handler instead.
    if (!observer)
    {
        SetHandler(nullptr);
        return;
    }
    SetHandler([observer](const NMOPTIONTREE& record) -> LRESULT {
        observer(static_cast<int>(record.hdr.code), record.item);
        return 0;
    });
}

void CTestHostWindow::SetAnswer(int code, LRESULT answer)
{
    // Stays in force until set again for the same code; ClearNotifications does not touch it.
    m_answers[code] = answer;
}

LRESULT CALLBACK CTestHostWindow::WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<CTestHostWindow*>(GetWindowLongPtrW(hWnd, GWLP_USERDATA));
    if (message == WM_NOTIFY && self)
        return self->OnNotify(*reinterpret_cast<const NMOPTIONTREE*>(lParam));
    return DefWindowProcW(hWnd, message, wParam, lParam);
}

LRESULT CTestHostWindow::OnNotify(const NMOPTIONTREE& record)
{
    const int code = static_cast<int>(record.hdr.code);
    // Recorded before the handler runs, so the handler finds its own notification last in the
    // list, and any it causes by calling the tree come after it.
    m_notifications.push_back({record.hdr.hwndFrom, record.hdr.idFrom, code, record.item});
    // A copy, so that a handler may replace itself.
    const Handler handler = m_handler;
    const LRESULT result = handler ? handler(record) : 0;
    const auto answer = m_answers.find(code);
    // A fixed answer beats the handler's result, though the handler has run all the same: with
    // SetAnswer(code, 1) and a handler returning 0, the sender gets 1. With neither, it gets 0.
    return answer == m_answers.end() ? result : answer->second;
}
