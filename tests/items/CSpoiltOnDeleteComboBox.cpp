/*
 * Fills a deleted row's block with 0xFE and keeps it allocated, so no later allocation reuses it.
 */
#include "CSpoiltOnDeleteComboBox.h"

#include <cstring>

void* CSpoiltOnDeleteComboBox::operator new(std::size_t size)
{
    return ::operator new(size);
}

void CSpoiltOnDeleteComboBox::operator delete(void* pBlock, std::size_t size)
{
    constexpr unsigned char kSpoilt = 0xFE;
    std::memset(pBlock, kSpoilt, size);
}
