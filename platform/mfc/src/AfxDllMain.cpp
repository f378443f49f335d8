// DLL start-up and teardown. The linker takes this DllMain only into DLLs that link the library
// (the DLL entry code asks for it); an exe never refers to it.

#include "kdmfc/CWinApp.h"
#include "kdmfc/ModuleState.h"
#include "kdmfc/WndClass.h"

namespace
{
// Set between a successful InitInstance and its ExitInstance, which must run once only: a failed
// attach is followed by a detach call as well.
bool s_bAppRunning = false;

BOOL ProcessAttach(HINSTANCE hInstance)
{
    AFX_MODULE_STATE* pState = AfxGetStaticModuleState();
    pState->m_hCurrentInstanceHandle = hInstance;
    pState->m_hCurrentResourceHandle = hInstance;
    pState->m_bDLL = TRUE;
    CWinApp* pApp = pState->m_pCurrentWinApp;
    if (pApp == nullptr)
        return TRUE;
    pApp->m_hInstance = hInstance;
    AFX_MANAGE_STATE(pState);
    s_bAppRunning = true;
    if (pApp->InitInstance())
        return TRUE;
    s_bAppRunning = false;
    pApp->ExitInstance();
    return FALSE;
}

void ProcessDetach()
{
    AFX_MODULE_STATE* pState = AfxGetStaticModuleState();
    if (s_bAppRunning && pState->m_pCurrentWinApp != nullptr)
    {
        AFX_MANAGE_STATE(pState);
        s_bAppRunning = false;
        pState->m_pCurrentWinApp->ExitInstance();
    }
    AfxUnregisterWndClasses();
}
}

extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID)
{
    if (dwReason == DLL_PROCESS_ATTACH)
        return ProcessAttach(hInstance);
    if (dwReason == DLL_PROCESS_DETACH)
        ProcessDetach();
    return TRUE;
}
