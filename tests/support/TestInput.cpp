#include "TestInput.h"

#include "MessagePump.h"

namespace
{
constexpr DWORD kRealInputTimeout = 1000;

void SendRealInput(INPUT (&events)[2], const std::function<bool()>& done)
{
    ::SendInput(2, events, sizeof(INPUT));
    PumpMessagesUntil(done, kRealInputTimeout);
    PumpMessages();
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
    POINT screen = at;
    ::ClientToScreen(window, &screen);
    ::SetCursorPos(screen.x, screen.y);
    INPUT buttons[2] = {};
    buttons[0].type = buttons[1].type = INPUT_MOUSE;
    buttons[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    buttons[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendRealInput(buttons, done);
}

void RealKeyPress(UINT key, const std::function<bool()>& done)
{
    INPUT strokes[2] = {};
    strokes[0].type = strokes[1].type = INPUT_KEYBOARD;
    strokes[0].ki.wVk = strokes[1].ki.wVk = static_cast<WORD>(key);
    strokes[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendRealInput(strokes, done);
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
    constexpr LPARAM kKeyUpFlags = 0xC0000001;
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    const BYTE heldBefore = keys[heldKey];
    if (heldKey != 0)
    {
        keys[heldKey] = kDown;
        ::SetKeyboardState(keys);
    }
    ::PostMessageW(target, WM_KEYDOWN, key, 1);
    ::PostMessageW(target, WM_KEYUP, key, kKeyUpFlags);
    PumpMessages();
    if (heldKey != 0)
    {
        keys[heldKey] = heldBefore;
        ::SetKeyboardState(keys);
    }
}
