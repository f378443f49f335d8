/*
 * Hands out one fixed device and keeps at most one advised callback. Advise stores the callback
 * with the reference its query returned, and DropCallback releases it on Unadvise, on a further
 * Advise or on destruction.
 */
#include "CDemoDeviceSource.h"

CDemoDeviceSource::CDemoDeviceSource(ICameraDevice* device)
    : m_pDevice(device), m_pCallback(nullptr), m_referenceCount(1)
{
}

CDemoDeviceSource::~CDemoDeviceSource()
{
    DropCallback();
}

HRESULT STDMETHODCALLTYPE CDemoDeviceSource::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    if (!IsEqualIID(riid, IID_IUnknown) && !IsEqualIID(riid, IID_IGenICamDeviceSource))
    {
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    *ppv = static_cast<IGenICamDeviceSource*>(this);
    AddRef();
    return S_OK;
}

ULONG STDMETHODCALLTYPE CDemoDeviceSource::AddRef()
{
    return static_cast<ULONG>(InterlockedIncrement(&m_referenceCount));
}

ULONG STDMETHODCALLTYPE CDemoDeviceSource::Release()
{
    // Reaching 0 deletes nothing; whoever created the object ends its life.
    return static_cast<ULONG>(InterlockedDecrement(&m_referenceCount));
}

HRESULT STDMETHODCALLTYPE CDemoDeviceSource::GetDevice(ICameraDevice** device)
{
    if (!device)
        return E_POINTER;
    *device = m_pDevice;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CDemoDeviceSource::Advise(IUnknown* sink, DWORD* cookie)
{
    if (!sink || !cookie)
        return E_POINTER;
    // The earlier callback goes before the new sink is queried, so a sink without the interface
    // leaves no callback at all.
    DropCallback();
    void* callback = nullptr;
    if (FAILED(sink->QueryInterface(IID_IHalvekGenICamConfigCallback, &callback)))
        return E_NOINTERFACE;
    m_pCallback = static_cast<IHalvekGenICamConfigCallback*>(callback);
    *cookie = kCookie;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CDemoDeviceSource::Unadvise(DWORD cookie)
{
    // Every Advise gives the same cookie, so an earlier caller's cookie also drops a later
    // callback. With none held, the right cookie still returns S_OK.
    if (cookie != kCookie)
        return E_INVALIDARG;
    DropCallback();
    return S_OK;
}

void CDemoDeviceSource::DropCallback()
{
    if (m_pCallback)
        m_pCallback->Release();
    m_pCallback = nullptr;
}
