#pragma once

#include <afxwin.h>
#include <afxtempl.h>

#include <memory>
#include <mutex>
#include <vector>

#include "KdGenICamConfig.h"

class CKdGenICamConfig;
class CMessageLoopRetry;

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
    // A control released while its own code runs (the host answers one of its notifications, or a device
    // source's call) leaves the list at once and is deleted once that code has returned, from the thread's
    // message loop. A release from another thread than the control's is refused with E_FAIL.
    HRESULT ReleaseInstance(IKdGenICamConfig2* control);

// Overridables
    BOOL InitInstance() override;
    int ExitInstance() override;

protected:
    DECLARE_MESSAGE_MAP()

// Implementation
private:
    // A released control waiting for its code to return.
    struct CHeldRelease
    {
        CKdGenICamConfig* control;
        std::unique_ptr<CMessageLoopRetry> retry;
    };

    INT_PTR FindControl(const IKdGenICamConfig2* control) const;
    // Takes the control out of the list; E_INVALIDARG when it is not listed, E_FAIL (and still listed) for a
    // call from another thread than the control's.
    HRESULT TakeControl(IKdGenICamConfig2* control, CKdGenICamConfig*& taken);
    void HoldRelease(CKdGenICamConfig* control);
    BOOL TryHeldRelease(CKdGenICamConfig* control);
    void DeleteAllControls();
    void DeleteHeldReleases();

    // Controls of several threads share the lists; no lock is held while a control is deleted, as its
    // destructor runs host code that may call the exports.
    std::mutex m_lock;
    CArray<CKdGenICamConfig*, CKdGenICamConfig*> m_controls;
    std::vector<CHeldRelease> m_heldReleases;
};

extern CKdGenICamConfigApp theApp;
