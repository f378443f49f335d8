#pragma once

#include <windows.h>

#include <functional>
#include <vector>

#include "KdOptionTreeNotify.h"

// A host's top-level window that records every tree notification it receives, in order. A test may answer
// each one itself (a veto, or calls back into the control while the tree waits for the answer).
class CTestHostWindow
{
public:
    struct CNotification
    {
        HWND from;
        UINT_PTR id;
        int code;
        COptionTreeItem* item;
    };
    typedef std::function<LRESULT(const NMOPTIONTREE& record)> Handler;

    static constexpr int kDefaultWidth = 420;
    static constexpr int kDefaultHeight = 360;

    CTestHostWindow(int width = kDefaultWidth, int height = kDefaultHeight);
    ~CTestHostWindow();
    CTestHostWindow(const CTestHostWindow&) = delete;
    CTestHostWindow& operator=(const CTestHostWindow&) = delete;

// Attributes
    HWND GetHwnd() const;
    const std::vector<CNotification>& GetNotifications() const;
    std::vector<int> GetCodes() const;
    int CountCode(int code) const;

// Operations
    void ClearNotifications();
    void SetHandler(Handler handler);

// Implementation
private:
    static LRESULT CALLBACK WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnNotify(const NMOPTIONTREE& record);

    HWND m_hWnd;
    std::vector<CNotification> m_notifications;
    Handler m_handler;
};

// Dispatches this thread's messages until the condition holds or the time is up; true when it held.
bool PumpMessagesUntil(const std::function<bool()>& condition, DWORD timeoutMilliseconds = 3000);
void PumpMessagesFor(DWORD milliseconds);
