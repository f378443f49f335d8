#include "CButtonItemFixture.h"

namespace
{
constexpr int kLabelX = 40;  // left of the default splitter

LPARAM ToLParam(POINT point)
{
    return MAKELPARAM(point.x, point.y);
}
}  // namespace

void CButtonItemFixture::SetUp()
{
    m_map.AddCategory("Root").Features({kStart, kLocked, kWriteOnly});
    m_map.AddCommand(kStart).DisplayName("Start").AccessMode(GenApi::RW);
    m_map.AddCommand(kLocked).DisplayName("Locked").AccessMode(GenApi::NA);
    m_map.AddCommand(kWriteOnly).DisplayName("Write Only");
    m_host = std::make_unique<CItemTestHost>();
}

void CButtonItemFixture::TearDown()
{
    m_host.reset();
}

COptionTreeItemButton* CButtonItemFixture::AddButton(const char* node)
{
    return Adopt(new COptionTreeItemButton(GenApi::CCommandPtr(node ? m_map.GetNode(node) : nullptr)));
}

CRect CButtonItemFixture::FaceRect(const COptionTreeItemButton* item) const
{
    CRect rect;
    item->GetWindowRect(&rect);
    ::MapWindowPoints(HWND_DESKTOP, m_host->RowWindow(), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

void CButtonItemFixture::ClickLabel(const COptionTreeItemButton* item)
{
    // Row-window coordinates are the content's less the scroll offset.
    const int top = item->GetLocation()->y - m_host->Tree().GetSplitterAndScroll().y;
    const LPARAM point = MAKELPARAM(kLabelX, top + item->GetRowHeight() / 2);
    ::SendMessageW(m_host->RowWindow(), WM_LBUTTONDOWN, MK_LBUTTON, point);
    ::SendMessageW(m_host->RowWindow(), WM_LBUTTONUP, 0, point);
}

void CButtonItemFixture::RealClickOnValue(const COptionTreeItemButton* item, const std::function<bool()>& done)
{
    constexpr int kWaitSteps = 50;
    constexpr DWORD kWaitStep = 20;
    POINT centre = FaceRect(item).CenterPoint();
    ::MapWindowPoints(m_host->RowWindow(), HWND_DESKTOP, &centre, 1);
    ::SetCursorPos(centre.x, centre.y);
    INPUT inputs[2] = {};
    inputs[0].type = inputs[1].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(2, inputs, sizeof(INPUT));
    for (int step = 0; step < kWaitSteps && !done(); ++step)
    {
        ::Sleep(kWaitStep);
        CItemTestHost::PumpMessages();
    }
    CItemTestHost::PumpMessages();
}

void CButtonItemFixture::Press(COptionTreeItemButton* item, POINT point)
{
    ::SendMessageW(item->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, ToLParam(point));
}

void CButtonItemFixture::DoubleClick(COptionTreeItemButton* item, POINT point)
{
    ::SendMessageW(item->GetSafeHwnd(), WM_LBUTTONDBLCLK, MK_LBUTTON, ToLParam(point));
}

void CButtonItemFixture::Release(COptionTreeItemButton* item, POINT point)
{
    ::SendMessageW(item->GetSafeHwnd(), WM_LBUTTONUP, 0, ToLParam(point));
}

POINT CButtonItemFixture::Centre(const COptionTreeItemButton* item)
{
    CRect client;
    item->GetClientRect(&client);
    return client.CenterPoint();
}

COLORREF CButtonItemFixture::PaintedPixel(HWND window, int x, int y)
{
    ::UpdateWindow(window);
    const HDC dc = ::GetDC(window);
    const COLORREF color = ::GetPixel(dc, x, y);
    ::ReleaseDC(window, dc);
    return color;
}

int CButtonItemFixture::Executions(const char* node) const
{
    return m_map.GetCallCount(node, GenApi::ENodeOperation::Execute);
}
