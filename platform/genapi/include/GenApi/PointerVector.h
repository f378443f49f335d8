/*
 * Puts a typed face on the untyped pointer storage of the base class. Pointers go in as void* and
 * are cast back on the way out, by index or through an iterator that walks the base's item array
 * directly.
 */
#pragma once

#include <GenApi/PointerVectorBase.h>

#include <cstddef>
#include <iterator>

namespace GenApi
{

class INode;
class IValue;

// A list of interface pointers, walked from begin to end; entries may be null.
template <class T>
class TPointerVector : public CPointerVectorBase
{
public:
    class const_iterator
    {
    public:
        // Dereferencing gives the pointer by value, not a reference to the slot, so this does not
        // meet the forward iterator rules.
        typedef std::input_iterator_tag iterator_category;
        typedef T* value_type;
        typedef std::ptrdiff_t difference_type;
        typedef T* const* pointer;
        typedef T* reference;

        explicit const_iterator(void* const* position) : m_pPosition(position) {}
        // Valid only for the T that was stored: a node's interfaces can sit at different
        // addresses, and a void* cannot adjust between them.
        T* operator*() const { return static_cast<T*>(*m_pPosition); }
        const_iterator& operator++() { ++m_pPosition; return *this; }
        const_iterator operator++(int) { const_iterator before = *this; ++m_pPosition; return before; }
        bool operator==(const const_iterator& other) const { return m_pPosition == other.m_pPosition; }
        bool operator!=(const const_iterator& other) const { return m_pPosition != other.m_pPosition; }

    private:
        // Points into the list's own storage, so do not append or clear while iterating.
        void* const* m_pPosition;
    };
    typedef const_iterator iterator;

// Attributes
    T* operator[](size_t index) const { return static_cast<T*>(ItemAt(index)); }
    const_iterator begin() const { return const_iterator(Items()); }
    const_iterator end() const { return const_iterator(Items() + size()); }

// Operations
    void push_back(T* item) { Append(item); }
};

typedef TPointerVector<INode> node_vector;
typedef TPointerVector<IValue> value_vector;

}  // namespace GenApi
