#pragma once

#include <GenApi/GenApi.h>

// The access tests that every item editor makes right before it reads or writes its node. They call GenApi
// and may raise GenICam exceptions; each caller decides in its own protected block what a fault means.
class COptionTreeNodeAccess
{
public:
    // Every editor reads without verification and from the cache, and has GenApi verify what it writes.
    static constexpr bool kReadVerify = false;
    static constexpr bool kReadIgnoreCache = false;
    static constexpr bool kWriteVerify = true;

    COptionTreeNodeAccess() = delete;

// Operations
    // RO or RW. A value without a node, or no value at all, is neither readable nor writable.
    static bool IsReadable(GenApi::IValue* pValue);
    static bool IsReadable(GenApi::INode* pNode);
    // WO or RW.
    static bool IsWritable(GenApi::IValue* pValue);
    static bool IsWritable(GenApi::INode* pNode);

// Implementation
private:
    static GenApi::EAccessMode AccessModeOf(GenApi::IValue* pValue);
    static GenApi::EAccessMode AccessModeOf(GenApi::INode* pNode);
};
