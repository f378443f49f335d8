/*
 * Overwrites a deleted edit row with 0xFE bytes and keeps the block out of reuse.
 */
#include "CSpoiltOnDeleteEdit.h"

#include <cstring>

void* CSpoiltOnDeleteEdit::operator new(std::size_t size)
{
    return ::operator new(size);
}

void CSpoiltOnDeleteEdit::operator delete(void* pBlock, std::size_t size)
{
    constexpr unsigned char kSpoilt = 0xFE;
    std::memset(pBlock, kSpoilt, size);
}
