#pragma once
// Keeps the framework's window-creation hook of the calling thread set while it lives, so that a run of window
// creations sets and removes the hook once instead of once per window. Scopes nest; the hook goes with the
// last scope and the last creation of the thread. Lives on the stack of the thread whose windows it serves.

#include "AfxDefs.h"

class CCreateHookScope
{
public:
    CCreateHookScope();
    ~CCreateHookScope();
    CCreateHookScope(const CCreateHookScope&) = delete;
    CCreateHookScope& operator=(const CCreateHookScope&) = delete;
};
