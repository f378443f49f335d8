#pragma once

#include <windows.h>

// The host's top-level window: the control fills its client area. It notes when the tree last reported a focus
// change, which is how the benchmark sees that a key was handled.
class CBenchHost
{
public:
    CBenchHost(int clientWidth, int clientHeight);
    ~CBenchHost();
    CBenchHost(const CBenchHost&) = delete;
    CBenchHost& operator=(const CBenchHost&) = delete;

// Attributes
    HWND GetHwnd() const;
    int GetFocusChanges() const;
    double GetLastFocusChangeTime() const;  // CStopwatch::Now() of the last OTN_FOCUSCHANGED

// Implementation
private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void OnNotify(const NMHDR& header);

    HWND m_hWnd;
    int m_focusChanges;
    double m_lastFocusChange;
};
