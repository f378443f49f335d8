#pragma once

// Counts a scope in and out of a depth counter, also when the scope is left by an exception.
class CScopedCount
{
public:
    explicit CScopedCount(int& depth) : m_depth(depth) { ++m_depth; }
    ~CScopedCount() { --m_depth; }
    CScopedCount(const CScopedCount&) = delete;
    CScopedCount& operator=(const CScopedCount&) = delete;

private:
    int& m_depth;
};
