#pragma once
// Temporary wrapper objects for handles that no object of ours owns (FromHandle results).
// A wrapper stays valid while its handle lives; wrappers of handles that have died are freed
// as the map grows.

#include <algorithm>
#include <unordered_map>

#include <windows.h>

namespace kdmfc
{
class SrwExclusiveLock
{
public:
    explicit SrwExclusiveLock(SRWLOCK& lock) : m_lock(lock) { ::AcquireSRWLockExclusive(&m_lock); }
    ~SrwExclusiveLock() { ::ReleaseSRWLockExclusive(&m_lock); }
    SrwExclusiveLock(const SrwExclusiveLock&) = delete;
    SrwExclusiveLock& operator=(const SrwExclusiveLock&) = delete;

private:
    SRWLOCK& m_lock;
};

// Traits: static T* Create(H); static bool IsAlive(H); static void Release(T*) (frees without
// touching the handle).
template <typename H, typename T, typename Traits>
class TempMap
{
public:
    T* FromHandle(H handle)
    {
        SrwExclusiveLock guard(m_lock);
        auto found = m_wrappers.find(handle);
        if (found != m_wrappers.end())
            return found->second;
        if (m_wrappers.size() >= m_nextPruneSize)
            PruneDead();
        T* pWrapper = Traits::Create(handle);
        m_wrappers.emplace(handle, pWrapper);
        return pWrapper;
    }

private:
    static constexpr size_t kFirstPruneSize = 64;

    void PruneDead()
    {
        for (auto it = m_wrappers.begin(); it != m_wrappers.end();)
        {
            if (Traits::IsAlive(it->first))
            {
                ++it;
                continue;
            }
            Traits::Release(it->second);
            it = m_wrappers.erase(it);
        }
        m_nextPruneSize = std::max(kFirstPruneSize, m_wrappers.size() * 2);
    }

    SRWLOCK m_lock = SRWLOCK_INIT;
    std::unordered_map<H, T*> m_wrappers;
    size_t m_nextPruneSize = kFirstPruneSize;
};
}
