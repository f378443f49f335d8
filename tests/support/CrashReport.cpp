/*
 * Installs a process-wide filter that reports an unhandled exception on stderr and ends the
 * process.
 */
#include "CrashReport.h"

#include <windows.h>

#include <cstdio>

namespace
{

constexpr UINT kCrashExitCode = 3;

LONG WINAPI ReportCrashAndExit(EXCEPTION_POINTERS* exception)
{
    std::fprintf(stderr, "crash: exception 0x%08lx at %p\n", exception->ExceptionRecord->ExceptionCode,
                 exception->ExceptionRecord->ExceptionAddress);
    // ExitProcess bypasses the C runtime's own exit, so the line is flushed first.
    std::fflush(stderr);
    ::ExitProcess(kCrashExitCode);
}

}  // namespace

void ExitOnCrash()
{
    ::SetUnhandledExceptionFilter(ReportCrashAndExit);
}
