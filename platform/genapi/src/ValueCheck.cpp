/*
 * Refuses a read or write by throwing before the node is touched. The write checks test access
 * first, then the value against the node's limits or entries, and hand the first failure to Raise,
 * which picks the exception type and puts the node's name before the reason. A caller must
 * therefore run the check before it stores the value.
 */
#include "ValueCheck.h"

#include "EnumEntryNode.h"
#include "EnumerationNode.h"
#include "FloatNode.h"
#include "IntegerNode.h"

#include <string>

namespace GenApi
{

namespace
{
enum class ERefusal
{
    Access,
    Range,
    Argument
};

[[noreturn]] void Raise(ERefusal kind, const CMemoryNode& node, const std::string& reason)
{
    const std::string description = "'" + node.Name() + "': " + reason;
    switch (kind)
    {
    case ERefusal::Access:
        throw GenICam::AccessException(description.c_str());
    case ERefusal::Range:
        throw GenICam::OutOfRangeException(description.c_str());
    case ERefusal::Argument:
        // Leaves the switch for the throw below, so that no path returns from this noreturn
        // function.
        break;
    }
    throw GenICam::InvalidArgumentException(description.c_str());
}

bool IsReadable(EAccessMode access)
{
    return access == RO || access == RW;
}

bool IsWritable(EAccessMode access)
{
    return access == WO || access == RW;
}

bool IsAvailable(EAccessMode access)
{
    // A write-only node counts as available too.
    return access != NI && access != NA;
}

template <class T>
std::string OutsideRange(T value, T minimum, T maximum)
{
    return std::to_string(value) + " outside [" + std::to_string(minimum) + ", " + std::to_string(maximum) + "]";
}

// (value - minimum) taken modulo 2^64, so that the whole int64 range works without overflow. A negative
// increment spans the grid of its magnitude; an increment of 0 leaves the minimum alone on it.
bool IsOnGrid(int64_t value, int64_t minimum, int64_t increment)
{
    // Value 7, minimum -3 and increment -5 give offset 10 and magnitude 5, so the value is on the
    // grid.
    const uint64_t offset = static_cast<uint64_t>(value) - static_cast<uint64_t>(minimum);
    // Negated as unsigned, since negating the lowest int64 as signed would overflow.
    const uint64_t magnitude = increment < 0 ? 0 - static_cast<uint64_t>(increment) : static_cast<uint64_t>(increment);
    if (magnitude == 0)
        return offset == 0;
    return offset % magnitude == 0;
}
}  // namespace

void CValueCheck::Readable(const CMemoryNode& node)
{
    if (!IsReadable(node.Access()))
        Raise(ERefusal::Access, node, "not readable");
}

void CValueCheck::Writable(const CMemoryNode& node)
{
    if (!IsWritable(node.Access()))
        Raise(ERefusal::Access, node, "not writable");
}

void CValueCheck::IntegerWrite(const CIntegerNode& node, int64_t value)
{
    Writable(node);
    // The grid test cannot replace this one, as its offset wraps below the minimum: with minimum 0
    // and increment 3, the value -1 has offset 2^64 - 1, a multiple of 3.
    if (value < node.Min() || value > node.Max())
        Raise(ERefusal::Range, node, OutsideRange(value, node.Min(), node.Max()));
    if (!IsOnGrid(value, node.Min(), node.Inc()))
        Raise(ERefusal::Range, node, std::to_string(value) + " off the increment " + std::to_string(node.Inc()));
}

void CValueCheck::FloatWrite(const CFloatNode& node, double value)
{
    Writable(node);
    // Written so that NaN fails too.
    if (!(value >= node.Min() && value <= node.Max()))
        Raise(ERefusal::Range, node, OutsideRange(value, node.Min(), node.Max()));
}

void CValueCheck::EnumerationWrite(const CEnumerationNode& node, int64_t value)
{
    Writable(node);
    const CEnumEntryNode* entry = node.EntryWithValue(value);
    // Must come before the access test, which dereferences the entry.
    if (!entry)
        Raise(ERefusal::Argument, node, "no entry with the value " + std::to_string(value));
    if (!IsAvailable(entry->Access()))
        Raise(ERefusal::Access, node, "entry " + entry->Symbolic() + " not available");
}

}  // namespace GenApi
