#include <gtest/gtest.h>
#include <windows.h>

// The test harness itself: a real window under Wine, a real message round trip.
TEST(Harness, WindowReceivesSentMessage)
{
    HWND wnd = CreateWindowExW(0, L"STATIC", L"probe", WS_POPUP, 0, 0, 50, 20, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(SendMessageW(wnd, WM_GETTEXTLENGTH, 0, 0), 5);
    DestroyWindow(wnd);
}
