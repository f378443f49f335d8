// Every C++ allocation of this executable, the control's included, is filled with a pattern when it is freed,
// so that code going on with a deleted object reads garbage pointers and fails at once.
#include "CSpoiltMemory.h"
#include "CrashReport.h"

#include <malloc.h>

#include <cstdlib>
#include <new>

namespace
{

void* Allocate(std::size_t size)
{
    return std::malloc(size != 0 ? size : 1);
}

void PoisonAndFree(void* block)
{
    if (!block)
        return;
    CSpoiltMemory::Spoil(block, _msize(block));
    std::free(block);
}

// Such a fault ends the run at once; Wine's crash dialog would wait for a click until the time runs out.
[[maybe_unused]] const bool s_exitsOnCrash = (ExitOnCrash(), true);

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
