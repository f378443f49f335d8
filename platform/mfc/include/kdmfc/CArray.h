/*
 * Holds the elements in one raw block, where slots below m_nSize are constructed objects and the
 * rest, up to m_nMaxSize, are bare memory. SetSize constructs or destroys slots at the end and
 * calls Reallocate when the block is too small; Add, Append, Copy, SetAtGrow and InsertAt grow
 * through it, while RemoveAt shifts and destroys by itself. Reallocation moves the elements, so
 * references and GetData pointers taken earlier no longer hold. Element access and SetAt do no
 * index check.
 */
#pragma once
// Growable array with MFC's CArray interface. Growth that cannot be allocated throws
// CMemoryException*; InsertAt and RemoveAt outside the array throw CInvalidArgException*.

#include <new>
#include <utility>

#include "CException.h"
#include "CObject.h"

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject
{
public:
    CArray() = default;
    ~CArray() override { RemoveAll(); }

// Attributes
    INT_PTR GetSize() const noexcept { return m_nSize; }
    INT_PTR GetCount() const noexcept { return m_nSize; }
    BOOL IsEmpty() const noexcept { return m_nSize == 0; }
    // Gives -1 for an empty array, so a loop up to and including it runs no rounds.
    INT_PTR GetUpperBound() const noexcept { return m_nSize - 1; }
    const TYPE& GetAt(INT_PTR nIndex) const { return m_pData[nIndex]; }
    TYPE& GetAt(INT_PTR nIndex) { return m_pData[nIndex]; }
    const TYPE& ElementAt(INT_PTR nIndex) const { return m_pData[nIndex]; }
    TYPE& ElementAt(INT_PTR nIndex) { return m_pData[nIndex]; }
    const TYPE& operator[](INT_PTR nIndex) const { return m_pData[nIndex]; }
    TYPE& operator[](INT_PTR nIndex) { return m_pData[nIndex]; }
    const TYPE* GetData() const noexcept { return m_pData; }
    TYPE* GetData() noexcept { return m_pData; }

// Operations
    // nGrowBy -1 keeps the step; 0 lets the array choose (an eighth of its size, 4 to 1024).
    void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1);
    // Trims the capacity to the size; with no elements the block is freed.
    void FreeExtra() { Reallocate(m_nSize); }
    void RemoveAll() { SetSize(0); }
    void SetAt(INT_PTR nIndex, ARG_TYPE newElement) { m_pData[nIndex] = newElement; }
    void SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement);
    INT_PTR Add(ARG_TYPE newElement);
    INT_PTR Append(const CArray& src);
    void Copy(const CArray& src);
    void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1);
    void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1);

private:
    static constexpr INT_PTR kMinGrowBy = 4;
    static constexpr INT_PTR kMaxGrowBy = 1024;

    INT_PTR GrowStep() const noexcept;
    void Reallocate(INT_PTR nNewMax);
    void ConstructRange(INT_PTR nFirst, INT_PTR nLast);
    void DestroyRange(INT_PTR nFirst, INT_PTR nLast);

    TYPE* m_pData = nullptr;
    INT_PTR m_nSize = 0;
    INT_PTR m_nMaxSize = 0;
    INT_PTR m_nGrowBy = 0;
};

template <class TYPE, class ARG_TYPE>
INT_PTR CArray<TYPE, ARG_TYPE>::GrowStep() const noexcept
{
    if (m_nGrowBy != 0)
        return m_nGrowBy;
    // With no fixed step, 20 elements give 2, raised to 4; 80 give 10; 10000 give 1250, cut to
    // 1024.
    const INT_PTR nStep = m_nSize / 8;
    return nStep < kMinGrowBy ? kMinGrowBy : (nStep > kMaxGrowBy ? kMaxGrowBy : nStep);
}

// nNewMax must be at least m_nSize, since all the elements are moved across.
template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Reallocate(INT_PTR nNewMax)
{
    if (nNewMax == m_nMaxSize)
        return;
    TYPE* pNewData = nullptr;
    if (nNewMax > 0)
    {
        // Compares by division, so that the byte count below cannot overflow. This failure and a
        // failed allocation both throw before the old block is touched.
        if (static_cast<size_t>(nNewMax) > static_cast<size_t>(PTRDIFF_MAX) / sizeof(TYPE))
            AfxThrowMemoryException();
        pNewData = static_cast<TYPE*>(::operator new(static_cast<size_t>(nNewMax) * sizeof(TYPE), std::nothrow));
        if (pNewData == nullptr)
            AfxThrowMemoryException();
    }
    for (INT_PTR i = 0; i < m_nSize; ++i)
        new (pNewData + i) TYPE(std::move(m_pData[i]));
    DestroyRange(0, m_nSize);
    ::operator delete(m_pData);
    m_pData = pNewData;
    m_nMaxSize = nNewMax;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::ConstructRange(INT_PTR nFirst, INT_PTR nLast)
{
    for (INT_PTR i = nFirst; i < nLast; ++i)
        new (m_pData + i) TYPE();
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::DestroyRange(INT_PTR nFirst, INT_PTR nLast)
{
    for (INT_PTR i = nFirst; i < nLast; ++i)
        m_pData[i].~TYPE();
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::SetSize(INT_PTR nNewSize, INT_PTR nGrowBy)
{
    if (nNewSize < 0)
        AfxThrowInvalidArgException();
    if (nGrowBy >= 0)
        m_nGrowBy = nGrowBy;
    // Size 0 gives the memory back, whereas shrinking to another size keeps the capacity.
    if (nNewSize == 0)
    {
        DestroyRange(0, m_nSize);
        m_nSize = 0;
        Reallocate(0);
        return;
    }
    if (nNewSize > m_nMaxSize)
    {
        // With size and capacity 4 and the default step, asking for 5 gives capacity 8, and asking
        // for 50 gives exactly 50.
        const INT_PTR nGrown = m_nMaxSize + GrowStep();
        Reallocate(nNewSize > nGrown ? nNewSize : nGrown);
    }
    if (nNewSize > m_nSize)
        ConstructRange(m_nSize, nNewSize);
    else
        DestroyRange(nNewSize, m_nSize);
    m_nSize = nNewSize;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement)
{
    if (nIndex < 0)
        AfxThrowInvalidArgException();
    if (nIndex < m_nSize)
    {
        m_pData[nIndex] = newElement;
        return;
    }
    // The element may live in this array's storage, which growing moves.
    TYPE element(newElement);
    // Slots skipped over are value-initialised: going from size 2 to index 5 fills 2 to 4 with
    // TYPE().
    SetSize(nIndex + 1);
    m_pData[nIndex] = std::move(element);
}

template <class TYPE, class ARG_TYPE>
INT_PTR CArray<TYPE, ARG_TYPE>::Add(ARG_TYPE newElement)
{
    const INT_PTR nIndex = m_nSize;
    SetAtGrow(nIndex, newElement);
    return nIndex;
}

template <class TYPE, class ARG_TYPE>
INT_PTR CArray<TYPE, ARG_TYPE>::Append(const CArray& src)
{
    const INT_PTR nOldSize = m_nSize;
    const INT_PTR nSrcSize = src.m_nSize;  // src may be this array
    // src.m_pData is read only after this, so appending an array to itself copies from the new
    // block.
    SetSize(nOldSize + nSrcSize);
    for (INT_PTR i = 0; i < nSrcSize; ++i)
        m_pData[nOldSize + i] = src.m_pData[i];
    return nOldSize;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Copy(const CArray& src)
{
    if (&src == this)
        return;
    // Elements that survive this are assigned over, not rebuilt; an empty src frees this array's
    // block.
    SetSize(src.m_nSize);
    for (INT_PTR i = 0; i < m_nSize; ++i)
        m_pData[i] = src.m_pData[i];
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount)
{
    if (nIndex < 0 || nCount <= 0)
        AfxThrowInvalidArgException();
    // Copied first, as newElement may refer to a slot that is moved below.
    TYPE element(newElement);
    const INT_PTR nOldSize = m_nSize;
    // With size 3, inserting 2 at index 5 gives size 7 and leaves slots 3 and 4 value-initialised.
    SetSize((nIndex >= nOldSize ? nIndex : nOldSize) + nCount);
    // Runs from the end so that no element is overwritten before it has moved: with 5 elements,
    // index 2 and count 2, slot 4 goes to 6, 3 to 5 and 2 to 4.
    for (INT_PTR i = nOldSize - 1; i >= nIndex; --i)
        m_pData[i + nCount] = std::move(m_pData[i]);
    for (INT_PTR i = nIndex; i < nIndex + nCount; ++i)
        m_pData[i] = element;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::RemoveAt(INT_PTR nIndex, INT_PTR nCount)
{
    // Subtracting nCount from the size, rather than adding it to nIndex, keeps the test free of
    // overflow.
    if (nIndex < 0 || nCount < 0 || nIndex > m_nSize - nCount)
        AfxThrowInvalidArgException();
    // Removing 2 of 6 elements at index 1 moves slots 3, 4, 5 to 1, 2, 3, then destroys 4 and 5;
    // the capacity stays.
    for (INT_PTR i = nIndex + nCount; i < m_nSize; ++i)
        m_pData[i - nCount] = std::move(m_pData[i]);
    DestroyRange(m_nSize - nCount, m_nSize);
    m_nSize -= nCount;
}
