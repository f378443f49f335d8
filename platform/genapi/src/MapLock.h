#pragma once

#include <atomic>
#include <mutex>
#include <thread>

namespace GenApi
{

// The map's recursive lock. It also tells how often the calling thread holds it, so that the map can record
// whether a caller made its call with the lock already held (inside a callback, a write action or Lock()).
class CMapLock
{
public:
    CMapLock();

    CMapLock(const CMapLock&) = delete;
    CMapLock& operator=(const CMapLock&) = delete;

// Operations, as the standard lock guards use them
    void lock();
    void unlock();
    bool try_lock();

// Attributes
    // 0 when another thread holds the lock or none does.
    int DepthForCaller() const;

// Implementation
private:
    void Acquired();

    std::recursive_mutex m_Mutex;
    std::atomic<std::thread::id> m_Owner;
    int m_Depth;  // written and read by the holder only
};

}  // namespace GenApi
