#pragma once

#include <windows.h>

#include <functional>
#include <mutex>

// A call that could not run when it was asked for and waits for the thread's message loop: a timer of a
// message-only window, made on the thread that first posts, runs it until it answers TRUE. The call may
// destroy this object when it answers TRUE.
class CMessageLoopRetry
{
public:
    // Answers FALSE while the call must wait longer.
    typedef std::function<BOOL()> TryRun;

    explicit CMessageLoopRetry(TryRun tryRun);
    // A waiting call is dropped with the window.
    ~CMessageLoopRetry();
    CMessageLoopRetry(const CMessageLoopRetry&) = delete;
    CMessageLoopRetry& operator=(const CMessageLoopRetry&) = delete;

// Operations
    // FALSE when no window could be made to wait in: the call is dropped, as running it at once is what it
    // must not do.
    BOOL Post();
    void Cancel();

// Message handlers
private:
    void OnTimer();

// Implementation
    static constexpr UINT_PTR kTimerId = 1;
    static constexpr UINT kRetryMilliseconds = USER_TIMER_MINIMUM;

    static LRESULT CALLBACK WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    static HINSTANCE ModuleInstance();
    // The class lives while windows of it exist, so an unloaded DLL leaves none behind. Controls of several
    // threads share it.
    static BOOL AcquireWindowClass();
    static void ReleaseWindowClass();
    BOOL EnsureWindow();

    TryRun m_tryRun;
    HWND m_hWnd;
    BOOL m_pending;

    static std::mutex s_classLock;
    static LONG s_classUsers;
};
