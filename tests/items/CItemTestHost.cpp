#include "CItemTestHost.h"

namespace
{
const wchar_t kHostClassName[] = L"KdItemsTestHost";
}

CItemTestHost* CItemTestHost::s_pCurrent = nullptr;

CItemTestHost::CItemTestHost() : m_hwnd(SharedWindow()), m_hOutside(nullptr), m_pCategory(nullptr)
{
    s_pCurrent = this;
    m_hOutside = ::CreateWindowExW(0, L"BUTTON", L"outside", WS_CHILD | WS_VISIBLE | WS_TABSTOP, kTreeWidth + 10, 10,
                                   80, 24, m_hwnd, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    m_hostWnd.Attach(m_hwnd);
    ::SetForegroundWindow(m_hwnd);
    const CRect treeRect(0, 0, kTreeWidth, kHeight - 60);
    m_tree.Create(WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, treeRect, &m_hostWnd, OTO_SHADEDMARGIN, kTreeId);
    m_tree.SetNotifyTarget(TRUE, &m_hostWnd);
    m_pCategory = m_tree.InsertItem(new COptionTreeItem());
    m_pCategory->SetLabel(_T("Category"));
    m_pCategory->SetExpanded(TRUE);
    Repaint();
    PumpMessages();
}

CItemTestHost::~CItemTestHost()
{
    m_tree.DeleteAllItems();
    m_tree.DestroyWindow();
    ::DestroyWindow(m_hOutside);
    m_hostWnd.Detach();
    PumpMessages();
    s_pCurrent = nullptr;
}

COptionTree& CItemTestHost::Tree()
{
    return m_tree;
}

COptionTreeItem* CItemTestHost::Category() const
{
    return m_pCategory;
}

HWND CItemTestHost::RowWindow()
{
    return m_tree.GetListWindow()->GetSafeHwnd();
}

HWND CItemTestHost::Outside() const
{
    return m_hOutside;
}

int CItemTestHost::CountOf(int code, const COptionTreeItem* item) const
{
    int count = 0;
    for (const Notification& notification : m_notifications)
        count += notification.code == code && notification.item == item;
    return count;
}

std::vector<int> CItemTestHost::Codes() const
{
    std::vector<int> codes;
    for (const Notification& notification : m_notifications)
        codes.push_back(notification.code);
    return codes;
}

std::unique_ptr<CPixelCanvas> CItemTestHost::ShownRows(const CRect* area)
{
    CRect shown;
    ::GetClientRect(RowWindow(), &shown);
    if (area)
        shown = *area;
    auto pixels = std::make_unique<CPixelCanvas>(shown.Width(), shown.Height());
    pixels->CopyFrom(RowWindow(), shown.TopLeft());
    return pixels;
}

std::unique_ptr<CPixelCanvas> CItemTestHost::RepaintedRows(const CRect* area)
{
    ::RedrawWindow(RowWindow(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return ShownRows(area);
}

void CItemTestHost::Repaint()
{
    m_tree.UpdateScrollAndRepaint();
}

CRect CItemTestHost::RowRectOf(HWND window)
{
    CRect rect;
    ::GetWindowRect(window, &rect);
    ::MapWindowPoints(HWND_DESKTOP, RowWindow(), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

void CItemTestHost::ClickRowAt(HWND window)
{
    const CPoint centre = RowRectOf(window).CenterPoint();
    const LPARAM point = MAKELPARAM(centre.x, centre.y);
    ::SendMessageW(RowWindow(), WM_LBUTTONDOWN, MK_LBUTTON, point);
    ::SendMessageW(RowWindow(), WM_LBUTTONUP, 0, point);
}

bool CItemTestHost::RowWillRepaint(const RECT& area)
{
    CRect dirty;
    if (!::GetUpdateRect(RowWindow(), &dirty, FALSE))
        return false;
    CRect covered;
    covered.IntersectRect(&dirty, &area);
    return covered == CRect(area);
}

void CItemTestHost::ClearNotifications()
{
    m_notifications.clear();
}

void CItemTestHost::PumpMessages()
{
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
    {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

LRESULT CALLBACK CItemTestHost::HostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NOTIFY && s_pCurrent)
    {
        const auto* record = reinterpret_cast<const NMOPTIONTREE*>(lParam);
        if (record->hdr.idFrom == kTreeId)
        {
            s_pCurrent->m_notifications.push_back(Notification{static_cast<int>(record->hdr.code), record->item});
            if (s_pCurrent->onNotify)
                s_pCurrent->onNotify(static_cast<int>(record->hdr.code), record->item);
        }
        return 0;
    }
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

HWND CItemTestHost::SharedWindow()
{
    static HWND shared = nullptr;
    if (shared)
        return shared;
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = &CItemTestHost::HostProc;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kHostClassName;
    ::RegisterClassExW(&windowClass);
    shared = ::CreateWindowExW(0, kHostClassName, L"items", WS_POPUP | WS_CLIPCHILDREN, 0, 0, kWidth, kHeight,
                               nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ::ShowWindow(shared, SW_SHOW);
    return shared;
}
