// Every C++ allocation of this executable, the control's included, is filled with a pattern when it is freed,
// so that code going on with a deleted object reads garbage pointers and fails at once.
#include <windows.h>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace
{

const int kFreedPattern = 0xDD;
// Called through a volatile pointer: the compiler would drop a plain fill of a block that is freed next.
void* (*volatile s_fill)(void*, int, std::size_t) = std::memset;

void* Allocate(std::size_t size)
{
    return std::malloc(size != 0 ? size : 1);
}

void PoisonAndFree(void* block)
{
    if (!block)
        return;
    s_fill(block, kFreedPattern, _msize(block));
    std::free(block);
}

// Such a fault ends the run at once; Wine's crash dialog would wait for a click until the time runs out.
LONG WINAPI ReportFaultAndExit(EXCEPTION_POINTERS* exception)
{
    std::fprintf(stderr, "fault 0x%08lX: code went on with freed memory?\n",
                 exception->ExceptionRecord->ExceptionCode);
    std::fflush(stderr);
    ::ExitProcess(3);
}

const LPTOP_LEVEL_EXCEPTION_FILTER s_previousFilter = ::SetUnhandledExceptionFilter(ReportFaultAndExit);

}  // namespace

void* operator new(std::size_t size)
{
    if (void* block = Allocate(size))
        return block;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size)
{
    return operator new(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}

void operator delete(void* block) noexcept
{
    PoisonAndFree(block);
}

void operator delete[](void* block) noexcept
{
    PoisonAndFree(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    PoisonAndFree(block);
}

void operator delete[](void* block, std::size_t) noexcept
{
    PoisonAndFree(block);
}

void operator delete(void* block, const std::nothrow_t&) noexcept
{
    PoisonAndFree(block);
}

void operator delete[](void* block, const std::nothrow_t&) noexcept
{
    PoisonAndFree(block);
}
