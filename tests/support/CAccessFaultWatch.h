#pragma once

#include <windows.h>

// Counts the access violations raised on any thread while it lives. A fault inside a window procedure
// that the system called back does not end the process: it is swallowed there, and only a watch that sees
// every exception first tells that it happened.
class CAccessFaultWatch
{
public:
    CAccessFaultWatch();
    ~CAccessFaultWatch();
    CAccessFaultWatch(const CAccessFaultWatch&) = delete;
    CAccessFaultWatch& operator=(const CAccessFaultWatch&) = delete;

// Attributes
    static int GetFaults();

// Implementation
private:
    static LONG CALLBACK OnException(EXCEPTION_POINTERS* pException);

    PVOID m_hHandler;
};
