/*
 * Registers the application object in the static module state on construction and withdraws it on
 * destruction.
 */
#include "kdmfc/CWinApp.h"

#include "kdmfc/ModuleState.h"

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCTSTR lpszAppName)
{
    if (lpszAppName != nullptr)
    {
        // m_pszAppName and the module state refer to this copy, so it must stay unchanged.
        m_strAppName = lpszAppName;
        m_pszAppName = m_strAppName;
    }
    AFX_MODULE_STATE* pState = AfxGetStaticModuleState();
    m_hInstance = pState->m_hCurrentInstanceHandle;
    pState->m_pCurrentWinApp = this;
    pState->m_lpszCurrentAppName = m_pszAppName;
}

CWinApp::~CWinApp()
{
    AFX_MODULE_STATE* pState = AfxGetStaticModuleState();
    // If another application object has registered since, its entry stays.
    if (pState->m_pCurrentWinApp == this)
    {
        pState->m_pCurrentWinApp = nullptr;
        pState->m_lpszCurrentAppName = nullptr;
    }
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::ExitInstance()
{
    return 0;
}
