#pragma once
// Per-thread framework state: the message being dispatched, the window being created and the
// module state in force.

#include <windows.h>

class CWnd;
struct AFX_MODULE_STATE;

namespace kdmfc
{
struct ThreadState
{
    MSG lastSentMsg;
    CWnd* pWndInit;
    HHOOK hCbtHook;
    int nCbtHookUsers;
    AFX_MODULE_STATE* pModuleState;
};

ThreadState& GetThreadState();
}
