#include "MapLock.h"

namespace GenApi
{

CMapLock::CMapLock() : m_Owner(std::thread::id()), m_Depth(0)
{
}

void CMapLock::lock()
{
    m_Mutex.lock();
    Acquired();
}

void CMapLock::unlock()
{
    if (--m_Depth == 0)
        m_Owner.store(std::thread::id());
    m_Mutex.unlock();
}

bool CMapLock::try_lock()
{
    if (!m_Mutex.try_lock())
        return false;
    Acquired();
    return true;
}

int CMapLock::DepthForCaller() const
{
    // Another thread's depth is never read: the owner test fails first.
    return m_Owner.load() == std::this_thread::get_id() ? m_Depth : 0;
}

void CMapLock::Acquired()
{
    if (m_Depth++ == 0)
        m_Owner.store(std::this_thread::get_id());
}

}  // namespace GenApi
