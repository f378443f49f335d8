#pragma once

#include <windows.h>
#include <unknwn.h>

// The object's own IUnknown, apart from the owner that its interfaces delegate to. Its three slots have
// IUnknown's layout, so a pointer to it serves as an IUnknown pointer.
class INonDelegatingUnknown
{
public:
    virtual HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID riid, void** ppv) = 0;
    virtual ULONG STDMETHODCALLTYPE NonDelegatingAddRef() = 0;
    virtual ULONG STDMETHODCALLTYPE NonDelegatingRelease() = 0;

protected:
    ~INonDelegatingUnknown() = default;
};
