#pragma once

#include <windows.h>

// Milliseconds from the performance counter.
class CStopwatch
{
public:
    CStopwatch();

// Attributes
    double ElapsedMilliseconds() const;
    static double Now();  // milliseconds since an arbitrary start, comparable across threads

// Operations
    void Restart();

private:
    double m_start;
};
