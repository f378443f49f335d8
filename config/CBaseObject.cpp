/*
 * Counts live objects with interlocked operations, so several threads may create, destroy and
 * query at once.
 */
#include "CBaseObject.h"

volatile LONG CBaseObject::s_objectCount = 0;

LONG CBaseObject::GetObjectCount()
{
    // Exchanging 0 for 0 leaves the count unchanged, which makes this an atomic read.
    return InterlockedCompareExchange(&s_objectCount, 0, 0);
}

CBaseObject::~CBaseObject()
{
    InterlockedDecrement(&s_objectCount);
}

void CBaseObject::CountObjectIn()
{
    InterlockedIncrement(&s_objectCount);
}
