#pragma once

#include <afxwin.h>
#include <afxtempl.h>

#include "KdGenICamConfig.h"

class CKdGenICamConfig;

// The module's application object: it owns every control that CreateConfigControlInstance made, from its
// creation until ReleaseConfigControlInstance or the module's unload. The list, not the controls' reference
// counts, decides when a control is deleted.
class CKdGenICamConfigApp : public CWinApp
{
public:
    CKdGenICamConfigApp();
    ~CKdGenICamConfigApp() override;

// Operations
    HRESULT CreateInstance(IKdGenICamConfig2** control);
    HRESULT ReleaseInstance(IKdGenICamConfig2* control);

// Overridables
    BOOL InitInstance() override;
    int ExitInstance() override;

protected:
    DECLARE_MESSAGE_MAP()

// Implementation
private:
    INT_PTR FindControl(const IKdGenICamConfig2* control) const;
    void DeleteAllControls();

    CArray<CKdGenICamConfig*, CKdGenICamConfig*> m_controls;
};

extern CKdGenICamConfigApp theApp;
