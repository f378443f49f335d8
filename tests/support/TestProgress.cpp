/*
 * Prints throttled progress lines to stdout. A loop can call Reached itself, or a googletest
 * listener does so as each test ends, with a fresh counter for every iteration.
 */
#include "TestProgress.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <utility>

namespace
{

const char kProgressMark[] = "[progress] ";
const auto kLineInterval = std::chrono::seconds(10);

class CEachTestListener : public ::testing::EmptyTestEventListener
{
public:
    // Keeps the pointer only, so the text must outlive the listener, as a literal does.
    explicit CEachTestListener(const char* what) : m_what(what) {}

    void OnTestIterationStart(const ::testing::UnitTest& unitTest, int) override
    {
        m_progress.emplace(m_what, "test", unitTest.test_to_run_count());
        m_done = 0;
    }

    void OnTestEnd(const ::testing::TestInfo&) override { m_progress->Reached(++m_done); }

private:
    const char* m_what;
    // Empty until an iteration starts, when the number of tests to run is known.
    std::optional<CTestProgress> m_progress;
    int m_done = 0;
};

}  // namespace

CTestProgress::CTestProgress(std::string what, std::string step, int total)
    : m_what(std::move(what)), m_step(std::move(step)), m_total(total)
{
}

void CTestProgress::Reached(int done)
{
    const auto now = std::chrono::steady_clock::now();
    // With 1000 steps, 1 and 1000 print regardless of the clock; step 2 prints only if ten seconds
    // have passed since the last line.
    if (done != 1 && done != m_total && now - m_lastLine < kLineInterval)
        return;
    m_lastLine = now;
    std::printf("%s%s: %s %d of %d\n", kProgressMark, m_what.c_str(), m_step.c_str(), done, m_total);
    // Piped output is buffered, so without this the line could appear late.
    std::fflush(stdout);
}

bool ReportEachTest(const char* what)
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new CEachTestListener(what));
    return true;
}
