/*
 * Implements the object's own IUnknown and picks the owner once, at construction: the outer object
 * if given, otherwise this object itself. References taken here change only this object's count,
 * never an outer owner's.
 */
#include "CUnknown.h"

CUnknown::CUnknown(IUnknown* outer)
    : m_pOwner(outer ? outer : AsNonDelegatingIUnknown()), m_referenceCount(0)
{
    CountObjectIn();
}

IUnknown* CUnknown::GetOwner() const
{
    return m_pOwner;
}

HRESULT STDMETHODCALLTYPE CUnknown::NonDelegatingQueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown))
    {
        *ppv = AsNonDelegatingIUnknown();
        NonDelegatingAddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE CUnknown::NonDelegatingAddRef()
{
    const ULONG count = static_cast<ULONG>(InterlockedIncrement(&m_referenceCount));
    // The comparison is unsigned, so only a count of 0 is raised to 1; the first reference gives 1
    // anyway.
    return count < 1 ? 1 : count;
}

ULONG STDMETHODCALLTYPE CUnknown::NonDelegatingRelease()
{
    // The count stops at 0; reaching it deletes nothing.
    if (m_referenceCount <= 0)
        return 0;
    return static_cast<ULONG>(InterlockedDecrement(&m_referenceCount));
}

IUnknown* CUnknown::AsNonDelegatingIUnknown()
{
    // Same slot layout as IUnknown.
    return reinterpret_cast<IUnknown*>(static_cast<INonDelegatingUnknown*>(this));
}
