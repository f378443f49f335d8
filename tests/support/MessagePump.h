#pragma once

#include <windows.h>

#include <functional>

// Dispatches every message queued for this thread.
void PumpMessages();
// Dispatches this thread's messages until the condition holds or the time is up; true when it held.
bool PumpMessagesUntil(const std::function<bool()>& condition, DWORD timeoutMilliseconds = 3000);
void PumpMessagesFor(DWORD milliseconds);
// Dispatches the messages waiting on this thread now, then paints what is due: a worker's writes may post
// refreshes faster than they are handled, so messages posted meanwhile wait for the next call.
void PumpWaitingMessages();
