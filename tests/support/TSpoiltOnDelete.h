#pragma once

#include "CSpoiltMemory.h"

#include <cstddef>

// An object of the base class whose memory is spoilt, and kept, when it is deleted: any later use of it reads
// the spoilt pattern, and a call through its virtual table faults.
template <class TBase>
class TSpoiltOnDelete : public TBase
{
public:
    using TBase::TBase;

    static void* operator new(std::size_t size) { return CSpoiltMemory::Allocate(size); }
    static void operator delete(void* block, std::size_t size) { CSpoiltMemory::SpoilAndKeep(block, size); }
};
