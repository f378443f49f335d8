/*
 * Brackets one change of the node map: construction locks and begins it, Complete ends it and runs
 * callbacks, destruction abandons what was never completed.
 */
#include "ChangeScope.h"

#include "NodeMapCore.h"

namespace GenApi
{

CChangeScope::CChangeScope(CNodeMapCore& core) : m_Core(core), m_Lock(core.Mutex()), m_Open(true)
{
    m_Core.BeginChange();
}

CChangeScope::~CChangeScope()
{
    if (m_Open)
        m_Core.AbandonChange();
}

void CChangeScope::Complete()
{
    // Cleared first, so a later throw does not make the destructor abandon the change as well.
    m_Open = false;
    const std::vector<CMemoryNode*> changed = m_Core.EndChange();
    if (changed.empty())
        return;
    m_Core.RunCallbacks(changed, cbPostInsideLock);
    m_Lock.unlock();
    m_Core.RunCallbacks(changed, cbPostOutsideLock);
}

}  // namespace GenApi
