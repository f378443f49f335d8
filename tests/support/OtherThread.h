#pragma once

#include <windows.h>

#include <functional>

// Runs work on a thread of its own, as a host or the camera software changes a node, and waits for it without
// pumping this thread's messages. FALSE when the work could not finish alone; it is then let go by pumping, so
// that the test fails rather than hangs.
bool RunOnOtherThread(const std::function<void()>& work);
// Runs work on a thread of its own while this thread pumps its messages, so that a call that reached the
// windows cannot hang the test. FALSE when the work did not finish in time; it is then left behind, and fails
// the test.
bool RunOnWorkerPumping(const std::function<void()>& work, DWORD timeoutMilliseconds);
