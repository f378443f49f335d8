#pragma once
// The framework's window-creation hook: a WH_CBT hook of the thread that ties a window being created to its
// object before the window's first message. It is set while a creation is in flight or a CCreateHookScope of
// the thread lives, and removed when neither is left, so that no hook of this image outlives its use.

#include <windows.h>

class CWnd;

namespace kdmfc
{
// Sets the hook when the thread has none.
void AcquireCreateHook();
// Removes it once the last holder lets go.
void ReleaseCreateHook();
// The window that the thread's next creation makes belongs to the object.
void HookWindowCreate(CWnd* pWnd);
// FALSE when the hook never saw the window.
BOOL UnhookWindowCreate();
}
