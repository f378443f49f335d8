/*
 * Messages reach WindowProc, which finds the object stored with the window handle and passes them
 * to HandleMessage, which calls the handler for each message it knows. Creating the window builds
 * the status line, then the control, then sets visibility and device source; destroying it
 * releases the control and ends the message loop. The control pointer is null outside that span,
 * so OnSize, OnSetFocus and OnDestroy test it before use.
 */
#include "CDemoWindow.h"

namespace
{

const wchar_t kWindowClass[] = L"KdConfigDemoWindow";
const wchar_t kWindowTitle[] = L"GenICam Configuration Control - sample host";
const int kWindowLeft = 40;
const int kWindowTop = 40;
const int kWindowWidth = 520;
const int kWindowHeight = 640;
const int kStatusHeight = 22;
// OnNotify compares the sender's id with this one; notifications from other ids leave the status
// line as it is.
const UINT kTreeControlId = 1001;
const UINT kStatusControlId = 100;

// View menu, in threshold order: the command id less kFirstVisibilityCommand is the GenApi visibility.
const UINT kFirstVisibilityCommand = 200;
// The three ids must stay consecutive and in this order: OnCommand tests them as a range, and the
// radio mark in the menu is set over the same range.
const UINT kCommandBeginner = kFirstVisibilityCommand;
const UINT kCommandExpert = kFirstVisibilityCommand + 1;
const UINT kCommandGuru = kFirstVisibilityCommand + 2;
const UINT kCommandExit = 300;

struct NotificationName
{
    int code;
    const wchar_t* name;
};

const NotificationName kNotificationNames[] = {
    {OTN_ITEMINSERTED, L"item inserted"},   {OTN_ITEMDELETED, L"item deleted"},
    {OTN_ITEMCOMMITTED, L"item committed"}, {OTN_FOCUSCHANGED, L"focus changed"},
    {OTN_ITEMEXPANDING, L"item expanding"}, {OTN_SPLITTERDRAG, L"splitter drag"},
    {OTN_EDITSTARTING, L"edit starting"},
};

}  // namespace

CDemoWindow::CDemoWindow(ICameraDevice* camera)
    : m_source(camera),
      m_pControl(nullptr),
      m_hWnd(nullptr),
      m_hStatus(nullptr),
      m_hAccelerators(CreateAccelerators())
{
}

CDemoWindow::~CDemoWindow()
{
    // m_hWnd keeps its value after the user closes the window, so IsWindow decides whether one is
    // left to destroy. DestroyWindow sends WM_DESTROY at once, so OnDestroy releases the control
    // while m_source still exists.
    if (IsWindow(m_hWnd))
        DestroyWindow(m_hWnd);
    DestroyAcceleratorTable(m_hAccelerators);
}

HWND CDemoWindow::GetHwnd() const
{
    return m_hWnd;
}

HACCEL CDemoWindow::GetAccelerators() const
{
    return m_hAccelerators;
}

BOOL CDemoWindow::Create(HINSTANCE instance)
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = &CDemoWindow::WindowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // The window class takes a system colour as its index plus one, so that index 0 differs from a
    // null brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1);
    wc.lpszClassName = kWindowClass;
    RegisterClassW(&wc);
    // The last argument hands this object to WindowProc. If OnCreate returns -1, the call returns
    // null and overwrites the handle stored during WM_NCCREATE, so Create reports failure.
    m_hWnd = CreateWindowExW(0, kWindowClass, kWindowTitle, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, kWindowLeft,
                             kWindowTop, kWindowWidth, kWindowHeight, nullptr, CreateMainMenu(), instance, this);
    return m_hWnd != nullptr;
}

// --- Message handlers -------------------------------------------------------------------------------------

LRESULT CDemoWindow::OnCreate()
{
    const DWORD statusStyle = WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP | SS_CENTERIMAGE;
    // The size is zero here; OnSize places the line when WM_SIZE arrives.
    m_hStatus = CreateWindowExW(WS_EX_STATICEDGE, L"STATIC", L"", statusStyle, 0, 0, 0, 0, m_hWnd,
                                reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kStatusControlId)), nullptr, nullptr);
    SendMessageW(m_hStatus, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    ShowStatus(L"Last notification: none");
    if (FAILED(CreateConfigControlInstance(&m_pControl)))
        return -1;
    m_pControl->SetParentWindow(m_hWnd);
    // Expert: the categories hold rows of every kind, the image's size, offsets and binning among them.
    SelectVisibility(kCommandExpert);
    // The source comes last, so the parent and the visibility threshold are already set when the
    // control gets it.
    m_pControl->SetDeviceSource(&m_source);
    return 0;
}

void CDemoWindow::OnSize(int width, int height)
{
    const int treeHeight = height > kStatusHeight ? height - kStatusHeight : 0;
    if (m_pControl)
        m_pControl->SetWindowSize(width, treeHeight);
    MoveWindow(m_hStatus, 0, treeHeight, width, height - treeHeight, TRUE);
}

void CDemoWindow::OnSetFocus()
{
    DWORD tree = 0;
    // The control reports its window handle as 32 bits. Going through LONG extends the sign, which
    // is how 64-bit Windows widens such a handle.
    if (m_pControl && SUCCEEDED(m_pControl->GetTreeWindow(&tree)) && tree != 0)
        SetFocus(reinterpret_cast<HWND>(static_cast<LONG_PTR>(static_cast<LONG>(tree))));
}

LRESULT CDemoWindow::OnNotify(const NMHDR& header)
{
    if (header.idFrom == kTreeControlId)
        ShowStatus(L"Last notification: " + DescribeNotification(static_cast<int>(header.code)));
    return 0;  // vetoes nothing
}

void CDemoWindow::OnCommand(UINT id)
{
    if (id >= kCommandBeginner && id <= kCommandGuru)
        SelectVisibility(id);
    else if (id == kCommandExit)
        DestroyWindow(m_hWnd);
}

void CDemoWindow::OnDestroy()
{
    if (m_pControl)
    {
        // WM_DESTROY arrives before child windows are destroyed, so the control is detached and
        // released while the parent's handle is still valid.
        m_pControl->SetParentWindow(nullptr);
        ReleaseConfigControlInstance(m_pControl);
        m_pControl = nullptr;
    }
    PostQuitMessage(0);
}

// --- Implementation ---------------------------------------------------------------------------------------

LRESULT CALLBACK CDemoWindow::WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
    {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        auto* self = static_cast<CDemoWindow*>(create->lpCreateParams);
        // The handle is stored here because OnCreate needs it before CreateWindowExW has returned.
        self->m_hWnd = hWnd;
        SetWindowLongPtrW(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    // Messages that come before WM_NCCREATE find no object yet and get the default handling.
    auto* self = reinterpret_cast<CDemoWindow*>(GetWindowLongPtrW(hWnd, GWLP_USERDATA));
    return self ? self->HandleMessage(message, wParam, lParam) : DefWindowProcW(hWnd, message, wParam, lParam);
}

LRESULT CDemoWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_CREATE:
        return OnCreate();
    case WM_SIZE:
        OnSize(LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_SETFOCUS:
        OnSetFocus();
        return 0;
    case WM_NOTIFY:
        return OnNotify(*reinterpret_cast<const NMHDR*>(lParam));
    case WM_COMMAND:
        OnCommand(LOWORD(wParam));
        return 0;
    case WM_DESTROY:
        OnDestroy();
        return 0;
    }
    return DefWindowProcW(m_hWnd, message, wParam, lParam);
}

HMENU CDemoWindow::CreateMainMenu()
{
    // The popups belong to the bar once appended, and the bar to the window, which destroys them
    // with itself. The text after the tab is only shown; CreateAccelerators makes the keys work.
    HMENU file = CreatePopupMenu();
    AppendMenuW(file, MF_STRING, kCommandExit, L"E&xit");
    HMENU view = CreatePopupMenu();
    AppendMenuW(view, MF_STRING, kCommandBeginner, L"&Beginner\tCtrl+1");
    AppendMenuW(view, MF_STRING, kCommandExpert, L"&Expert\tCtrl+2");
    AppendMenuW(view, MF_STRING, kCommandGuru, L"&Guru\tCtrl+3");
    HMENU bar = CreateMenu();
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"&File");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(view), L"&View");
    return bar;
}

HACCEL CDemoWindow::CreateAccelerators()
{
    ACCEL keys[] = {
        {FCONTROL | FVIRTKEY, '1', static_cast<WORD>(kCommandBeginner)},
        {FCONTROL | FVIRTKEY, '2', static_cast<WORD>(kCommandExpert)},
        {FCONTROL | FVIRTKEY, '3', static_cast<WORD>(kCommandGuru)},
    };
    return CreateAcceleratorTableW(keys, ARRAYSIZE(keys));
}

void CDemoWindow::SelectVisibility(UINT commandId)
{
    // Command 201 gives 1, Expert. The control must exist, so OnCreate calls this only after
    // creating it.
    m_pControl->SetVisibility(commandId - kFirstVisibilityCommand);
    CheckMenuRadioItem(GetMenu(m_hWnd), kCommandBeginner, kCommandGuru, commandId, MF_BYCOMMAND);
}

void CDemoWindow::ShowStatus(const std::wstring& text)
{
    SetWindowTextW(m_hStatus, (L" " + text).c_str());
}

std::wstring CDemoWindow::DescribeNotification(int code)
{
    // A code that is not in the table is shown as its number alone, so 7 gives "code 7".
    for (const NotificationName& entry : kNotificationNames)
    {
        if (entry.code == code)
            return std::wstring(entry.name) + L" (" + std::to_wstring(code) + L")";
    }
    return L"code " + std::to_wstring(code);
}
