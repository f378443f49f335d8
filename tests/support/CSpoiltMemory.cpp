#include "CSpoiltMemory.h"

#include <cstring>
#include <new>
#include <vector>

namespace
{

struct CKeptBlock
{
    unsigned char* bytes;
    std::size_t size;
};

std::vector<CKeptBlock>& KeptBlocks()
{
    static std::vector<CKeptBlock> blocks;
    return blocks;
}

// Called through a volatile pointer: the compiler would drop a plain fill of a block that is freed next.
void* (*volatile s_fill)(void*, int, std::size_t) = std::memset;

}  // namespace

bool CSpoiltMemory::AllKeptUntouched()
{
    for (const CKeptBlock& block : KeptBlocks())
    {
        for (std::size_t i = 0; i < block.size; ++i)
        {
            if (block.bytes[i] != kPattern)
                return false;
        }
    }
    return true;
}

void* CSpoiltMemory::Allocate(std::size_t size)
{
    return ::operator new(size);
}

void CSpoiltMemory::Spoil(void* block, std::size_t size)
{
    s_fill(block, kPattern, size);
}

void CSpoiltMemory::SpoilAndKeep(void* block, std::size_t size)
{
    Spoil(block, size);
    KeptBlocks().push_back({static_cast<unsigned char*>(block), size});
}
