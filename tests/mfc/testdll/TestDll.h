#pragma once
// Exports of the test DLL, looked up with GetProcAddress by the module-state tests.

#include <windows.h>

typedef void (*TestDllExitRecorder)(int nExitCount);

typedef int (*PFN_TestDll_InitCount)();
typedef void (*PFN_TestDll_SetExitRecorder)(TestDllExitRecorder recorder);
typedef BOOL (*PFN_TestDll_TextAtInit)(wchar_t* pBuffer, int nMax);
typedef BOOL (*PFN_TestDll_LoadText)(UINT nID, wchar_t* pBuffer, int nMax);
typedef HINSTANCE (*PFN_TestDll_InstanceHandle)();
// Registers a class with AfxRegisterWndClass (its name goes to pBuffer), creates a window of it
// and returns that window's answer to WM_APP (42), or -1 when the window cannot be created.
typedef LRESULT (*PFN_TestDll_AnswerFromOwnClass)(wchar_t* pBuffer, int nMax);

#define TEST_DLL_NAME L"mfc_testdll.dll"
#define TEST_DLL_ANSWER 42
