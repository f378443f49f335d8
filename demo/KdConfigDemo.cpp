// Sample host: a top-level window with the GenICam configuration control over a simulated camera.
//   KdConfigDemo.exe                  opens the window and runs until it is closed
//   KdConfigDemo.exe --snapshot FILE  opens the window, saves a PNG of its client area to FILE and exits
#include <windows.h>
#include <shellapi.h>

#include <cwchar>
#include <string>

#include "CDemoWindow.h"
#include "SimulatedCamera.h"
#include "Snapshot.h"

namespace
{

struct DemoOptions
{
    std::wstring snapshotPath;
};

DemoOptions ParseOptions()
{
    DemoOptions options;
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    for (int i = 1; argv && i + 1 < argc; ++i)
    {
        if (wcscmp(argv[i], L"--snapshot") == 0)
            options.snapshotPath = argv[++i];
    }
    LocalFree(argv);
    return options;
}

void PumpPendingMessages()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// Before a picture is taken, act as a user would so that it shows a row of every kind: open the device
// category (texts, a slider) and the acquisition category (lists, buttons, number fields, a check box, a
// logarithmic slider) with the keys, then go down to the first command, whose button shows with the selection.
// The keys are typed into the shown window, whose keyboard focus went on to the control when it opened.
void OpenRowsOfEveryKind()
{
    // Home: the device row; the device category, opened; End: the last category, then up to the acquisition
    // category, opened; down to the acquisition mode and the start button.
    const WORD kKeys[] = {VK_HOME, VK_DOWN, VK_RIGHT, VK_END, VK_UP, VK_UP, VK_RIGHT, VK_DOWN, VK_DOWN};
    for (WORD key : kKeys)
    {
        INPUT strokes[2] = {};
        strokes[0].type = strokes[1].type = INPUT_KEYBOARD;
        strokes[0].ki.wVk = strokes[1].ki.wVk = key;
        strokes[1].ki.dwFlags = KEYEVENTF_KEYUP;
        SendInput(2, strokes, sizeof(INPUT));
        PumpPendingMessages();
    }
}

int RunMessageLoop(const CDemoWindow& window)
{
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0)
    {
        if (TranslateAcceleratorW(window.GetHwnd(), window.GetAccelerators(), &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show)
{
    const DemoOptions options = ParseOptions();
    CSimulatedCamera camera;
    CDemoWindow window(camera.GetDevice());
    if (!window.Create(instance))
        return 1;
    ShowWindow(window.GetHwnd(), options.snapshotPath.empty() ? show : SW_SHOWNORMAL);
    UpdateWindow(window.GetHwnd());
    if (options.snapshotPath.empty())
        return RunMessageLoop(window);

    OpenRowsOfEveryKind();
    const bool saved = SaveClientAreaPng(window.GetHwnd(), options.snapshotPath.c_str());
    DestroyWindow(window.GetHwnd());
    PumpPendingMessages();
    return saved ? 0 : 2;
}
