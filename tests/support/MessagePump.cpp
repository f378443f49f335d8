/*
 * Runs the calling thread's message queue in three ways: until it is empty, until a condition or
 * timeout, or up to a marker.
 */
#include "MessagePump.h"

void PumpMessages()
{
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
    {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

bool PumpMessagesUntil(const std::function<bool()>& condition, DWORD timeoutMilliseconds)
{
    constexpr DWORD kWaitStep = 5;
    const DWORD start = ::GetTickCount();
    for (;;)
    {
        PumpMessages();
        // Tested after a pump and before the clock, so even a timeout of 0 gives the condition one
        // chance.
        if (condition())
            return true;
        // Unsigned subtraction survives the tick count's wrap: from 0xFFFFFFF0 to 0x10 is 32 ms.
        if (::GetTickCount() - start >= timeoutMilliseconds)
            return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, kWaitStep, QS_ALLINPUT);
    }
}

void PumpMessagesFor(DWORD milliseconds)
{
    PumpMessagesUntil([] { return false; }, milliseconds);
}

void PumpWaitingMessages()
{
    // A marker posted behind the messages already waiting.
    constexpr UINT kMarker = WM_APP + 0x3FF;
    ::PostThreadMessageW(::GetCurrentThreadId(), kMarker, 0, 0);
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
    {
        // Thread messages have no window, so a window's own message with this number is still
        // dispatched.
        if (!message.hwnd && message.message == kMarker)
            break;
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE | PM_QS_PAINT))
        ::DispatchMessageW(&message);
}
