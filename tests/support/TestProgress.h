#pragma once

#include <chrono>
#include <string>

// Where a long run is, as lines that the test command shows while ctest holds back the rest of a suite's
// output (scripts/wine-run.sh passes on the lines marked so): the first step, then at most one line every few
// seconds, and the last, e.g. "long use: cycle 300 of 1000".
class CTestProgress
{
public:
    CTestProgress(std::string what, std::string step, int total);

    // Step `done` (1 to the total) has been reached.
    void Reached(int done);

// Implementation
private:
    std::string m_what;
    std::string m_step;
    int m_total;
    std::chrono::steady_clock::time_point m_lastLine;
};

// Reports the executable's tests as steps of one run, for an executable of many short tests that takes long
// in all. Called once, from a namespace-scope initializer of one of its sources; gives true.
bool ReportEachTest(const char* what);
