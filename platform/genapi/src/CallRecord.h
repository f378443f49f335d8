#pragma once

#include <GenApi/NodeCallback.h>
#include <GenApi/NodeOperation.h>

namespace GenApi
{

// The record of a call as its arguments make it; the node map adds whether the caller held the lock.

inline ECallFlag CallFlag(bool value)
{
    return value ? ECallFlag::True : ECallFlag::False;
}

inline SNodeCall PlainCall()
{
    return SNodeCall{false, ECallFlag::Absent, ECallFlag::Absent, 0};
}

inline SNodeCall ReadCall(bool Verify, bool IgnoreCache)
{
    return SNodeCall{false, CallFlag(Verify), CallFlag(IgnoreCache), 0};
}

inline SNodeCall WriteCall(bool Verify)
{
    return SNodeCall{false, CallFlag(Verify), ECallFlag::Absent, 0};
}

inline SNodeCall RegistrationCall(const CNodeCallback* pCallback)
{
    SNodeCall call = PlainCall();
    if (pCallback)
        call.callbackType = pCallback->GetCallbackType();
    return call;
}

}  // namespace GenApi
