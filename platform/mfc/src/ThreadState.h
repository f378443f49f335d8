#pragma once
// Per-thread framework state: the messages being dispatched, the window being created and the
// module state in force.

#include <windows.h>

#include <cstddef>

class CWnd;
struct AFX_MODULE_STATE;

namespace kdmfc
{
// One message being dispatched, linked to the one it is nested in; lives on the dispatching stack.
struct DispatchFrame
{
    MSG msg;
    const DispatchFrame* pOuter;
};
static_assert(offsetof(DispatchFrame, msg) == 0, "a frame is found from its message");

struct ThreadState
{
    MSG lastSentMsg;
    const DispatchFrame* pInnermostFrame;
    CWnd* pWndInit;
    HHOOK hCbtHook;
    int nCbtHookUsers;
    AFX_MODULE_STATE* pModuleState;
};

ThreadState& GetThreadState();
}
