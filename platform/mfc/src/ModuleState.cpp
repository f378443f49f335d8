/*
 * Keeps the instance and resource handles, application object and name that framework code in this
 * image works with. A static state describes the image itself, and a thread can put another in its
 * place for the life of an AFX_MAINTAIN_STATE2. The handle, application and name accessors go
 * through AfxGetModuleState, so they follow the state in force on the calling thread.
 */
#include "kdmfc/ModuleState.h"

#include "ThreadState.h"

// The image this copy of the library is linked into: a DLL's or an exe's own base address.
extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace
{
AFX_MODULE_STATE s_staticModuleState = {
    nullptr,
    reinterpret_cast<HINSTANCE>(&__ImageBase),
    reinterpret_cast<HINSTANCE>(&__ImageBase),
    nullptr,
    FALSE,
};
}

AFX_MODULE_STATE* AFXAPI AfxGetStaticModuleState()
{
    return &s_staticModuleState;
}

AFX_MODULE_STATE* AFXAPI AfxGetModuleState()
{
    AFX_MODULE_STATE* pState = kdmfc::GetThreadState().pModuleState;
    return pState != nullptr ? pState : &s_staticModuleState;
}

AFX_MAINTAIN_STATE2::AFX_MAINTAIN_STATE2(AFX_MODULE_STATE* pNewState) noexcept
    : m_pPrevModuleState(kdmfc::GetThreadState().pModuleState)
{
    // The initializer has already saved the old pointer, null included, so nested scopes must end
    // in reverse order on the same thread.
    kdmfc::GetThreadState().pModuleState = pNewState;
}

AFX_MAINTAIN_STATE2::~AFX_MAINTAIN_STATE2()
{
    kdmfc::GetThreadState().pModuleState = m_pPrevModuleState;
}

CWinApp* AFXAPI AfxGetApp()
{
    return AfxGetModuleState()->m_pCurrentWinApp;
}

HINSTANCE AFXAPI AfxGetInstanceHandle()
{
    return AfxGetModuleState()->m_hCurrentInstanceHandle;
}

HINSTANCE AFXAPI AfxGetResourceHandle()
{
    return AfxGetModuleState()->m_hCurrentResourceHandle;
}

void AFXAPI AfxSetResourceHandle(HINSTANCE hInstResource)
{
    AfxGetModuleState()->m_hCurrentResourceHandle = hInstResource;
}

LPCTSTR AFXAPI AfxGetAppName()
{
    return AfxGetModuleState()->m_lpszCurrentAppName;
}
