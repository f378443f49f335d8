#pragma once

#include <windows.h>

#include <functional>

// What a user does with the mouse and the keys, as real messages to a window, at points in its client
// coordinates.

// One mouse message, with the keys that are down.
void SendMouse(HWND window, UINT message, POINT at, WPARAM keys = 0);
// A press and release of the left button, sent.
void ClickAt(HWND window, POINT at);
// A press and release of the left button through the system's input queue, which routes them to whichever
// window lies under the pointer; this thread's messages are dispatched until the condition holds (or a
// second has passed).
void RealClickAt(HWND window, POINT at, const std::function<bool()>& done = [] { return true; });
// One event of the mouse (MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, or MOUSEEVENTF_WHEEL with the wheel's
// delta) through the system's input queue, with the pointer moved to the point first; this thread's messages are
// dispatched until the condition holds (or a second has passed).
void RealMouseEvent(HWND window, POINT at, DWORD event, const std::function<bool()>& done, short wheelDelta = 0);
// A key pressed and released through the system's input queue, which routes it to the window that holds the
// keyboard focus in the foreground window, as typed keys go; this thread's messages are dispatched until the
// condition holds (or a second has passed).
void RealKeyPress(UINT key, const std::function<bool()>& done = [] { return true; });
// A wheel turn with the pointer at the point, which the message gives in screen coordinates.
void SendWheel(HWND window, short delta, POINT at);
// A key going down, sent, as the window's own handler sees it.
void SendKeyDown(HWND window, UINT key);
// Posted and pumped, so that the key also turns into its character as typed keys do, with the held key (if
// any) down meanwhile.
void PressKey(HWND target, UINT key, UINT heldKey = 0);
