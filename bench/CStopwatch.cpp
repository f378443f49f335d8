/*
 * Converts performance counter readings to milliseconds; a stopwatch stores just its starting
 * reading and subtracts it from a fresh one.
 */
#include "CStopwatch.h"

namespace
{
double TicksPerMillisecond()
{
    // The frequency is fixed while the system runs, so one query is enough; at 10,000,000 ticks
    // per second, 25,000 ticks make 2.5 ms.
    static const double ticks = [] {
        LARGE_INTEGER frequency = {};
        ::QueryPerformanceFrequency(&frequency);
        return static_cast<double>(frequency.QuadPart) / 1000.0;
    }();
    return ticks;
}
}  // namespace

CStopwatch::CStopwatch() : m_start(Now())
{
}

double CStopwatch::ElapsedMilliseconds() const
{
    return Now() - m_start;
}

double CStopwatch::Now()
{
    LARGE_INTEGER counter = {};
    ::QueryPerformanceCounter(&counter);
    return static_cast<double>(counter.QuadPart) / TicksPerMillisecond();
}

void CStopwatch::Restart()
{
    m_start = Now();
}
