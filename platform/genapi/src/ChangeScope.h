#pragma once

#include "MapLock.h"

#include <mutex>

namespace GenApi
{

class CNodeMapCore;

// One change of the map (a write, an Execute, a setter of a test or a write action). It holds the lock; at the
// end of the outermost change it runs the changed nodes' callbacks, first inside the lock, then outside it. A
// change left by an exception reports nothing.
class CChangeScope
{
public:
    explicit CChangeScope(CNodeMapCore& core);
    ~CChangeScope();

    CChangeScope(const CChangeScope&) = delete;
    CChangeScope& operator=(const CChangeScope&) = delete;

// Operations
    void Complete();

// Implementation
private:
    CNodeMapCore& m_Core;
    std::unique_lock<CMapLock> m_Lock;
    bool m_Open;
};

}  // namespace GenApi
