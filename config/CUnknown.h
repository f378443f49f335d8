#pragma once

#include "CBaseObject.h"
#include "INonDelegatingUnknown.h"

// COM-style object base: a non-delegating IUnknown that knows only IID_IUnknown, and an owner IUnknown that
// the object's other interfaces pass their IUnknown calls to. The reference count never deletes the object:
// its lifetime belongs to whoever created it.
class CUnknown : public INonDelegatingUnknown, public CBaseObject
{
public:
    // With no outer object the owner is the object's own non-delegating IUnknown.
    explicit CUnknown(IUnknown* outer);
    virtual ~CUnknown() = default;

// Attributes
    IUnknown* GetOwner() const;

// INonDelegatingUnknown
    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID riid, void** ppv) override;
    ULONG STDMETHODCALLTYPE NonDelegatingAddRef() override;
    ULONG STDMETHODCALLTYPE NonDelegatingRelease() override;

// Implementation
protected:
    IUnknown* AsNonDelegatingIUnknown();

private:
    IUnknown* const m_pOwner;  // not counted
    volatile LONG m_referenceCount;
};
