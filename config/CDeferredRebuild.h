#pragma once

#include <windows.h>

#include <functional>

#include "CMessageLoopRetry.h"

class ICameraDevice;

// A rebuild of the tree that could not run when it was asked for, because code of the old tree (an editor,
// a notification, a node callback it caused) was still on the stack and would have gone on with deleted rows.
// The request waits for the thread's message loop, which asks the owner to run it until the owner accepts.
// A newer request replaces a waiting one.
class CDeferredRebuild
{
public:
    // tryRun gets the device to build from (none: only clear the tree) and answers FALSE while the request
    // must wait longer.
    typedef std::function<BOOL(ICameraDevice* device)> TryRun;

    explicit CDeferredRebuild(TryRun tryRun);
    CDeferredRebuild(const CDeferredRebuild&) = delete;
    CDeferredRebuild& operator=(const CDeferredRebuild&) = delete;

// Operations
    // Replaces a waiting request. Without a window to wait in (none could be made) the request is dropped.
    void Post(ICameraDevice* device);
    void Cancel();

// Implementation
private:
    BOOL TryWaitingRequest();

    TryRun m_tryRun;
    ICameraDevice* m_pDevice;  // not counted, like the control's own device
    CMessageLoopRetry m_retry;
};
