/*
 * Keeps an array of untyped pointers that grows as items are appended. It deletes only the array,
 * not what the pointers refer to, so a copy shares the same pointees. clear resets the count and
 * keeps the storage for later appends.
 */
#include <GenApi/PointerVectorBase.h>

#include <algorithm>

namespace GenApi
{

namespace
{
const size_t kFirstCapacity = 8;
}

CPointerVectorBase::CPointerVectorBase() : m_pItems(nullptr), m_Size(0), m_Capacity(0)
{
}

CPointerVectorBase::CPointerVectorBase(const CPointerVectorBase& other) : CPointerVectorBase()
{
    *this = other;
}

CPointerVectorBase& CPointerVectorBase::operator=(const CPointerVectorBase& other)
{
    // Without this, clear would empty the list before its own items were copied.
    if (this == &other)
        return *this;
    clear();
    for (size_t index = 0; index < other.m_Size; ++index)
        Append(other.m_pItems[index]);
    return *this;
}

CPointerVectorBase::~CPointerVectorBase()
{
    delete[] m_pItems;
}

size_t CPointerVectorBase::size() const
{
    return m_Size;
}

bool CPointerVectorBase::empty() const
{
    return m_Size == 0;
}

void CPointerVectorBase::clear()
{
    m_Size = 0;
}

void* CPointerVectorBase::ItemAt(size_t index) const
{
    return m_pItems[index];
}

void* const* CPointerVectorBase::Items() const
{
    return m_pItems;
}

void CPointerVectorBase::Append(void* item)
{
    if (m_Size == m_Capacity)
        Grow();
    m_pItems[m_Size++] = item;
}

void CPointerVectorBase::Grow()
{
    const size_t capacity = m_Capacity ? m_Capacity * 2 : kFirstCapacity;
    // Allocated before the old array is deleted, so a failed new leaves the list as it was.
    void** items = new void*[capacity];
    std::copy(m_pItems, m_pItems + m_Size, items);
    delete[] m_pItems;
    m_pItems = items;
    m_Capacity = capacity;
}

}  // namespace GenApi
