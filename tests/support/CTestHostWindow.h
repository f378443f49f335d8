#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <vector>

#include "KdOptionTreeNotify.h"

// A host's shown top-level window that records every tree notification it receives, in order, and lets a test
// answer each one (a veto, or calls back into the control while the tree waits for the answer). Under Wine a
// shown top-level window takes about two seconds to go away without a window manager, so the windows live as
// long as the process and are handed from one host to the next; hosts alive at once get windows of their own.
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
    // What most checks compare: the code and the row of a notification.
    struct CCodeItem
    {
        int code;
        COptionTreeItem* item;
        bool operator==(const CCodeItem& other) const { return code == other.code && item == other.item; }
    };
    typedef std::function<LRESULT(const NMOPTIONTREE& record)> Handler;
    typedef std::function<void(int code, COptionTreeItem* item)> Observer;

    static constexpr int kDefaultWidth = 420;
    static constexpr int kDefaultHeight = 360;

    CTestHostWindow(int width = kDefaultWidth, int height = kDefaultHeight);
    ~CTestHostWindow();
    CTestHostWindow(const CTestHostWindow&) = delete;
    CTestHostWindow& operator=(const CTestHostWindow&) = delete;

// Attributes
    HWND GetHwnd() const;
    const std::vector<CNotification>& GetNotifications() const;
    std::vector<CCodeItem> GetCodeItems() const;
    std::vector<int> GetCodes() const;
    int CountCode(int code) const;
    int CountOf(int code, const COptionTreeItem* item) const;

// Operations
    void ClearNotifications();
    // Runs for each notification once it is recorded; its result is the answer unless one is set for the code.
    void SetHandler(Handler handler);
    // A handler that only looks, as a host that answers nothing.
    void SetObserver(Observer observer);
    // The answer to every later notification of the code.
    void SetAnswer(int code, LRESULT answer);

// Implementation
private:
    static LRESULT CALLBACK WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnNotify(const NMOPTIONTREE& record);

    HWND m_hWnd;
    std::vector<CNotification> m_notifications;
    Handler m_handler;
    std::map<int, LRESULT> m_answers;
};
