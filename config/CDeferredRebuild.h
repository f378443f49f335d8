#pragma once

#include <windows.h>

#include <functional>

class ICameraDevice;

// A rebuild of the tree that could not run when it was asked for, because code of the old tree (an editor,
// a notification, a node callback it caused) was still on the stack and would have gone on with deleted rows.
// The request waits for the thread's message loop: a timer of a message-only window asks the owner to run it
// until the owner accepts. A newer request replaces a waiting one.
class CDeferredRebuild
{
public:
    // tryRun gets the device to build from (none: only clear the tree) and answers FALSE while the request
    // must wait longer.
    typedef std::function<BOOL(ICameraDevice* device)> TryRun;

    explicit CDeferredRebuild(TryRun tryRun);
    // A waiting request is dropped with the window.
    ~CDeferredRebuild();
    CDeferredRebuild(const CDeferredRebuild&) = delete;
    CDeferredRebuild& operator=(const CDeferredRebuild&) = delete;

// Operations
    // Replaces a waiting request. Without a window to wait in (none could be made) the request is dropped:
    // running it at once is what it must not do.
    void Post(ICameraDevice* device);
    void Cancel();

// Message handlers
private:
    void OnTimer();

// Implementation
    static constexpr UINT_PTR kTimerId = 1;
    static constexpr UINT kRetryMilliseconds = USER_TIMER_MINIMUM;

    static LRESULT CALLBACK WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    static HINSTANCE ModuleInstance();
    // The class lives while windows of it exist, so an unloaded DLL leaves none behind.
    static BOOL AcquireWindowClass();
    static void ReleaseWindowClass();
    BOOL EnsureWindow();

    TryRun m_tryRun;
    HWND m_hWnd;
    BOOL m_pending;
    ICameraDevice* m_pDevice;  // not counted, like the control's own device

    static LONG s_classUsers;
};
