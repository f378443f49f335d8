#pragma once

#include <windows.h>

// Keeps the module-wide count of live COM-style objects. CUnknown's constructor counts an object in; this
// destructor counts it out.
class CBaseObject
{
public:
// Attributes
    static LONG GetObjectCount();

protected:
    CBaseObject() = default;
    ~CBaseObject();
    CBaseObject(const CBaseObject&) = delete;
    CBaseObject& operator=(const CBaseObject&) = delete;

// Implementation
    static void CountObjectIn();

private:
    static volatile LONG s_objectCount;
};
