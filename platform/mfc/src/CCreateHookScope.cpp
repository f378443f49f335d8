/*
 * Acquires the create hook on construction and releases it on destruction, so early returns
 * release it too.
 */
#include "kdmfc/CCreateHookScope.h"

#include "CreateHook.h"

CCreateHookScope::CCreateHookScope()
{
    kdmfc::AcquireCreateHook();
}

CCreateHookScope::~CCreateHookScope()
{
    kdmfc::ReleaseCreateHook();
}
