#pragma once

namespace GenApi
{

// The interface calls of a node that the in-memory node map counts and can make fail. GetValue stands for
// every GetValue (IEnumEntry's included) and SetValue for every SetValue; MapGetNode is INodeMap::GetNode,
// counted under the name asked for.
enum class ENodeOperation
{
    GetAccessMode,
    GetVisibility,
    GetName,
    GetDisplayName,
    GetToolTip,
    RegisterCallback,
    DeregisterCallback,
    GetNode,
    ToString,
    GetFeatures,
    GetValue,
    SetValue,
    GetMin,
    GetMax,
    GetInc,
    GetRepresentation,
    Execute,
    GetEntries,
    GetIntValue,
    SetIntValue,
    MapGetNode
};

// A fault armed with this count stays armed until the faults are cleared.
constexpr int kFaultAlways = -1;

// What an armed fault raises: a GenICam RuntimeException, or a standard exception (std::runtime_error), as code
// outside GenICam that a node calls may raise.
enum class EFaultKind
{
    GenICam,
    Foreign
};

// A flag argument as a counted call received it.
enum class ECallFlag : unsigned char
{
    Absent,  // the operation takes no such argument
    False,
    True
};

// How one counted interface call was made.
struct SNodeCall
{
    bool lockHeld;  // the caller held the map's lock already: in a callback, a write action, after Lock()
    ECallFlag verify;
    ECallFlag ignoreCache;
    int callbackType;  // RegisterCallback: the ECallbackType of the callback handed in; otherwise 0
};

}  // namespace GenApi
