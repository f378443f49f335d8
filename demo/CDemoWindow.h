#pragma once

#include <windows.h>

#include <string>

#include "CDemoDeviceSource.h"
#include "KdGenICamConfig.h"

// The sample host's main window: the configuration control over its client area, fed with the simulated
// camera through a device source, a status line under it with the last notification of the tree, and a View
// menu (Ctrl+1 to Ctrl+3) that sets the visibility threshold, Expert at the start. The keyboard focus that the
// window gets goes on to the control.
class CDemoWindow
{
public:
    explicit CDemoWindow(ICameraDevice* camera);
    ~CDemoWindow();
    CDemoWindow(const CDemoWindow&) = delete;
    CDemoWindow& operator=(const CDemoWindow&) = delete;

// Attributes
    HWND GetHwnd() const;
    HACCEL GetAccelerators() const;

// Operations
    BOOL Create(HINSTANCE instance);

// Message handlers
private:
    LRESULT OnCreate();
    void OnSize(int width, int height);
    void OnSetFocus();
    LRESULT OnNotify(const NMHDR& header);
    void OnCommand(UINT id);
    void OnDestroy();

// Implementation
    static LRESULT CALLBACK WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    static HMENU CreateMainMenu();
    static HACCEL CreateAccelerators();
    void SelectVisibility(UINT commandId);
    void ShowStatus(const std::wstring& text);
    static std::wstring DescribeNotification(int code);

    CDemoDeviceSource m_source;
    IKdGenICamConfig2* m_pControl;
    HWND m_hWnd;
    HWND m_hStatus;
    HACCEL m_hAccelerators;
};
