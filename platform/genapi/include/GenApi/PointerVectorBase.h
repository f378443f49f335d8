#pragma once

#include <GenApi/GenApiDll.h>

#include <cstddef>

namespace GenApi
{

// Storage of the pointer lists that GenApi fills for its callers. The memory is always allocated and released
// inside GenApi.dll, so a list filled there can be read and destroyed by any module.
class GENAPI_API CPointerVectorBase
{
public:
    CPointerVectorBase();
    CPointerVectorBase(const CPointerVectorBase& other);
    CPointerVectorBase& operator=(const CPointerVectorBase& other);
    ~CPointerVectorBase();

// Attributes
    size_t size() const;
    bool empty() const;

// Operations
    void clear();

protected:
    void* ItemAt(size_t index) const;
    void* const* Items() const;
    void Append(void* item);

// Implementation
private:
    void Grow();

    void** m_pItems;
    size_t m_Size;
    size_t m_Capacity;
};

}  // namespace GenApi
