#pragma once

#include <cstdint>

namespace GenApi
{

class CMemoryNode;
class CIntegerNode;
class CFloatNode;
class CEnumerationNode;

// The one place where reads and writes through the interfaces are checked. Each check raises the GenICam
// exception of its kind and changes nothing; the node changes only after every check passed.
class CValueCheck
{
public:
    static void Readable(const CMemoryNode& node);                        // AccessException
    static void Writable(const CMemoryNode& node);                        // AccessException
    static void IntegerWrite(const CIntegerNode& node, int64_t value);    // + OutOfRangeException
    static void FloatWrite(const CFloatNode& node, double value);         // + OutOfRangeException
    // + InvalidArgumentException for a value of no entry, AccessException for an entry not available
    static void EnumerationWrite(const CEnumerationNode& node, int64_t value);
};

}  // namespace GenApi
