// A DLL with an application object, string resources and a window class of its own.

#include <afxwin.h>

#include "../TestResources.h"
#include "TestDll.h"

namespace
{
TestDllExitRecorder g_exitRecorder = nullptr;

// Copies at most nMax - 1 characters and ends them with a null, so longer text is cut and still
// counts as success: with nMax 4, "Hello" arrives as "Hel".
BOOL CopyText(const CString& text, wchar_t* pBuffer, int nMax)
{
    return ::lstrcpynW(pBuffer, text, nMax) != nullptr;
}

class CTestDllApp : public CWinApp
{
public:
    CTestDllApp() : CWinApp(L"KdMfcTestDll") {}

    BOOL InitInstance() override
    {
        ++m_nInitCount;
        m_strTextAtInit.LoadString(IDS_OWN_TEXT);
        return CWinApp::InitInstance();
    }

    int ExitInstance() override
    {
        // Counted before the recorder is called, so the first exit reports 1.
        ++m_nExitCount;
        if (g_exitRecorder != nullptr)
            g_exitRecorder(m_nExitCount);
        return CWinApp::ExitInstance();
    }

    int m_nInitCount = 0;
    int m_nExitCount = 0;
    CString m_strTextAtInit;

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestDllApp, CWinApp)
END_MESSAGE_MAP()

CTestDllApp theApp;

class CAnswerWnd : public CWnd
{
protected:
    LRESULT OnAnswer(WPARAM, LPARAM) { return TEST_DLL_ANSWER; }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CAnswerWnd, CWnd)
    ON_MESSAGE(WM_APP, &CAnswerWnd::OnAnswer)
END_MESSAGE_MAP()
}

extern "C" __declspec(dllexport) int TestDll_InitCount()
{
    return theApp.m_nInitCount;
}

extern "C" __declspec(dllexport) void TestDll_SetExitRecorder(TestDllExitRecorder recorder)
{
    g_exitRecorder = recorder;
}

extern "C" __declspec(dllexport) BOOL TestDll_TextAtInit(wchar_t* pBuffer, int nMax)
{
    return CopyText(theApp.m_strTextAtInit, pBuffer, nMax);
}

extern "C" __declspec(dllexport) BOOL TestDll_LoadText(UINT nID, wchar_t* pBuffer, int nMax)
{
    // Makes this DLL's module state current until the function returns. Without it LoadString
    // would look in the resources of the calling module.
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    CString text;
    // When the id has no string, the copy is skipped, FALSE is returned and pBuffer stays as it
    // was.
    return text.LoadString(nID) && CopyText(text, pBuffer, nMax);
}

extern "C" __declspec(dllexport) HINSTANCE TestDll_InstanceHandle()
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    return AfxGetInstanceHandle();
}

extern "C" __declspec(dllexport) LRESULT TestDll_AnswerFromOwnClass(wchar_t* pBuffer, int nMax)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    // The returned name lies in a buffer that MFC reuses for the next registration, so it is
    // copied out at once.
    LPCTSTR lpszClass = AfxRegisterWndClass(0);
    CopyText(lpszClass, pBuffer, nMax);
    // Declared after the state switch, so its destructor destroys the window while the DLL's state
    // is still current.
    CAnswerWnd wnd;
    if (!wnd.CreateEx(0, lpszClass, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr))
        return -1;
    return wnd.SendMessage(WM_APP);
}
