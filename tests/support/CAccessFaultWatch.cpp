/*
 * Hooks a vectored exception handler for the object's lifetime and tallies access violations in
 * one process-wide atomic count, which each new watch resets to zero, so two watches alive at once
 * share it.
 */
#include "CAccessFaultWatch.h"

#include <atomic>

namespace
{
std::atomic<int> s_faults{0};
}

CAccessFaultWatch::CAccessFaultWatch()
{
    s_faults = 0;
    constexpr ULONG kCallFirst = 1;
    m_hHandler = ::AddVectoredExceptionHandler(kCallFirst, &CAccessFaultWatch::OnException);
}

CAccessFaultWatch::~CAccessFaultWatch()
{
    if (m_hHandler)
        ::RemoveVectoredExceptionHandler(m_hHandler);
}

int CAccessFaultWatch::GetFaults()
{
    return s_faults;
}

LONG CALLBACK CAccessFaultWatch::OnException(EXCEPTION_POINTERS* pException)
{
    if (pException->ExceptionRecord->ExceptionCode == EXCEPTION_ACCESS_VIOLATION)
        ++s_faults;
    // The handler only counts; the search goes on, so frame-based handlers still get the
    // exception.
    return EXCEPTION_CONTINUE_SEARCH;
}
