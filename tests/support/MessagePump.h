#pragma once

#include <windows.h>

#include <functional>

// Dispatches every message queued for this thread.
void PumpMessages();
// Dispatches this thread's messages until the condition holds or the time is up; true when it held.
bool PumpMessagesUntil(const std::function<bool()>& condition, DWORD timeoutMilliseconds = 3000);
void PumpMessagesFor(DWORD milliseconds);
