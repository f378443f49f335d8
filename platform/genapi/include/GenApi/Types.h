#pragma once

#include <cstdint>

namespace GenApi
{

// The numeric values are GenApi's own; callers compare them.
enum EAccessMode
{
    NI = 0,  // not implemented
    NA = 1,  // not available
    WO = 2,  // write-only
    RO = 3,  // read-only
    RW = 4   // read-write
};

enum EVisibility
{
    Beginner = 0,
    Expert = 1,
    Guru = 2,
    Invisible = 3
};

enum ERepresentation
{
    Linear = 0,
    Logarithmic = 1,
    Boolean = 2,
    PureNumber = 3,
    HexNumber = 4,
    IPV4Address = 5,
    MACAddress = 6
};

enum ECallbackType
{
    cbPostInsideLock = 1,   // after a change, while the node map's lock is held
    cbPostOutsideLock = 2   // after a change, once the writing call has released the lock
};

// Identifies a registered callback; never 0.
typedef intptr_t CallbackHandleType;

}  // namespace GenApi
