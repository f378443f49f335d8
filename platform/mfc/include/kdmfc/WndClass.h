#pragma once
// Window classes registered by the framework, with the framework's window procedure.

#include "AfxDefs.h"

// Registers a class once per distinct combination (this image's instance included) and returns its
// name; the name stays valid while the image is loaded. When the system refuses the class the
// name is empty, so that creating a window of it fails.
LPCTSTR AFXAPI AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr, HBRUSH hbrBackground = nullptr,
                                   HICON hIcon = nullptr);
// Unregisters every class that AfxRegisterWndClass registered; a DLL's unload runs it, because the
// system leaves a DLL's classes registered, pointing at code that is gone.
void AFXAPI AfxUnregisterWndClasses();
