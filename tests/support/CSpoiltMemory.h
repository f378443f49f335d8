#pragma once

#include <cstddef>

// Memory of deleted test objects, filled with a pattern so that code going on with a deleted object reads
// garbage pointers and faults at once. Blocks spoilt and kept are never given back, so that a later write
// through a stale pointer shows as a changed pattern.
class CSpoiltMemory
{
public:
    static constexpr unsigned char kPattern = 0xDD;

    CSpoiltMemory() = delete;

// Attributes
    // Every block kept so far still holds the pattern.
    static bool AllKeptUntouched();

// Operations
    // Kept out of line, so that the compiler pairs each allocation with its class's own deallocation.
    static void* Allocate(std::size_t size);
    static void Spoil(void* block, std::size_t size);
    static void SpoilAndKeep(void* block, std::size_t size);
};
