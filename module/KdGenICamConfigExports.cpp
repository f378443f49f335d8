// The module's two entry points (ordinals 1 and 2, KdGenICamConfig.def).
#include "CKdGenICamConfigApp.h"

extern "C" HRESULT WINAPI CreateConfigControlInstance(IKdGenICamConfig2** control)
{
    // Until return, MFC uses this DLL's module state, not the host's.
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    return theApp.CreateInstance(control);
}

extern "C" HRESULT WINAPI ReleaseConfigControlInstance(IKdGenICamConfig2* control)
{
    // Needed here too: the release may destroy the control's windows within this call.
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    return theApp.ReleaseInstance(control);
}
