#pragma once
// Shared pieces of the MFC layer's tests: a shown top-level window of the layer's own to host controls, and
// reading pixels from the screen once the window has painted.

#include <afxwin.h>

#include <gtest/gtest.h>

#include "CPixelCanvas.h"
#include "MessagePump.h"

namespace mfctest
{
using ::PumpMessages;

// The colour a window shows at a client point once its pending paints have run.
inline COLORREF ClientPixel(HWND hWnd, int x, int y)
{
    ::UpdateWindow(hWnd);
    PumpMessages();
    return WindowPixel(hWnd, x, y);
}

// A shown, active top-level window of our own, so that its children can take the focus. A top-level
// window costs about two seconds under Wine, so each host class gets one for the whole run; every
// test leaves it without children.
template <class THost = CWnd>
class HostWindowTest : public ::testing::Test
{
protected:
    static constexpr int kHostWidth = 400;
    static constexpr int kHostHeight = 300;

    HostWindowTest() : m_host(SharedHost()) {}

    void SetUp() override
    {
        ASSERT_TRUE(::IsWindow(m_host));
        ::SetForegroundWindow(m_host);
        m_host.SetFocus();
        PumpMessages();
    }

    void TearDown() override
    {
        while (const HWND hChild = ::GetWindow(m_host, GW_CHILD))
            ::DestroyWindow(hChild);
        PumpMessages();
    }

    static CRect ChildRect(int nIndex)
    {
        return CRect(10, 10 + nIndex * 40, 210, 34 + nIndex * 40);
    }

    THost& m_host;

private:
    static THost& SharedHost()
    {
        // Left to the end of the process on purpose.
        static THost* s_pHost = CreateHost();
        return *s_pHost;
    }

    static THost* CreateHost()
    {
        THost* pHost = new THost;
        LPCTSTR lpszClass = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW),
                                                reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
        pHost->CreateEx(0, lpszClass, L"host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, kHostWidth,
                        kHostHeight, nullptr, nullptr);
        return pHost;
    }
};
}
