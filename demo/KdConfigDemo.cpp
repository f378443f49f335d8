// Sample host: a top-level window over a simulated camera.
//   KdConfigDemo.exe                  opens the window and runs until it is closed
//   KdConfigDemo.exe --snapshot FILE  opens the window, saves a PNG of its client area to FILE and exits
#include <windows.h>
#include <shellapi.h>

#include <cwchar>
#include <string>

#include "CameraView.h"
#include "SimulatedCamera.h"
#include "Snapshot.h"

namespace {

const wchar_t kWindowClass[] = L"KdConfigDemoWindow";
const wchar_t kWindowTitle[] = L"GenICam Configuration Control - sample host";
const int kWindowWidth = 520;
const int kWindowHeight = 640;

struct DemoOptions {
    std::wstring snapshotPath;
};

DemoOptions ParseOptions()
{
    DemoOptions options;
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    for (int i = 1; argv && i + 1 < argc; ++i) {
        if (wcscmp(argv[i], L"--snapshot") == 0)
            options.snapshotPath = argv[++i];
    }
    LocalFree(argv);
    return options;
}

LRESULT CALLBACK DemoWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* view = reinterpret_cast<CCameraView*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
    case WM_NCCREATE: {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        break;
    }
    case WM_CREATE:
        view->Attach(window);
        return 0;
    case WM_SIZE:
        view->Resize(LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_PAINT:
        view->Paint(window);
        return 0;
    case WM_DESTROY:
        view->Detach();
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND CreateDemoWindow(HINSTANCE instance, CCameraView& view)
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = DemoWindowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1);
    wc.lpszClassName = kWindowClass;
    RegisterClassW(&wc);
    return CreateWindowExW(0, kWindowClass, kWindowTitle, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 40, 40,
                           kWindowWidth, kWindowHeight, nullptr, nullptr, instance, &view);
}

void PumpPendingMessages()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

int RunMessageLoop()
{
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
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
    CCameraView view(camera);
    HWND window = CreateDemoWindow(instance, view);
    if (!window)
        return 1;
    ShowWindow(window, options.snapshotPath.empty() ? show : SW_SHOWNORMAL);
    UpdateWindow(window);
    if (options.snapshotPath.empty())
        return RunMessageLoop();

    PumpPendingMessages();
    const bool saved = SaveClientAreaPng(window, options.snapshotPath.c_str());
    DestroyWindow(window);
    PumpPendingMessages();
    return saved ? 0 : 2;
}
