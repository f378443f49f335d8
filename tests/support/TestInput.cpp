/*
 * Imitates mouse and keyboard input by three routes. Sent messages reach the window's procedure
 * before the call returns; posted keys pass through this thread's queue; real input goes through
 * SendInput and is then pumped until the caller's condition holds or time runs out.
 */
#include "TestInput.h"

#include "MessagePump.h"

namespace
{
constexpr DWORD kRealInputTimeout = 1000;

void SendRealInput(INPUT* events, UINT count, const std::function<bool()>& done)
{
    ::SendInput(count, events, sizeof(INPUT));
    PumpMessagesUntil(done, kRealInputTimeout);
    // Dispatches what is still queued once the condition holds, so that it does not spill into the
    // test's next step.
    PumpMessages();
}

// Events of the mouse with the pointer moved to the point first.
void SendMouseInput(HWND window, POINT at, const DWORD (&events)[2], UINT count, short wheelDelta,
                    const std::function<bool()>& done)
{
    POINT screen = at;
    ::ClientToScreen(window, &screen);
    ::SetCursorPos(screen.x, screen.y);
    INPUT inputs[2] = {};
    for (UINT index = 0; index < count; ++index)
    {
        inputs[index].type = INPUT_MOUSE;
        inputs[index].mi.dwFlags = events[index];
        // Widened through LONG to keep the sign: a delta of -120 becomes 0xFFFFFF88.
        inputs[index].mi.mouseData = static_cast<DWORD>(static_cast<LONG>(wheelDelta));
    }
    SendRealInput(inputs, count, done);
}
}  // namespace

void SendMouse(HWND window, UINT message, POINT at, WPARAM keys)
{
    ::SendMessageW(window, message, keys, MAKELPARAM(at.x, at.y));
}

void ClickAt(HWND window, POINT at)
{
    SendMouse(window, WM_LBUTTONDOWN, at, MK_LBUTTON);
    SendMouse(window, WM_LBUTTONUP, at);
}

void RealClickAt(HWND window, POINT at, const std::function<bool()>& done)
{
    SendMouseInput(window, at, {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP}, 2, 0, done);
}

void RealMouseEvent(HWND window, POINT at, DWORD event, const std::function<bool()>& done, short wheelDelta)
{
    // The count of 1 keeps the second, zero entry from being sent.
    SendMouseInput(window, at, {event, 0}, 1, wheelDelta, done);
}

void RealKeyPress(UINT key, const std::function<bool()>& done)
{
    INPUT strokes[2] = {};
    strokes[0].type = strokes[1].type = INPUT_KEYBOARD;
    strokes[0].ki.wVk = strokes[1].ki.wVk = static_cast<WORD>(key);
    strokes[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendRealInput(strokes, 2, done);
}

void SendWheel(HWND window, short delta, POINT at)
{
    POINT screen = at;
    ::ClientToScreen(window, &screen);
    ::SendMessageW(window, WM_MOUSEWHEEL, MAKEWPARAM(0, delta), MAKELPARAM(screen.x, screen.y));
}

void SendKeyDown(HWND window, UINT key)
{
    constexpr LPARAM kOnePress = 1;
    ::SendMessageW(window, WM_KEYDOWN, key, kOnePress);
}

void PressKey(HWND target, UINT key, UINT heldKey)
{
    constexpr BYTE kDown = 0x80;
    // Repeat count 1, with bits 30 and 31 set: the key was down and is being released.
    constexpr LPARAM kKeyUpFlags = 0xC0000001;
    // One byte for each virtual key, so heldKey must be below 256.
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    const BYTE heldBefore = keys[heldKey];
    if (heldKey != 0)
    {
        // Posted messages do not change the key state, so the held key is written into this
        // thread's table, where GetKeyState and TranslateMessage look for it.
        keys[heldKey] = kDown;
        ::SetKeyboardState(keys);
    }
    ::PostMessageW(target, WM_KEYDOWN, key, 1);
    ::PostMessageW(target, WM_KEYUP, key, kKeyUpFlags);
    // Must run before the state is restored, or the handlers would find the held key up.
    PumpMessages();
    if (heldKey != 0)
    {
        keys[heldKey] = heldBefore;
        ::SetKeyboardState(keys);
    }
}
