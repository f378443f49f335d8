/*
 * Attaches a CWnd to its window during creation through a thread-local CBT hook. HookWindowCreate
 * stores the waiting object, the hook hands it the next new window, and UnhookWindowCreate returns
 * TRUE if that happened. The two calls must be paired on one thread.
 */
#include "CreateHook.h"

#include "ThreadState.h"
#include "kdmfc/CWnd.h"

namespace
{
// The system creates an input-method window on the thread at its own moments; it is never ours.
bool IsImeWindow(HWND hWnd)
{
    // Longer class names are cut to seven characters and still cannot equal "IME".
    wchar_t className[8] = {};
    ::GetClassNameW(hWnd, className, ARRAYSIZE(className));
    return ::lstrcmpiW(className, L"IME") == 0;
}

LRESULT CALLBACK CbtFilterHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    kdmfc::ThreadState& state = kdmfc::GetThreadState();
    const HWND hWnd = reinterpret_cast<HWND>(wParam);
    if (nCode == HCBT_CREATEWND && state.pWndInit != nullptr && !IsImeWindow(hWnd))
    {
        CWnd* pWndInit = state.pWndInit;
        // Cleared before subclassing, so windows created from within that call are not bound to
        // the same object.
        state.pWndInit = nullptr;
        pWndInit->SubclassWindow(hWnd);
    }
    return ::CallNextHookEx(state.hCbtHook, nCode, wParam, lParam);
}
}  // namespace

namespace kdmfc
{
void AcquireCreateHook()
{
    ThreadState& state = GetThreadState();
    // Nested creations share one hook: only the first user installs it and only the last removes
    // it.
    if (state.nCbtHookUsers++ == 0)
        state.hCbtHook = ::SetWindowsHookExW(WH_CBT, CbtFilterHook, nullptr, ::GetCurrentThreadId());
}

void ReleaseCreateHook()
{
    ThreadState& state = GetThreadState();
    if (--state.nCbtHookUsers != 0)
        return;
    ::UnhookWindowsHookEx(state.hCbtHook);
    state.hCbtHook = nullptr;
}

void HookWindowCreate(CWnd* pWnd)
{
    AcquireCreateHook();
    GetThreadState().pWndInit = pWnd;
}

BOOL UnhookWindowCreate()
{
    ReleaseCreateHook();
    ThreadState& state = GetThreadState();
    if (state.pWndInit == nullptr)
        return TRUE;
    state.pWndInit = nullptr;
    return FALSE;
}
}  // namespace kdmfc
